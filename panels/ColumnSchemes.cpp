#include "panels/ColumnSchemes.h"

#include "core/config/ConfigStore.h"
#include "panels/ColumnRegistry.h"

#include <cmath>
#include <string>

namespace {

Text EntryKey(const Text& columnKey, size_t position, const Text& suffix)
{
    return columnKey + Text::FromBytes(std::to_string(position)) + suffix;
}

}  // namespace

SchemeList& ColumnSchemeLists::Slot(ColumnId column)
{
    return slots_.at(static_cast<size_t>(ColumnInfoOf(column).schemeSlot - 1));
}

const SchemeList& ColumnSchemeLists::Slot(ColumnId column) const
{
    return slots_.at(static_cast<size_t>(ColumnInfoOf(column).schemeSlot - 1));
}

ColumnSchemeLists& ColumnSchemeListsObject()
{
    static ColumnSchemeLists lists;
    return lists;
}

Text SchemeSection()
{
    return "方案"_t;
}

void LoadSchemes(ConfigStore& store, SchemeList& list, const Text& columnKey, bool selectSection)
{
    if (selectSection)
        store.SetSection(SchemeSection());
    const double stored = store.GetNumber(columnKey + "数"_t, 0);
    // A damaged count must not make us read millions of missing entries: no real list has more
    // entries than the section has keys.
    std::vector<Text> keys;
    const double bound = store.ListKeys(keys, Text(), Text(), SchemeSection());
    const double count = std::isfinite(stored) ? std::trunc(std::min(stored, bound)) : 0;
    list.clear();
    for (size_t i = 1; count >= 1 && i <= static_cast<size_t>(count); ++i)
        list.push_back({store.GetText(EntryKey(columnKey, i, "名称"_t)),
                        store.GetText(EntryKey(columnKey, i, "数据"_t))});
}

void SaveSchemes(ConfigStore& store, const SchemeList& list, const Text& columnKey, bool selectSection)
{
    if (selectSection)
        store.SetSection(SchemeSection());
    store.SetNumber(columnKey + "数"_t, static_cast<double>(list.size()));
    for (size_t i = 1; i <= list.size(); ++i) {
        store.SetText(EntryKey(columnKey, i, "名称"_t), list[i - 1].name);
        store.SetText(EntryKey(columnKey, i, "数据"_t), list[i - 1].settings);
    }
}
