#pragma once
// Byte-level searches over the ini text. Positions are 0-based byte offsets; Text::npos means
// "not found". The text format: lines end in CR LF, a header is "[" name "]" at a line start,
// a key line is key "=" value.

#include "core/text/Text.h"

#include <string_view>

namespace config {

inline constexpr std::string_view kLineBreak = "\r\n";

// First occurrence of `pattern` at or after `from` that ends at or before `limit` (memmem, so a
// search over a large text costs one linear pass).
Text::size_type FindBytes(std::string_view text, std::string_view pattern, Text::size_type from,
                          Text::size_type limit = Text::npos);

// True when `pos` is the first byte of the text or follows a CR LF.
bool IsLineStart(std::string_view text, Text::size_type pos);

// The end of the line that holds `pos`: the position of the next CR LF, or the text's size.
Text::size_type LineEnd(std::string_view text, Text::size_type pos);

// The "[" of the first header line whose CR LF lies in [from, to) and whose "]" lies at or before
// `to`. A header line here begins with "[" and ends with "]" followed by CR LF; the line after
// the CR LF must start in the range. Npos when there is none.
Text::size_type FindNextSectionHeader(std::string_view text, Text::size_type from, Text::size_type to);

// The first header "[" name "]" that stands at a line start, searched from `from`.
Text::size_type FindHeaderAtLineStart(std::string_view text, std::string_view header, Text::size_type from);

// "[" + name + "]" and CR LF + key + "=".
std::string HeaderOf(const Text& section);
std::string KeyLineStartOf(const Text& key);

}  // namespace config
