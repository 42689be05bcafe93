#pragma once
// The key a row is sorted by, one reader per kind of key: texts compared byte by byte, whole
// numbers, and real numbers that count as equal within one ten-millionth.

#include "browser/list/FileRow.h"
#include "browser/list/SortKinds.h"

#include <cstdint>

// The leading number of a text ("10 files" is 10, "abc" is 0): blanks, a sign, digits and a
// decimal part.
double LeadingNumberOfText(const Text& text);
// The moment a date-time text names, as seconds since the epoch in local time; a text that is
// no date-time counts as 0100-01-01 00:00:00, and every moment is kept within 0100 to 9999.
std::int64_t DateTimeKey(const Text& text);

// Which of the three kinds of key a sort kind compares.
enum class SortKeyType { Bytes, Whole, Real };
SortKeyType KeyTypeOf(SortKind kind);

Text TextKey(const FileRow& row, SortKind kind, ListColumn column);
std::int64_t WholeKey(const FileRow& row, SortKind kind, ListColumn column);
double RealKey(const FileRow& row, SortKind kind, ListColumn column, int numberIndex);
