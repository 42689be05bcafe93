#include "panels/ColumnRegistry.h"

#include "panels/fields/PanelFieldLists.h"

#include <ExtraPanelParts.h>

#include <algorithm>
#include <optional>
#include <stdexcept>

namespace {

// The panels' part of each column. No default case: a column added to ColumnId without its
// panel part does not compile (-Werror=switch). The columns a build adds after them come from
// <ExtraPanelParts.h>.
PanelPart PanelPartOf(ColumnId column)
{
    switch (column) {
        case ColumnId::Common:
            return {"Common", CommonFieldList};
        case ColumnId::Wildcard:
            return {"Wildcard", WildcardFieldList};
        case ColumnId::Replace:
            return {"Replace", ReplaceFieldList};
        case ColumnId::Delete:
            return {"Delete", DeleteFieldList};
        case ColumnId::Insert:
            return {"Insert", InsertFieldList};
        case ColumnId::Clear:
            return {"Strip", ClearFieldList, true};
        case ColumnId::Convert:
            return {"Convert", ConvertFieldList};
        case ColumnId::List:
            return {"List", ListFieldList};
        case ColumnId::TagRename:
            return {"TagRename", TagRenameFieldList, true};
        case ColumnId::TimeRename:
            return {"TimeRename", TimeRenameFieldList, true};
        case ColumnId::Extract:
            return {"Extract", ExtractFieldList};
        case ColumnId::TextContent:
            return {"TextContent", TextContentFieldList};
        case ColumnId::FileTimes:
            return {"FileTime", FileTimeFieldList, true};
        case ColumnId::Attributes:
            return {"Attribute", AttributeFieldList};
        case ColumnId::Shortcut:
            return {"Shortcut", ShortcutFieldList};
        case ColumnId::TagWrite:
            return {"TagEdit", TagEditFieldList, true};
        case ColumnId::Classify:
            return {"Classify", ClassifyFieldList};
        case ColumnId::Cipher:
            return {"Cipher", CipherFieldList};
        case ColumnId::Create:
            return {"Create", CreateFieldList};
        case ColumnId::Split:
            return {"Split", SplitFieldList};
        case ColumnId::Merge:
            return {"Merge", MergeFieldList};
        case ColumnId::Download:
            return {"Download", DownloadFieldList};
        case ColumnId::Image:
            return {"Image", ImageFieldList};
        case ColumnId::PathTransfer:
            return {"PathTransfer", PathTransferFieldList};
    }
    if (const std::optional<PanelPart> added = ExtraPanelPartOf(column))
        return *added;
    throw std::out_of_range("not a column");
}

std::vector<ColumnInfo> BuildColumnInfos()
{
    std::vector<ColumnInfo> infos;
    for (int i = 0; i < kColumnCount; ++i) {
        const ColumnDescriptor& column = DescribeColumn(static_cast<ColumnId>(i));
        const PanelPart panel = PanelPartOf(column.id);
        const PanelFieldList& fields = panel.fields();
        infos.push_back({.column = column.id,
                         .treeValue = column.treeValue,
                         .key = Text::FromUtf8(column.name),
                         .stem = panel.stem,
                         .minimumFields = static_cast<int>(fields.fields.size()),
                         .schemeSlot = column.schemeSlot,
                         .preparesFirst = panel.preparesFirst,
                         .fields = &fields});
    }
    std::sort(infos.begin(), infos.end(),
              [](const ColumnInfo& a, const ColumnInfo& b) { return a.treeValue < b.treeValue; });
    return infos;
}

}  // namespace

const std::vector<ColumnInfo>& AllColumns()
{
    static const std::vector<ColumnInfo> table = BuildColumnInfos();
    return table;
}

const ColumnInfo& ColumnInfoOf(ColumnId column)
{
    for (const ColumnInfo& info : AllColumns())
        if (info.column == column)
            return info;
    throw std::out_of_range("unknown column");
}

const PanelFieldList* FieldListOf(ColumnId column)
{
    return ColumnInfoOf(column).fields;
}
