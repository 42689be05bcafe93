#include "naming/rules/NameScope.h"

#include "core/text/PathParts.h"

SplitName SplitRuleName(const Text& name, bool isFolder)
{
    SplitName split;
    if (isFolder) {
        split.main = name;
        return split;
    }
    // The name holds no separator, so either setting splits only at its last dot.
    SplitNameAndExtension(name, split.main, split.extension, true);
    return split;
}

Text ScopedSubject(const SplitName& split, const Text& name, int nameScope)
{
    if (nameScope == 3)
        return name;
    return nameScope == 2 ? split.extension : split.main;
}

Text JoinMainAndExtension(const Text& main, const Text& extension)
{
    return extension.empty() ? main : main + Text(".") + extension;
}

Text ReassembleByScope(const SplitName& split, const Text& result, int nameScope)
{
    if (nameScope == 3)
        return result;
    if (nameScope == 2)
        return JoinMainAndExtension(split.main, result);
    return JoinMainAndExtension(result, split.extension);
}
