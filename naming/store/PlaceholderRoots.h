#pragma once
// The 44 root placeholders: fixed names, parameter counts, stored defaults and tree groups.
//
// A root is addressed by its slot, its fixed position in the store. The stored default is the
// text loaded for a root whose key is missing: its "," separate items and its first item is the
// (empty) name, which the loader replaces by the root name.

#include "core/text/Text.h"

#include <array>

constexpr int kRootCount = 44;

// Slots of the roots the engine refers to by name.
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
constexpr int kPhrase = 29;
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
