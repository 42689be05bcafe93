#pragma once
// The Vorbis comment list that Ogg Vorbis and FLAC files share: a vendor string and comments of
// the form NAME=value in UTF-8, every length a 32-bit little-endian number.
//
// Bounds: the list is parsed from bytes already loaded (a FLAC block of at most 16 MiB, an Ogg
// packet of at most kMaxPacketSize); a length never reaches past them, and the list never makes
// room for more comments than its bytes can hold (four bytes each), whatever count it states.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tags::vorbis {

struct CommentList {
    std::string vendor;
    std::vector<std::string> comments;  // raw bytes, "NAME=value"
};

struct ParsedComments {
    CommentList list;
    // False when a length reaches past the bytes given: the list then holds what came before.
    bool complete = false;
    std::size_t end = 0;  // bytes used by a complete list
};

ParsedComments ParseComments(std::string_view bytes);

// The same list in place, as views into the bytes parsed: a reader copies only the values it keeps.
struct CommentViews {
    std::string_view vendor;
    std::vector<std::string_view> comments;
    bool complete = false;  // as ParsedComments::complete
    std::size_t end = 0;
};
CommentViews ParseCommentViews(std::string_view bytes);
std::string SerializeComments(const CommentList& list);

// The name before the first "=", and the value after it; a comment without "=" has no name.
struct NameValue {
    std::string_view name;
    std::string_view value;
    bool hasSeparator = false;
};
NameValue SplitComment(std::string_view comment);

}  // namespace tags::vorbis
