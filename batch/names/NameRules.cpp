#include "batch/names/NameRules.h"

#include "naming/rules/ColumnRules.h"

bool HasNameRule(ColumnId column)
{
    return IsNameColumn(column);
}

std::optional<Text> ApplyNameRule(ColumnId column, RenameEngine& engine, const NameRuleRow& row,
                                  NameColumnSettings& s)
{
    const RowPath p(row.path, row.fsPath);
    const Text& f = row.folder;
    const Text& n = row.name;
    switch (column) {
        case ColumnId::Common:
            return engine.RenameCommon(p, f, n, s.common, row.isFtp, row.isFolder);
        case ColumnId::Wildcard:
            return RenameByWildcard(engine, p, f, n, s.wildcard, row.isFtp, row.isFolder);
        case ColumnId::Replace:
            return RenameByReplace(engine, p, f, n, s.replace, row.isFtp, row.isFolder);
        case ColumnId::Delete:
            return RenameByDelete(engine, p, f, n, s.deleteRule, row.isFtp, row.isFolder);
        case ColumnId::Insert:
            return RenameByInsert(engine, p, f, n, s.insert, row.isFtp, row.isFolder);
        case ColumnId::Clear:
            return RenameByClearChars(engine, p, f, n, s.clear, row.isFtp, row.isFolder);
        case ColumnId::Convert:
            return RenameByConvert(engine, p, f, n, s.convert, row.isFtp, row.isFolder);
        case ColumnId::List:
            return RenameFromList(engine, p, f, n, s.list, row.isFtp, row.isFolder);
        case ColumnId::TagRename:
            return RenameFromTags(engine, p, f, n, s.tagRename, row.isFtp, row.isFolder);
        case ColumnId::TimeRename:
            return RenameByTime(engine, p, f, n, s.timeRename, row.isFtp, row.isFolder);
        case ColumnId::Extract:
            return RenameFromContent(engine, p, f, n, s.extract, row.isFtp, row.isFolder);
        default:
            return std::nullopt;
    }
}
