// The Vorbis comment list that Ogg Vorbis and FLAC share. A list read whole is written back to the
// same bytes.
#include "FuzzKit.h"
#include "tags/vorbis/VorbisComment.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::Prepare();
    const std::string_view bytes = fuzz::Bytes(data, size);
    const auto parsed = tags::vorbis::ParseComments(bytes);
    const auto views = tags::vorbis::ParseCommentViews(bytes);
    if (parsed.complete != views.complete || parsed.list.comments.size() != views.comments.size())
        std::abort();
    for (const auto& comment : views.comments)
        (void)tags::vorbis::SplitComment(comment);
    if (parsed.complete && tags::vorbis::SerializeComments(parsed.list) != bytes.substr(0, parsed.end))
        std::abort();
    return 0;
}
