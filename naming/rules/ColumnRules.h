#pragma once
// The rules of the name columns other than 常用, as functions over the rename engine: each takes
// the item's full path, its folder and current name and the column's settings record, and
// returns the new name. What a rule cannot do (a pattern that does not compile, a list that is
// used up or cannot be read, a file whose text, tags or times cannot be read) leaves the name as
// it is and is reported (ReportRuleProblem; the rename run takes it with TakeRuleProblem and
// fails the row); the extension is never lost that way.
// isFtp and isFolder are derived from the path when not given.
//
// Scope-following rules (the engine's run options say which part: 1 main name, 2 extension,
// 3 whole name): 替换 (unless it replaces paths), 通配, 删除, 插入, 清除, 转换, 列表. The others
// build a new main name and keep the extension.

#include "naming/expand/RowPath.h"
#include "naming/rules/RenameEngine.h"

// Column 替换. With replacePath on a local row the result is the item's new full path (empty
// when the pattern does not compile, which leaves the item where it is).
Text RenameByReplace(RenameEngine& engine, const RowPath& path, const Text& folder, const Text& name,
                     ReplaceRenameSettings& settings, std::optional<bool> isFtp = std::nullopt,
                     std::optional<bool> isFolder = std::nullopt);
// Column 通配.
Text RenameByWildcard(RenameEngine& engine, const RowPath& path, const Text& folder, const Text& name,
                      WildcardRenameSettings& settings, std::optional<bool> isFtp = std::nullopt,
                      std::optional<bool> isFolder = std::nullopt);
// Column 删除.
Text RenameByDelete(RenameEngine& engine, const RowPath& path, const Text& folder, const Text& name,
                    DeleteRenameSettings& settings, std::optional<bool> isFtp = std::nullopt,
                    std::optional<bool> isFolder = std::nullopt);
// Column 插入.
Text RenameByInsert(RenameEngine& engine, const RowPath& path, const Text& folder, const Text& name,
                    InsertRenameSettings& settings, std::optional<bool> isFtp = std::nullopt,
                    std::optional<bool> isFolder = std::nullopt);
// Column 清除.
Text RenameByClearChars(RenameEngine& engine, const RowPath& path, const Text& folder, const Text& name,
                        ClearRenameSettings& settings, std::optional<bool> isFtp = std::nullopt,
                        std::optional<bool> isFolder = std::nullopt);
// Column 转换.
Text RenameByConvert(RenameEngine& engine, const RowPath& path, const Text& folder, const Text& name,
                     ConvertRenameSettings& settings, std::optional<bool> isFtp = std::nullopt,
                     std::optional<bool> isFolder = std::nullopt);
// Column 列表: each call takes the next non-empty line of the list.
Text RenameFromList(RenameEngine& engine, const RowPath& path, const Text& folder, const Text& name,
                    ListRenameSettings& settings, std::optional<bool> isFtp = std::nullopt,
                    std::optional<bool> isFolder = std::nullopt);
// Column 曲目.
Text RenameFromTags(RenameEngine& engine, const RowPath& path, const Text& folder, const Text& name,
                    TagRenameSettings& settings, std::optional<bool> isFtp = std::nullopt,
                    std::optional<bool> isFolder = std::nullopt);
// Column 时间.
Text RenameByTime(RenameEngine& engine, const RowPath& path, const Text& folder, const Text& name,
                  TimeRenameSettings& settings, std::optional<bool> isFtp = std::nullopt,
                  std::optional<bool> isFolder = std::nullopt);
// Column 提取.
Text RenameFromContent(RenameEngine& engine, const RowPath& path, const Text& folder, const Text& name,
                       ExtractRenameSettings& settings, std::optional<bool> isFtp = std::nullopt,
                       std::optional<bool> isFolder = std::nullopt);
