#pragma once
// Schemes: named, saved settings texts, one list per column, kept in memory in
// ColumnSchemeLists and in section 方案 of the configuration file under the column's key:
// <key>数 the count, <key><i>名称 and <key><i>数据 the name and the settings of entry i (from 1).
// Keys of entries past the count stay in the file unread when a list shrinks.

#include "batch/run/Columns.h"
#include "core/text/Text.h"

#include <array>
#include <vector>

class ConfigStore;

struct SchemeEntry {
    Text name;      // free text; names may repeat
    Text settings;  // a settings text of the column
};

using SchemeList = std::vector<SchemeEntry>;

class ColumnSchemeLists {
public:
    // The column's slot (its place in the fixed scheme order).
    SchemeList& Slot(ColumnId column);
    const SchemeList& Slot(ColumnId column) const;

private:
    std::array<SchemeList, kColumnCount> slots_;
};

// The program's lists, empty at start-up; a slot is filled when its panel is created.
ColumnSchemeLists& ColumnSchemeListsObject();

// With selectSection, section 方案 is selected first. The stored count is read as a number
// (missing or not a number: none) and bounded by the keys the section really holds.
void LoadSchemes(ConfigStore& store, SchemeList& list, const Text& columnKey, bool selectSection = true);
void SaveSchemes(ConfigStore& store, const SchemeList& list, const Text& columnKey,
                 bool selectSection = true);

// The section name.
Text SchemeSection();
