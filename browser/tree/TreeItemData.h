#pragma once
// TreeItemData: the item data of a tree as one byte string, searched without asking the tree
// control item by item.
//
// One record per item, in item order (pre-order numbers, the first record is item 0): the
// caption's bytes, a 0 byte, then a 20-byte block of little-endian int32 fields:
//   +0 image, +4 selected image, +8 value, +12 flags (bit 0 bold, bit 1 expanded; one byte, then
//   two 0 bytes), +15 state byte (state image index * 16: 16 unticked, 32 ticked, 48 grey),
//   +16 indent level (1 for a root).
// Lists of item numbers are in item order; an operation that fills a list empties it first.

#include "core/text/Text.h"

#include <cstdint>
#include <string>
#include <vector>

class TreeItemData {
public:
    struct Record {
        Text caption;
        int32_t image = 0;
        int32_t selectedImage = 0;
        int32_t value = 0;
        uint8_t flags = 0;
        uint8_t stateByte = 0;
        int32_t level = 0;
    };

    // Options of the caption searches.
    struct TextMatch {
        Text text;
        bool ignoreCase = true;
        bool whole = false;
        bool regex = false;
        bool wildcard = false;  // the text is a wildcard (only with regex)
    };

    void Clear();
    void Load(std::string bytes);
    const std::string& GetBytes() const { return blob_; }
    int LastItemNumber() const { return lastItemNumber_; }

    // The first item after `start` whose caption matches; -1 when none. With wantedLevel >= 1 the
    // result is the nearest item at that level at or before the match (its ancestor there).
    int FindNextItemByText(int start, const TextMatch& match, Text* caption = nullptr, int* level = nullptr,
                           int wantedLevel = 0, const bool* stop = nullptr) const;
    // The last item before `limit` (-1: all items) whose caption matches; -1 when none.
    int FindPreviousItemByText(int limit, const TextMatch& match, Text* caption = nullptr,
                               const bool* stop = nullptr) const;
    // The items whose state byte is 16 (unticked) or 32 (ticked); values gets their values.
    int FindItemsByStateByte(std::vector<int>& numbers, bool unticked,
                             std::vector<int32_t>* values = nullptr) const;
    // Rewrites every state byte: 16 when unticked, 32 otherwise; items whose value is not in
    // `values` get the opposite; toggle flips 16 and everything else; greyImage items get 48.
    void SetStateBytes(bool unticked, const std::vector<int32_t>* values = nullptr,
                       const int32_t* greyImage = nullptr, bool toggle = false);
    int FindExpandedItems(std::vector<int>& numbers) const;
    // The items at `level`; with parent >= 0 only those below the parent (its subtree); with
    // stop >= 0 only those up to stop.
    int FindItemsAtLevel(std::vector<int>& numbers, int32_t level, int parent = -1, int stop = -1) const;
    int FindItemsByImage(std::vector<int>& numbers, int32_t image) const;
    int FindItemsBySelectedImage(std::vector<int>& numbers, int32_t image) const;
    int FindItemsByValue(std::vector<int>& numbers, int32_t value) const;
    int ListItemValues(std::vector<int32_t>& values) const;
    int ListCaptions(std::vector<Text>& captions) const;
    // Appends a record (stateKind 0..3 for state bytes 16, 32, 48, 64; others count as 3; level
    // below 1 counts as 1) and returns its number.
    int MakeItemBlock(const Text& caption, int32_t image, int32_t selectedImage, int32_t value, int32_t flags,
                      int32_t stateKind, int32_t level);
    // Appends a record as it stands (the tree control's own item data is built this way).
    void AppendRecord(const Record& record);
    // The item reached by walking the path's "\"-separated parts down the levels ("%5C" inside a
    // part stands for "\"); the deepest match, or -1. The first part takes the first root.
    int FindItemByPath(const Text& path) const;

    // Every whole record, in order (a record cut short by the end of the data is left out).
    std::vector<Record> Records() const;

private:
    template <typename Visit>
    void ForEachRecord(Visit visit) const;

    std::string blob_;
    int lastItemNumber_ = 0;
};
