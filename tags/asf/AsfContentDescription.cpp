#include "tags/asf/AsfContentDescription.h"

#include "tags/asf/AsfObjects.h"
#include "tags/io/BoundedReader.h"
#include "tags/io/LittleEndian.h"

#include <limits>

namespace tags::asf {

ContentDescription ParseContentDescription(std::string_view body)
{
    ContentDescription description;
    BoundedReader in(body);
    std::array<std::uint32_t, kContentStringCount> lengths{};
    for (auto& length : lengths) {
        auto value = in.U16Le();
        if (!value)
            return description;
        length = *value;
    }
    for (int i = 0; i < kContentStringCount; ++i) {
        auto bytes = in.Bytes(lengths[static_cast<std::size_t>(i)]);
        if (!bytes)
            break;
        description.strings[static_cast<std::size_t>(i)] = std::string(*bytes);
    }
    return description;
}

std::optional<std::string> BuildContentDescription(
    const std::array<std::string, kContentStringCount>& strings)
{
    std::string lengths, block;
    for (const std::string& s : strings) {
        if (s.size() > std::numeric_limits<std::uint16_t>::max())
            return std::nullopt;
        AppendLe(lengths, s.size(), 2);
        block += s;
    }
    std::string object(contentDescriptionGuid);
    AppendLe(object, kObjectHeadSize + lengths.size() + block.size(), 8);
    return object + lengths + block;
}

}  // namespace tags::asf
