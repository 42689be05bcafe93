#pragma once
// Which APEv2 items carry which fields of the record, in the order a written tag lists them.
// Keys are matched without regard to letter case, as taggers write them in either form
// ("Artist", "ARTIST").

#include "tags/TagRecord.h"
#include "tags/ape/ApeTag.h"

#include <array>
#include <string_view>
#include <vector>

namespace tags::ape {

using ApeField = TagFieldKey;

inline constexpr std::array<ApeField, 9> kApeFields = {{
    {"Title", &TagRecord::title},
    {"Artist", &TagRecord::artist},
    {"Album", &TagRecord::album},
    {"Year", &TagRecord::year},
    {"Track", &TagRecord::track},
    {"Genre", &TagRecord::genre},
    {"Comment", &TagRecord::comment},
    {"Copyright", &TagRecord::copyright},
    {"Lyrics", &TagRecord::lyrics},
}};

// The picture comes from the first item whose key begins with this ("Cover Art (Front)"); it is
// read but never written, so cover items are carried over unless a write removes the pictures.
inline constexpr std::string_view kCoverKeyPrefix = "Cover";

// Whether the key begins with kCoverKeyPrefix, in any letter case.
bool IsCoverKey(std::string_view key);

// The field an item's key carries; null for other keys.
const ApeField* FieldOfKey(std::string_view key);

// Fills the fields from the first item of each key; other fields keep their values.
void FillRecord(const std::vector<Item>& items, TagRecord& record);

}  // namespace tags::ape
