#pragma once
// Writing a whole text file in a chosen encoding without ever leaving a half-written file: an
// existing file is rewritten through the shared rewrite helper (new file beside it, mode kept,
// renamed over it; a read-only file is refused), a new one is written to a temporary file that
// is then renamed into place. A failure leaves whatever was there as it was.

#include "core/text/EncodingDetect.h"
#include "core/text/Text.h"

#include <string>
#include <string_view>

// The text's bytes in the encoding (codes of EncodingCode): 0 and 1 the text's own bytes, 2 to 6
// converted, with the byte-order mark in front for 2, 3 and 4 when withBom is set. A conversion
// that gives nothing leaves the text's own bytes.
std::string EncodeTextInEncoding(const Text& text, int code, bool withBom);

// Writes the bytes as the whole file at the file-system path; false when that failed.
bool WriteWholeFileSafely(const std::string& fsPath, std::string_view bytes);
