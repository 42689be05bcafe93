#pragma once
// The small text toolkit shared by the tag formats: the encodings tags store their texts in, and
// the GBK-aware trimming and cutting of fixed-width fields.

#include "core/text/Text.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace tags {

bool IsAsciiOnly(std::string_view bytes);

// Bytes that a tag calls ISO-8859-1 are, in the files this program serves, mostly GBK: they are
// taken as GBK/GB18030 when they form valid GB18030, else as ISO-8859-1.
Text DecodeSingleByteText(std::string_view bytes);

// UTF-16 units in the given byte order (a last odd byte is ignored); a byte-order mark U+FEFF is
// dropped wherever it stands. The way back is TextToUtf16Bytes (core/text/Utf16Text.h).
Text DecodeUtf16(std::string_view bytes, bool bigEndian);

Text DecodeUtf8(std::string_view bytes);

// The length of the longest prefix of at most `maxBytes` bytes that does not cut a GB18030
// character in half.
std::size_t CutAtCharBoundary(std::string_view bytes, std::size_t maxBytes);

// Removes ASCII spaces and the full-width space (GBK A1 A1) at both ends.
Text TrimBlanks(const Text& text);

}  // namespace tags
