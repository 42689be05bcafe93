// The WMA operations of the tag engine: song texts, the picture and the stream properties from
// the ASF header at the start of the file. Only the header is read or rewritten; the media data
// after it moves as a whole.
#include "tags/TagEngine.h"

#include "core/text/TextDecoders.h"
#include "platform/rewrite/SafeRewrite.h"
#include "tags/asf/AsfAttributes.h"
#include "tags/asf/AsfContentDescription.h"
#include "tags/asf/AsfHeaderRewrite.h"
#include "tags/asf/AsfObjects.h"
#include "tags/asf/AsfStreamInfo.h"
#include "tags/io/LittleEndian.h"

#include <algorithm>

using namespace tags;
using namespace tags::asf;

namespace {

constexpr Text TagRecord::*kDescribedFields[] = {&TagRecord::title, &TagRecord::artist, &TagRecord::copyright,
                                                 &TagRecord::comment};

void ReadContentDescription(std::string_view body, TagRecord& record)
{
    const ContentDescription description = ParseContentDescription(body);
    for (std::size_t i = 0; i < std::size(kDescribedFields); ++i)
        if (description.strings[i] && !description.strings[i]->empty())
            record.*kDescribedFields[i] = Utf16BytesToText(*description.strings[i]);
}

}  // namespace

bool TagEngine::ReadWma(const std::string& fsPath, TagRecord& record) const
{
    BoundedFile file(fsPath);
    auto layout = ReadHeaderLayout(file);
    if (!layout)
        return false;
    // A header that announces fewer objects than it holds is read as far as it announces.
    const std::size_t count = std::min<std::size_t>(layout->objects.size(), layout->announcedCount);
    // The attributes that repeat the content description's strings give those its object lacks.
    TagRecord described, repeated;
    FallbackValues fallbacks;
    for (std::size_t i = 0; i < count; ++i) {
        const ObjectRef& object = layout->objects[i];
        const bool known = object.guid == contentDescriptionGuid ||
                           object.guid == extendedContentDescriptionGuid || object.guid == codecListGuid ||
                           object.guid == filePropertiesGuid;
        if (!known || object.size > kMaxLoadedObjectSize)
            continue;
        const std::string body = file.ReadAt(object.offset + kObjectHeadSize, object.size - kObjectHeadSize);
        if (object.guid == contentDescriptionGuid) {
            ReadContentDescription(body, described);
        } else if (object.guid == extendedContentDescriptionGuid) {
            const DescriptorList descriptors = ParseDescriptors(body);
            FillRecord(descriptors.items, record);
            FillContentDuplicates(descriptors.items, repeated);
            CollectFallbacks(descriptors.items, fallbacks);
        } else if (object.guid == codecListGuid) {
            ReadCodecList(body, record);
        } else {
            ReadFileProperties(body, record);
        }
    }
    ApplyFallbacks(fallbacks, record);
    for (Text TagRecord::*field : kDescribedFields) {
        Text& value = (described.*field).empty() ? repeated.*field : described.*field;
        if (!value.empty())
            record.*field = std::move(value);
    }
    return true;
}

bool TagEngine::WriteWma(const std::string& fsPath, const TagRecord& record) const
{
    std::optional<RewrittenHeader> header;
    std::string head;
    std::uint64_t oldHeaderSize = 0;
    {
        BoundedFile file(fsPath);
        if (!file.isRegular())
            return false;
        auto layout = ReadHeaderLayout(file);
        if (!layout)
            return false;  // not an ASF file: nothing is written, and the caller must not count it
        header = RewriteHeader(file, *layout, record);
        if (!header)
            return false;
        head = file.ReadAt(0, kHeaderHeadSize);
        oldHeaderSize = layout->size;
    }
    PutLe(head, 16, header->size, 8);
    PutLe(head, 24, header->objects.size(), 4);

    SafeRewrite rewrite(fsPath);
    bool ok = rewrite.ok() && rewrite.Append(head);
    for (const HeaderPiece& piece : header->objects)
        ok = ok && (piece.bytes.empty() ? rewrite.AppendFromOriginal(piece.copyOffset, piece.copyLength)
                                        : rewrite.Append(piece.bytes));
    const std::uint64_t dataSize = rewrite.originalSize() - std::min(oldHeaderSize, rewrite.originalSize());
    return ok && rewrite.AppendFromOriginal(oldHeaderSize, dataSize) && rewrite.Commit();
}
