#include "naming/rules/RuleRow.h"

#include "core/text/FtpPathText.h"
#include "naming/expand/RowNameParts.h"

KnownNameParts RuleRow::Known(const Text& folder) const
{
    KnownNameParts known;
    known.isFtp = isFtp;
    known.folder = folder;
    known.mainName = split.main;
    known.extension = split.extension;
    known.isFolder = isFolder;
    return known;
}

RuleRow PrepareRuleRow(const RuleItem& item)
{
    RuleRow row;
    row.isFtp = item.isFtp ? *item.isFtp : IsFtpPath(item.path.text);
    row.isFolder = item.isFolder ? *item.isFolder : PathReadsAsFolder(item.path.FsPath(), row.isFtp);
    row.split = SplitRuleName(item.name, row.isFolder);
    return row;
}
