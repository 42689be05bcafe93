#pragma once
// The rewrite of an Ogg Vorbis file's comment header. Only a plain Vorbis stream is taken: the
// first page holds the identification header alone, the comment and setup headers follow on
// pages of the same stream with right checksums and sequence numbers, and the setup header ends
// its page. Anything else (Opus, FLAC, Speex or Theora in Ogg, several streams, damaged header
// pages) is refused and the file left as it was.

#include "core/text/Text.h"
#include "tags/vorbis/VorbisComment.h"

#include <functional>

namespace tags::ogg {

// Lets `edit` change the comment list and writes the file with the new comment header.
bool RewriteVorbisComments(const std::string& fsPath, const std::function<void(vorbis::CommentList&)>& edit);

}  // namespace tags::ogg
