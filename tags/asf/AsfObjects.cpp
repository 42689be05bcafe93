#include "tags/asf/AsfObjects.h"

#include <algorithm>

namespace tags::asf {

std::optional<HeaderLayout> ReadHeaderLayout(const BoundedFile& file)
{
    const std::string head = file.ReadAt(0, kHeaderHeadSize);
    BoundedReader in(head);
    auto guid = in.Bytes(16);
    auto size = in.U64Le();
    auto count = in.U32Le();
    if (!guid || *guid != asfHeaderGuid || !size || !count || !in.Skip(2))
        return std::nullopt;

    HeaderLayout layout;
    layout.size = *size;
    layout.announcedCount = *count;
    const std::uint64_t end = std::min(layout.size, file.size());
    std::uint64_t at = kHeaderHeadSize;
    while (at + kObjectHeadSize <= end && layout.objects.size() < kMaxObjects) {
        const std::string objectHead = file.ReadAt(at, kObjectHeadSize);
        BoundedReader object(objectHead);
        auto objectGuid = object.Bytes(16);
        auto objectSize = object.U64Le();
        if (!objectGuid || !objectSize || *objectSize < kObjectHeadSize || *objectSize > end - at)
            break;
        layout.objects.push_back({std::string(*objectGuid), at, *objectSize});
        at += *objectSize;
    }
    layout.complete = at == layout.size && layout.size <= file.size();
    return layout;
}

}  // namespace tags::asf
