#pragma once
// A plain replacement (no pattern, letter case kept) in a UTF-8 file works on the file's own
// bytes: in valid UTF-8 a valid needle can only match whole characters, so no trip through the
// program's GB18030 text is needed and every byte outside the matches stays as it was.
//
// Only files that the column reads as UTF-8 for sure qualify: a mark followed by valid UTF-8, or
// text without a mark that is not plain ASCII (an ASCII file is written back as GBK) and that the
// reading rule (core/text/TextReadingRule.h) reads as UTF-8, not as GBK and not left open.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// How many occurrences were replaced (`count` of them at most, every one when count <= 0), the
// new bytes in `out`; nothing when the file does not qualify and has to be decoded instead.
// readsAsUtf8: the caller found already that the bytes, without a mark and not plain ASCII, read
// as UTF-8 by that rule, so they are not checked again.
std::optional<std::int64_t> ReplaceInUtf8File(std::string_view bytes, std::string_view find,
                                              std::string_view replacement, std::int64_t count,
                                              std::string& out, bool readsAsUtf8 = false);
