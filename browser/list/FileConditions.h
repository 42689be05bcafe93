#pragma once
// The tests of the extended filter, each on one local item: the characters of its name, file or
// folder, attributes, one of its dates, its size, a broken shortcut, a main name that repeats its
// folder's name, an empty folder. Each takes the item's path (real bytes) first and a negate flag
// last; its result is its own pass value exclusive-or negate, except where a test says otherwise.

#include "core/text/Text.h"

#include <QDate>

#include <string>

namespace conditions {

// Counts the characters of `keywords` (a double-byte character is one; one that occurs twice
// counts twice) found anywhere in `text`; passes at `threshold` (0 or less: 3). Empty keywords:
// `text` has at least `threshold` characters.
bool MatchKeywordChars(const Text& keywords, const Text& text, int threshold, bool ignoreCase, bool negate);
// A folder fails when a file is wanted and a file when a folder is; `subTest` asks for a file
// without extension, or a folder whose attributes are the directory bit alone, and negate acts
// on it only.
bool MatchItemType(const std::string& path, bool wantFile, bool subTest, bool negate);
// anyBit: one of the mask's attributes is set; else the attributes are exactly the mask.
bool MatchAttributes(const std::string& path, int mask, bool anyBit, bool negate);
// which: 0 created, 1 modified, 2 accessed (a file whose times cannot be opened, and a folder,
// use the modification time); direction: 0 before, 1 that day, 2 after, 3 strictly between.
bool MatchFileDate(const std::string& path, const QDate& date1, const QDate& date2, int which, int direction,
                   bool negate);
// unit: a power of 1024; direction: 0 less, 1 equal, 2 about (bytes: within a hundredth of the
// size; larger units: the same whole number), 3 greater.
bool MatchFileSize(const std::string& path, double size, int unit, int direction, bool negate);
// A ".lnk" file whose target is missing; any other item fails (returns negate).
bool IsBrokenShortcut(const std::string& path, bool negate);
bool MainNameIsParentName(const std::string& path, bool negate);
// A folder without files and sub-folders; an item that is no folder fails whatever negate says.
bool IsEmptyFolder(const std::string& path, bool negate);

}  // namespace conditions
