#include "tags/ogg/OggHeaderRewrite.h"

#include "platform/rewrite/SafeRewrite.h"
#include "tags/ogg/OggPacketReader.h"
#include "tags/ogg/VorbisStream.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace tags::ogg {

namespace {

struct VorbisHeaders {
    std::uint32_t serial = 0;
    std::uint32_t firstSequence = 0;
    std::uint64_t firstPageSize = 0;
    vorbis::CommentList comments;
    std::string setup;
    int commentPages = 0;          // pages after the first up to the end of the setup header
    std::uint64_t headersEnd = 0;  // where the audio pages start
};

std::optional<VorbisHeaders> ReadHeaders(const BoundedFile& file)
{
    OggPacketReader packets(file, OggPacketReader::Mode::Checked);
    const auto id = packets.NextPacket();
    if (!id || !ParseIdentification(*id) || packets.pagesRead() != 1 || packets.pageHasMoreSegments())
        return std::nullopt;
    const auto comment = packets.NextPacket();
    auto setup = packets.NextPacket();
    if (!comment || !setup || !IsVorbisHeader(*comment, kComment) || !IsVorbisHeader(*setup, kSetup) ||
        packets.pageHasMoreSegments())
        return std::nullopt;
    // The comment list must be whole and followed by the framing bit: a list cut short would
    // lose the comments after the cut.
    const std::string_view body = std::string_view(*comment).substr(kSignatureSize);
    auto parsed = vorbis::ParseComments(body);
    if (!parsed.complete || parsed.end >= body.size() || (body[parsed.end] & 1) == 0)
        return std::nullopt;
    VorbisHeaders headers;
    headers.serial = packets.firstPage()->serial;
    headers.firstSequence = packets.firstPage()->sequence;
    headers.firstPageSize = packets.firstPageSize();
    headers.comments = std::move(parsed.list);
    headers.setup = std::move(*setup);
    headers.commentPages = packets.pagesRead() - 1;
    headers.headersEnd = packets.pagesEnd();
    return headers;
}

// Copies the stream's pages after the headers with their sequence numbers moved by `shift`, up to
// its last page; whatever follows that page is copied as it is. Every page must be whole, of the
// same stream and with a right checksum, so no damage is hidden behind a fresh checksum.
bool CopyRenumbered(const BoundedFile& file, std::uint64_t offset, std::uint32_t serial, std::uint32_t shift,
                    SafeRewrite& rewrite)
{
    constexpr std::size_t kFlushSize = 1 << 20;
    std::string out;
    while (offset < file.size()) {
        auto page = ReadPage(file, offset);
        if (!page || page->header.serial != serial || !ChecksumMatches(*page))
            return false;
        offset += page->bytes.size();
        Renumber(*page, page->header.sequence + shift);
        out += page->bytes;
        if (page->header.type & kLastPage)
            break;
        if (out.size() >= kFlushSize) {
            if (!rewrite.Append(out))
                return false;
            out.clear();
        }
    }
    return rewrite.Append(out) &&
           rewrite.AppendFromOriginal(offset, file.size() - std::min(offset, file.size()));
}

}  // namespace

bool RewriteVorbisComments(const std::string& fsPath, const std::function<void(vorbis::CommentList&)>& edit)
{
    const BoundedFile file(fsPath);
    if (!file.isRegular())
        return false;
    auto headers = ReadHeaders(file);
    if (!headers)
        return false;
    edit(headers->comments);

    std::string commentPacket(1, kComment);
    commentPacket += "vorbis";
    commentPacket += vorbis::SerializeComments(headers->comments);
    commentPacket += '\x01';
    const auto pages =
        PagesOfHeaderPackets({commentPacket, headers->setup}, headers->serial, headers->firstSequence + 1);
    const auto shift =
        static_cast<std::uint32_t>(pages.size() - static_cast<std::size_t>(headers->commentPages));

    SafeRewrite rewrite(fsPath);
    if (!rewrite.ok() || rewrite.originalSize() != file.size() ||
        !rewrite.AppendFromOriginal(0, headers->firstPageSize))
        return false;
    for (const std::string& page : pages)
        if (!rewrite.Append(page))
            return false;
    const bool copied =
        shift == 0 ? rewrite.AppendFromOriginal(headers->headersEnd, file.size() - headers->headersEnd)
                   : CopyRenumbered(file, headers->headersEnd, headers->serial, shift, rewrite);
    return copied && rewrite.Commit();
}

}  // namespace tags::ogg
