#include "tags/asf/AsfDescriptors.h"

#include "core/text/TextDecoders.h"
#include "tags/TagEngine.h"
#include "tags/asf/AsfObjects.h"
#include "tags/io/BoundedReader.h"
#include "tags/io/LittleEndian.h"

#include <limits>

namespace tags::asf {

namespace {

constexpr std::size_t kMax16 = std::numeric_limits<std::uint16_t>::max();

}  // namespace

DescriptorList ParseDescriptors(std::string_view body)
{
    DescriptorList list;
    BoundedReader in(body);
    auto count = in.U16Le();
    if (!count)
        return list;
    // Each descriptor takes at least six bytes, so the object's size caps the count as well.
    for (std::uint32_t i = 0; i < *count; ++i) {
        const std::size_t start = in.position();
        auto nameLength = in.U16Le();
        auto name = nameLength ? in.Bytes(*nameLength) : std::nullopt;
        auto type = name ? in.U16Le() : std::nullopt;
        auto valueLength = type ? in.U16Le() : std::nullopt;
        auto value = valueLength ? in.Bytes(*valueLength) : std::nullopt;
        if (!value)
            return list;
        list.items.push_back({body.substr(start, in.position() - start), Utf16BytesToText(*name),
                              static_cast<std::uint16_t>(*type), *value});
    }
    list.complete = in.atEnd();
    return list;
}

std::optional<std::string> BuildDescriptor(std::string_view utf16Name, ValueType type, std::string_view value)
{
    if (utf16Name.size() > kMax16 || value.size() > kMax16)
        return std::nullopt;
    std::string out;
    AppendLe(out, utf16Name.size(), 2);
    out += utf16Name;
    AppendLe(out, type, 2);
    AppendLe(out, value.size(), 2);
    out += value;
    return out;
}

std::optional<std::string> BuildExtendedContentDescription(const std::vector<std::string>& descriptors)
{
    if (descriptors.size() > kMax16)
        return std::nullopt;
    std::string body;
    AppendLe(body, descriptors.size(), 2);
    for (const std::string& d : descriptors)
        body += d;
    std::string object(extendedContentDescriptionGuid);
    AppendLe(object, kObjectHeadSize + body.size(), 8);
    return object + body;
}

}  // namespace tags::asf
