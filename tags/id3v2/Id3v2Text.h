#pragma once
// Texts inside ID3v2 frames. A frame's payload starts with its text encoding (0 ISO-8859-1,
// read as GBK where valid; 1 UTF-16 with byte-order mark; 2 UTF-16BE; 3 UTF-8). Comment and
// lyrics frames put a language code and a description before the text, the user URL frame a
// description before an ISO-8859-1 address.

#include "core/text/Text.h"

#include <optional>
#include <string>
#include <string_view>

namespace tags::id3v2 {

enum class TextFrameKind {
    Plain,         // T***: one or more texts
    WithLanguage,  // COMM, USLT: language, description, text
    UserUrl,       // WXXX: description, address
};

TextFrameKind KindOfTextFrame(std::string_view id);

// The text of a frame; several texts of a plain text frame are joined by "/".
Text DecodeTextPayload(std::string_view payload, TextFrameKind kind);

// The description of a COMM, USLT or WXXX frame; nothing when the payload is malformed.
std::optional<Text> DescriptionOf(std::string_view payload, TextFrameKind kind);

// Payloads as this program writes them: encoding 0 when the text is plain ASCII, else UTF-16 with
// a byte-order mark; an empty description; the language "eng" for ASCII texts and "chi" for others.
std::string EncodeTextPayload(const Text& text, TextFrameKind kind);

// A carried-over frame of version 2.4 may use encodings 2 and 3, which version 2.3 lacks: its
// texts are re-encoded as UTF-16 with byte-order marks. Other payloads come back unchanged.
std::string ReencodeForV23(std::string_view id, std::string_view payload);

}  // namespace tags::id3v2
