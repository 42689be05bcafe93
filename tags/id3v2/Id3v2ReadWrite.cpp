// The ID3v2 operations of the tag engine: the tag at the start of an MP3 file is read in any of
// versions 2.2 to 2.4 and written as version 2.3.
#include "tags/TagEngine.h"

#include "platform/rewrite/SafeRewrite.h"
#include "tags/OpenFileReads.h"
#include "tags/id3v2/Id3v2Frames.h"
#include "tags/id3v2/Id3v2Mapping.h"
#include "tags/id3v2/Id3v2TagBuilder.h"
#include "tags/io/BoundedReader.h"

#include <algorithm>

using namespace tags;
using namespace tags::id3v2;

namespace {

struct ExistingTag {
    Header header;
    ParsedTag parsed;
};

// The tag at the start of an open file; nothing when it does not start with "ID3".
// The file's head holds the header and, for most tags, the whole tag; larger tags take a second read.
std::optional<ExistingTag> LoadTag(const BoundedFile& file)
{
    const std::string& head = file.Head();
    auto header = ParseHeader(head);
    if (!header)
        return std::nullopt;
    ExistingTag tag;
    tag.header = *header;
    if (kHeaderSize + header->size <= head.size())
        tag.parsed = ParseFrames(*header, std::string_view(head).substr(kHeaderSize, header->size));
    else
        tag.parsed = ParseFrames(*header, file.ReadAt(kHeaderSize, header->size));
    return tag;
}

}  // namespace

bool tags::ReadId3v2From(const BoundedFile& file, TagRecord& record)
{
    if (!file.isOpen())
        return false;
    auto tag = LoadTag(file);
    if (!tag || !tag->header.knownVersion())
        return false;
    FillRecord(tag->parsed.frames, record);
    return true;
}

bool TagEngine::ReadId3v2(const std::string& fsPath, TagRecord& record) const
{
    return ReadId3v2From(BoundedFile(fsPath), record);
}

bool TagEngine::WriteId3v2(const std::string& fsPath, const TagRecord& record) const
{
    // The old tag is read through the rewrite's own opening of the file.
    SafeRewrite rewrite(fsPath);
    if (!rewrite.ok())
        return false;
    const BoundedFile file(rewrite.originalFd(), rewrite.originalSize());
    const std::optional<ExistingTag> old = LoadTag(file);
    // The old tag's end, cut to the file's end.
    const std::uint64_t audioStart = old ? std::min<std::uint64_t>(old->header.totalSize(), file.size()) : 0;
    // A tag whose frames cannot all be taken over (an unknown version, a compressed 2.2 tag, a
    // frame 2.3 cannot express) is not replaced: its frames would be lost.
    if (old && !old->parsed.complete)
        return false;
    auto tag = BuildTag(record, old ? old->parsed.frames : std::vector<Frame>());
    return tag && rewrite.Append(*tag) &&
           rewrite.AppendFromOriginal(audioStart, rewrite.originalSize() - audioStart) && rewrite.Commit();
}

std::int64_t TagEngine::Id3v2TagSize(const std::string& fsPath)
{
    BoundedFile file(fsPath);
    auto header = ParseHeader(file.ReadAt(0, kHeaderSize));
    return header ? static_cast<std::int64_t>(header->totalSize()) : 0;
}
