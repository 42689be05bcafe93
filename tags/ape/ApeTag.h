#pragma once
// The APEv2 tag at the end of a file (before an ID3v1 block, when there is one): an optional
// 32-byte header, the items, and a 32-byte footer that states the size of items and footer.
// An item is value size, flags, key and a zero byte, value.
//
// Bounds: a tag whose footer states more than kMaxLoadedTagBytes (BoundedReader.h), or more than
// the file holds before the footer's end, is damaged and never loaded; an item never reaches past
// the tag, so the tag's size also bounds the count of items.

#include "tags/io/BoundedReader.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tags::ape {

inline constexpr std::string_view kPreamble = "APETAGEX";
inline constexpr std::size_t kFooterSize = 32;

enum class TagState { None, Damaged, Found };

struct TagLocation {
    TagState state = TagState::None;
    std::uint64_t start = 0;       // the header's first byte, or the first item's without a header
    std::uint64_t itemsStart = 0;  // the first item's byte
    std::uint64_t footerStart = 0;
    std::uint32_t itemCount = 0;
};

// The tag whose footer ends at `tagEnd`: none without the footer's preamble, damaged when the
// footer states a size that the file cannot hold or that is larger than kMaxLoadedTagBytes.
TagLocation LocateTag(const BoundedFile& file, std::uint64_t tagEnd);

struct Item {
    std::string_view stored;  // the whole item, for carrying it over byte for byte
    std::string_view key;
    std::string_view value;
};

struct ItemList {
    std::vector<Item> items;
    // True when the items fill their block exactly.
    bool complete = false;
};

// Walks at most `count` items by their sizes; the walk ends at an item that reaches past the block.
ItemList ParseItems(std::string_view block, std::uint32_t count);

// A UTF-8 text item.
std::string BuildItem(std::string_view key, std::string_view value);

// Header, items and footer; nothing when the items are too large for the 32-bit tag size.
std::optional<std::string> BuildTag(const std::vector<std::string>& items);

}  // namespace tags::ape
