#include "browser/list/ExtendedFilterTests.h"

#include "browser/list/FileConditions.h"
#include "core/files/TypedPathBytes.h"
#include "core/text/FtpPathText.h"
#include "core/text/PathParts.h"

#include <functional>

bool ExtendedFilterTests::Evaluate(const Text& path, const Text& name, const std::string& itemFsPath) const
{
    if (IsFtpPath(path))
        return false;
    const ExtendedFilterSettings& s = settings_;
    const std::string fsPath = itemFsPath.empty() ? TypedPathBytes(path) : itemFsPath;
    using Test = std::function<bool()>;
    const std::pair<bool, Test> tests[] = {
        {s.words.enabled,
         [&] {
             return conditions::MatchKeywordChars(s.words.keywords, PathMainName(name, true),
                                                  s.words.threshold, s.words.ignoreCase, s.words.negate);
         }},
        {s.type.enabled,
         [&] { return conditions::MatchItemType(fsPath, s.type.wantFile, s.type.subTest, s.type.negate); }},
        {s.attributes.enabled,
         [&] {
             return conditions::MatchAttributes(fsPath, s.attributes.mask, s.attributes.anyBit,
                                                s.attributes.negate);
         }},
        {s.date.enabled,
         [&] {
             return conditions::MatchFileDate(fsPath, s.date.date1, s.date.date2, s.date.which,
                                              s.date.direction, s.date.negate);
         }},
        {s.size.enabled,
         [&] {
             return conditions::MatchFileSize(fsPath, s.size.size, s.size.unit, s.size.direction,
                                              s.size.negate);
         }},
        {s.brokenShortcut.enabled,
         [&] { return conditions::IsBrokenShortcut(fsPath, s.brokenShortcut.negate); }},
        {s.mainName.enabled, [&] { return conditions::MainNameIsParentName(fsPath, s.mainName.negate); }},
        {s.emptyFolder.enabled, [&] { return conditions::IsEmptyFolder(fsPath, s.emptyFolder.negate); }},
    };
    for (const auto& [enabled, test] : tests)
        if (enabled && test() == s.anyMode)
            return s.anyMode;
    return !s.anyMode;
}

std::shared_ptr<const ExtendedFilter> MakeExtendedFilter(ExtendedFilterSettings settings)
{
    return std::make_shared<const ExtendedFilterTests>(std::move(settings));
}
