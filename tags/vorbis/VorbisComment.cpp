#include "tags/vorbis/VorbisComment.h"

#include "tags/io/BoundedReader.h"
#include "tags/io/LittleEndian.h"

#include <algorithm>

namespace tags::vorbis {

CommentViews ParseCommentViews(std::string_view bytes)
{
    CommentViews parsed;
    BoundedReader reader(bytes);
    const auto vendorLength = reader.U32Le();
    if (!vendorLength)
        return parsed;
    const auto vendor = reader.Bytes(*vendorLength);
    if (!vendor)
        return parsed;
    parsed.vendor = *vendor;
    const auto count = reader.U32Le();
    if (!count)
        return parsed;
    // Each comment takes at least its 4-byte length, so a hostile count ends with the bytes.
    parsed.comments.reserve(std::min<std::size_t>(*count, reader.remaining() / 4));
    for (std::uint32_t i = 0; i < *count; ++i) {
        const auto length = reader.U32Le();
        if (!length)
            return parsed;
        const auto comment = reader.Bytes(*length);
        if (!comment)
            return parsed;
        parsed.comments.push_back(*comment);
    }
    parsed.complete = true;
    parsed.end = reader.position();
    return parsed;
}

ParsedComments ParseComments(std::string_view bytes)
{
    const CommentViews views = ParseCommentViews(bytes);
    ParsedComments parsed;
    parsed.list.vendor = std::string(views.vendor);
    parsed.list.comments.assign(views.comments.begin(), views.comments.end());
    parsed.complete = views.complete;
    parsed.end = views.end;
    return parsed;
}

std::string SerializeComments(const CommentList& list)
{
    std::string out;
    AppendLe(out, list.vendor.size(), 4);
    out += list.vendor;
    AppendLe(out, list.comments.size(), 4);
    for (const std::string& comment : list.comments) {
        AppendLe(out, comment.size(), 4);
        out += comment;
    }
    return out;
}

NameValue SplitComment(std::string_view comment)
{
    const std::size_t equals = comment.find('=');
    if (equals == std::string_view::npos)
        return {};
    return {comment.substr(0, equals), comment.substr(equals + 1), true};
}

}  // namespace tags::vorbis
