// The APEv2 operations of the tag engine: the tag of Monkey's Audio files and the third tag of
// MP3 files, at the end of the file and before an ID3v1 block. Reading also takes the stream
// properties from a Monkey's Audio header.
#include "tags/TagEngine.h"

#include "core/text/TextDecoders.h"
#include "platform/rewrite/SafeRewrite.h"
#include "tags/ape/ApeFields.h"
#include "tags/ape/ApeTag.h"
#include "tags/ape/MonkeysAudioHeader.h"
#include "tags/id3v1/Id3v1Block.h"
#include "tags/id3v2/Id3v2Header.h"

using namespace tags;
using namespace tags::ape;

namespace {

// Where an APEv2 tag ends: before the ID3v1 block, or at the end of the file. A footer at the very
// end wins over "TAG" 128 bytes before it, which may be bytes of the tag itself (a value holding
// "TAG" at that place, or a cut ID3v1 block before a tag written after it).
std::uint64_t TagEnd(const BoundedFile& file)
{
    if (file.ReadTail(kFooterSize).starts_with(kPreamble))
        return file.size();
    const bool hasId3v1 = id3v1::IsBlock(file.ReadTail(id3v1::kBlockSize));
    return file.size() - (hasId3v1 ? id3v1::kBlockSize : 0);
}

void ReadMonkeysAudioStream(const BoundedFile& file, TagRecord& record)
{
    // One small read serves a file without an ID3v2 tag; behind a tag the header is read after it.
    const std::string head = file.ReadAt(0, kMonkeysHeaderSize);
    const auto id3v2 = id3v2::ParseHeader(head);
    const std::uint64_t start = id3v2 ? id3v2->totalSize() : 0;
    const std::uint64_t bytesFromHeader = file.size() > start ? file.size() - start : 0;
    ReadMonkeysAudioHeader(id3v2 ? file.ReadAt(start, kMonkeysHeaderSize) : head, bytesFromHeader, record);
}

std::string ItemBlock(const BoundedFile& file, const TagLocation& tag)
{
    return file.ReadAt(tag.itemsStart, tag.footerStart - tag.itemsStart);
}

}  // namespace

bool TagEngine::ReadApe(const std::string& fsPath, TagRecord& record) const
{
    BoundedFile file(fsPath);
    if (!file.isRegular())
        return false;
    ReadMonkeysAudioStream(file, record);
    const TagLocation tag = LocateTag(file, TagEnd(file));
    if (tag.state != TagState::Found)
        return false;
    const std::string block = ItemBlock(file, tag);
    FillRecord(ParseItems(block, tag.itemCount).items, record);
    return true;
}

bool TagEngine::WriteApe(const std::string& fsPath, const TagRecord& record) const
{
    std::vector<std::string> items;
    for (const ApeField& entry : kApeFields) {
        const Text& text = record.*(entry.field);
        if (!text.empty())
            items.push_back(BuildItem(entry.key, TextUpToNul(text.view()).ToUtf8()));
    }

    std::uint64_t removeStart = 0, tagEnd = 0;
    {
        BoundedFile file(fsPath);
        if (!file.isRegular())
            return false;
        tagEnd = TagEnd(file);
        removeStart = tagEnd;
        const TagLocation old = LocateTag(file, tagEnd);
        if (old.state == TagState::Damaged)
            return false;
        if (old.state == TagState::Found) {
            // Items of other keys (pictures, unless the record removes them, replay gain, album
            // artist ...) are carried over; a tag
            // that cannot be walked whole is not replaced, as they would be lost.
            const std::string block = ItemBlock(file, old);
            const ItemList list = ParseItems(block, old.itemCount);
            if (!list.complete)
                return false;
            for (const Item& item : list.items)
                if (!FieldOfKey(item.key) && !(record.removesPictures && IsCoverKey(item.key)))
                    items.emplace_back(item.stored);
            removeStart = old.start;
        }
    }
    auto tag = BuildTag(items);
    if (!tag)
        return false;

    SafeRewrite rewrite(fsPath);
    return rewrite.ok() && rewrite.AppendFromOriginal(0, removeStart) && rewrite.Append(*tag) &&
           rewrite.AppendFromOriginal(tagEnd,
                                      rewrite.originalSize() - std::min(tagEnd, rewrite.originalSize())) &&
           rewrite.Commit();
}
