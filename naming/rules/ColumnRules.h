#pragma once
// The rules of the name columns, one overload per settings record: each takes the rename engine,
// the item and the column's prepared record, and returns the new name. What a rule cannot do (a
// pattern that does not compile, a list that is used up or cannot be read, a file whose text,
// tags or times cannot be read) leaves the name as it is and comes back as the result's problem
// (the rename run shows it and fails the row); the extension is never lost that way.
//
// Scope-following rules (the engine's run options say which part: 1 main name, 2 extension,
// 3 whole name): 替换 (unless it replaces paths), 通配, 删除, 插入, 清除, 转换, 列表. 常用 ignores the
// scope; the others build a new main name and keep the extension.

#include "naming/rules/RenameEngine.h"
#include "naming/rules/RuleItem.h"
#include "naming/rules/RuleResult.h"

// Column 常用.
RuleResult ApplyRule(RenameEngine& engine, const RuleItem& item, CommonRenameSettings& settings);
// Column 通配.
RuleResult ApplyRule(RenameEngine& engine, const RuleItem& item, WildcardRenameSettings& settings);
// Column 替换. With replacePath on a local item the result is the item's new full path (empty
// when the pattern does not compile, which leaves the item where it is).
RuleResult ApplyRule(RenameEngine& engine, const RuleItem& item, ReplaceRenameSettings& settings);
// Column 删除.
RuleResult ApplyRule(RenameEngine& engine, const RuleItem& item, DeleteRenameSettings& settings);
// Column 插入.
RuleResult ApplyRule(RenameEngine& engine, const RuleItem& item, InsertRenameSettings& settings);
// Column 清除.
RuleResult ApplyRule(RenameEngine& engine, const RuleItem& item, ClearRenameSettings& settings);
// Column 转换.
RuleResult ApplyRule(RenameEngine& engine, const RuleItem& item, ConvertRenameSettings& settings);
// Column 列表: each call takes the next non-empty line of the list.
RuleResult ApplyRule(RenameEngine& engine, const RuleItem& item, ListRenameSettings& settings);
// Column 曲目.
RuleResult ApplyRule(RenameEngine& engine, const RuleItem& item, TagRenameSettings& settings);
// Column 时间.
RuleResult ApplyRule(RenameEngine& engine, const RuleItem& item, TimeRenameSettings& settings);
// Column 提取.
RuleResult ApplyRule(RenameEngine& engine, const RuleItem& item, ExtractRenameSettings& settings);

// A record with a rule: a name column's. batch/run/Columns.cpp checks at compile time that the
// records with a rule are exactly those of the columns whose routine is RunRenameColumns.
template <typename Record>
concept HasNameRule = requires(RenameEngine& engine, const RuleItem& item, Record& settings)
{
    ApplyRule(engine, item, settings);
};
