#pragma once
// The rules for templates that name a path (归类's folder, the output of 分割 and 合并): the
// template's own "\" separate like "/", while a value that a placeholder puts in keeps its
// separators from ever becoming separators, unless the value is a path on purpose.

#include "core/text/Text.h"
#include "naming/expand/RowPath.h"

#include <string>

class TypedPathResolver;

// The text with each "\" character made "/" (whole characters only: in GB18030 the byte of "\"
// also ends some two-byte characters).
Text TypedSeparatorsAsSlashes(const Text& text);

// What a placeholder of pass `kind` (and `subKind`) puts into a path:
// - the row's full path and folder are paths and stay as they are;
// - times and numbers are formatted after the user's own pattern, whose "\" separate as typed;
// - every other value (a name or part of one, a tag, text from the file) is one element: its
//   "/" becomes "／", and its "\" stays a character of the name.
Text PathTemplateValue(int kind, int subKind, const Text& value);

// Whether the expanded path has more "." or ".." elements than the typed template: a value then
// made an element that steps out of (or stays in) the folder instead of naming one in it.
bool ValuesAddDotElements(const Text& typedTemplate, const Text& expanded);

// The reason a row whose path template gave such an element fails with.
Text DotElementReason();

// The real bytes of a path that a template expanded to for `row`: where the path begins with the
// row's full path or one of its folders (as 全路径 and 父目录段 put them in), that part keeps the
// row's real bytes, so that a folder whose name is GBK stays that very folder instead of a new
// UTF-8 look-alike beside it; the rest (names, typed text) is written as UTF-8.
std::string ExpandedPathBytes(const Text& expanded, const RowPath& row);

// The real bytes of a path that a rule or template computed for `row` and that may name existing
// items outside the row's own folders (a folder the user typed into the template, named in GBK):
// as ExpandedPathBytes, and every further element that names no item by its UTF-8 is the item of
// its folder that shows as it (core/files/TypedPathBytes.h). A path that names nothing yet is
// its UTF-8 below the last existing folder.
std::string ResolvedPathBytes(const Text& expanded, const RowPath& row, TypedPathResolver& resolver);

// The real bytes of a path that names an item already beside the row (曲目x's lyrics and picture
// files, named after the song): as ExpandedPathBytes, and in the rest of the path every name of
// the row (its file name, main name or a folder's name) keeps the row's bytes, so that "歌.lrc"
// beside a song named in GBK is the GBK-named file. That path when such an item exists, else the
// one ExpandedPathBytes gives when that exists (a file named in UTF-8 after a GBK song), else the
// one ResolvedPathBytes finds (a file named all in GBK, typed text and the song's name alike),
// else, for a file that is missing, the one ExpandedPathBytes gives.
std::string ExistingPathBytesBesideRow(const Text& expanded, const RowPath& row);
