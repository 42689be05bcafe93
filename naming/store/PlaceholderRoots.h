#pragma once
// The 44 root placeholders: fixed names, parameter counts, stored defaults and tree groups.
//
// A root is addressed by its slot, its fixed position in the store. The stored default is the
// text loaded for a root whose key is missing: its "," separate items and its first item is the
// (empty) name, which the loader replaces by the root name.

#include "core/text/Text.h"

#include <array>

constexpr int kRootCount = 44;

// The slot of each root, in slot order.
namespace root_slot {
constexpr int kFullPath = 0;
constexpr int kFolderPart = 1;
constexpr int kParentName = 2;
constexpr int kFileName = 3;
constexpr int kMainName = 4;
constexpr int kExtension = 5;
constexpr int kCutConvert = 6;
constexpr int kNameMd5 = 7;
constexpr int kNameMd4 = 8;
constexpr int kNameCrc32 = 9;
constexpr int kNameMd2 = 10;
constexpr int kNameSha1 = 11;
constexpr int kContentMd5 = 12;
constexpr int kContentMd4 = 13;
constexpr int kContentCrc32 = 14;
constexpr int kContentMd2 = 15;
constexpr int kContentSha1 = 16;
constexpr int kNumbering = 17;
constexpr int kCharacterCount = 18;
constexpr int kLineCount = 19;
constexpr int kSpaceCount = 20;
constexpr int kSymbolCount = 21;
constexpr int kFileSize = 22;
constexpr int kAttributes = 23;
constexpr int kRandomDigits = 24;
constexpr int kRandomLetters = 25;
constexpr int kRandomAlphanumeric = 26;
constexpr int kRandomChineseNumerals = 27;
constexpr int kRandomChinese = 28;
constexpr int kPhrase = 29;
constexpr int kSystemTime = 30;
constexpr int kCreationTime = 31;
constexpr int kModificationTime = 32;
constexpr int kAccessTime = 33;
constexpr int kTypeName = 34;
constexpr int kFontName = 35;
constexpr int kBetweenMarkers = 36;
constexpr int kLineNumber = 37;
constexpr int kPosition = 38;
constexpr int kRegexMatch = 39;
constexpr int kPictureWidth = 40;
constexpr int kPictureHeight = 41;
constexpr int kMediaLength = 42;
constexpr int kTrackTags = 43;
}  // namespace root_slot

struct RootPlaceholder {
    Text name;
    int parameterCount = 0;
    Text defaultText;  // "," separated, first item the empty name
    bool hasDefault = false;
    Text category;  // the group of the placeholder trees
};

// The root of a slot (0..43).
const RootPlaceholder& RootOf(int slot);

// The slot whose root has this name, or -1.
int SlotOfRootName(const Text& name);

// The order in which the store is loaded and saved; on the first save into an ini without the
// keys it is the order of the keys in the section.
const std::array<int, kRootCount>& PersistOrder();
