// The FLAC operations of the tag engine. The reader takes the song texts from the VORBIS_COMMENT
// block and the stream properties from STREAMINFO, the first block. The writer puts a new VORBIS_COMMENT
// block right after STREAMINFO and copies every other block (PICTURE blocks too, unless the record removes
// the pictures); a PADDING block takes up the change of size where it can, so the audio frames keep their
// place.
#include "tags/TagEngine.h"

#include "platform/rewrite/SafeRewrite.h"
#include "tags/flac/FlacFieldNames.h"
#include "tags/flac/FlacMetadata.h"
#include "tags/flac/FlacStreamInfo.h"
#include "tags/vorbis/VorbisComment.h"

#include <optional>
#include <utility>
#include <vector>

using namespace tags;
using namespace tags::flac;

namespace {

bool IsTagOrStreamInfo(std::uint8_t type)
{
    return type == kStreamInfo || type == kVorbisComment;
}

// After the metadata comes a frame (its sync code 0xFFF8 or 0xFFF9) or the file's end; anything
// else means the walk went wrong and a rewrite would scramble the file.
bool AudioStartsAt(const BoundedFile& file, std::uint64_t offset)
{
    const std::string sync = file.ReadAt(offset, 2);
    return sync.empty() || (sync.size() == 2 && static_cast<unsigned char>(sync[0]) == 0xFF &&
                            (static_cast<unsigned char>(sync[1]) & 0xFE) == 0xF8);
}

// A block of the new metadata: its own data, or a stretch of the old file, or zeros (padding).
struct NewBlock {
    std::uint8_t type = 0;
    std::uint32_t length = 0;
    std::optional<std::string> data;
    std::uint64_t oldOffset = 0;
    bool zeros = false;
};

// No real file has this many metadata blocks; a run of empty blocks is damage, and keeping a
// list of it would cost far more memory than the file.
constexpr std::size_t kMaxBlocks = 1 << 16;

// The old metadata as the writer needs it; nothing when the file cannot be rewritten safely.
struct OldMetadata {
    std::vector<Block> blocks;
    std::uint64_t end = 0;
};

std::optional<OldMetadata> ReadOldMetadata(const BoundedFile& file)
{
    OldMetadata old;
    const WalkEnd walk = WalkMetadata(file, IsTagOrStreamInfo, [&](Block&& block) {
        old.blocks.push_back(std::move(block));
        return old.blocks.size() <= kMaxBlocks;
    });
    if (!walk.marker || !walk.complete || old.blocks.empty() || old.blocks[0].type != kStreamInfo ||
        old.blocks[0].length != kStreamInfoLength || !AudioStartsAt(file, walk.end))
        return std::nullopt;
    old.end = walk.end;
    return old;
}

// The comments of every old VORBIS_COMMENT block (a file should have one), under the first
// block's vendor; nothing when one of them is damaged, as its comments would be lost.
std::optional<vorbis::CommentList> OldComments(const std::vector<Block>& blocks)
{
    std::optional<vorbis::CommentList> merged;
    for (const Block& block : blocks) {
        if (block.type != kVorbisComment)
            continue;
        auto parsed = vorbis::ParseComments(block.data);
        if (!parsed.complete)
            return std::nullopt;
        if (!merged)
            merged = std::move(parsed.list);
        else
            merged->comments.insert(merged->comments.end(), parsed.list.comments.begin(),
                                    parsed.list.comments.end());
    }
    if (!merged)
        merged = vorbis::CommentList{std::string(kNewBlockVendor), {}};
    return merged;
}

std::uint64_t MetadataSize(const std::vector<NewBlock>& blocks)
{
    std::uint64_t size = 0;
    for (const NewBlock& block : blocks)
        size += kBlockHeaderSize + block.length;
    return size;
}

// The first PADDING block grows or shrinks by the change of size, when it can.
void AbsorbInPadding(std::vector<NewBlock>& blocks, std::uint64_t oldSize)
{
    const auto change = static_cast<std::int64_t>(MetadataSize(blocks)) - static_cast<std::int64_t>(oldSize);
    for (NewBlock& block : blocks) {
        if (block.type != kPadding)
            continue;
        const std::int64_t length = static_cast<std::int64_t>(block.length) - change;
        if (change != 0 && length >= 0 && length <= kMaxBlockLength) {
            block.length = static_cast<std::uint32_t>(length);
            block.zeros = true;
        }
        return;
    }
}

}  // namespace

bool TagEngine::ReadFlac(const std::string& fsPath, TagRecord& record) const
{
    const BoundedFile file(fsPath);
    // Only the first block may be STREAMINFO: a "type 0" further on is damage, or the walk gone
    // astray inside a block whose header states a wrong length.
    bool first = true;
    return WalkMetadata(file, IsTagOrStreamInfo,
                        [&](Block&& block) {
                            const bool isFirst = std::exchange(first, false);
                            if (block.type == kVorbisComment) {
                                const auto parsed = vorbis::ParseCommentViews(block.data);
                                record.encoder = Text("Free Lossless Audio Codec(") +
                                                 vorbis::DecodeValue(parsed.vendor) + Text(")");
                                vorbis::FillRecord(parsed.comments, kFlacFields, record);
                            } else if (block.type == kStreamInfo && isFirst) {
                                if (const auto info = ParseStreamInfo(block.data))
                                    FillStreamFields(*info, file.size(), record);
                            }
                            return true;
                        })
        .marker;
}

bool TagEngine::WriteFlac(const std::string& fsPath, const TagRecord& record) const
{
    const BoundedFile file(fsPath);
    if (!file.isRegular())
        return false;
    const auto old = ReadOldMetadata(file);
    if (!old)
        return false;
    auto comments = OldComments(old->blocks);
    if (!comments)
        return false;
    vorbis::UpdateComments(*comments, kFlacFields, record);
    std::string commentData = vorbis::SerializeComments(*comments);
    if (commentData.size() > kMaxBlockLength)
        return false;

    std::vector<NewBlock> blocks;
    blocks.push_back({kStreamInfo, kStreamInfoLength, old->blocks[0].data, 0, false});
    blocks.push_back(
        {kVorbisComment, static_cast<std::uint32_t>(commentData.size()), std::move(commentData), 0, false});
    for (std::size_t i = 1; i < old->blocks.size(); ++i) {
        const Block& block = old->blocks[i];
        if (block.type == kPicture && record.removesPictures)
            continue;
        if (block.type != kVorbisComment)
            blocks.push_back({block.type, block.length, std::nullopt, block.dataOffset, false});
    }
    AbsorbInPadding(blocks, old->end - kMarker.size());

    SafeRewrite rewrite(fsPath);
    if (!rewrite.ok() || rewrite.originalSize() != file.size() || !rewrite.Append(kMarker))
        return false;
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        const NewBlock& block = blocks[i];
        if (!rewrite.Append(BlockHeader(block.type, i + 1 == blocks.size(), block.length)))
            return false;
        const bool ok = block.data    ? rewrite.Append(*block.data)
                        : block.zeros ? rewrite.Append(std::string(block.length, '\0'))
                                      : rewrite.AppendFromOriginal(block.oldOffset, block.length);
        if (!ok)
            return false;
    }
    return rewrite.AppendFromOriginal(old->end, file.size() - old->end) && rewrite.Commit();
}
