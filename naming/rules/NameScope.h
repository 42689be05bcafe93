#pragma once
// The contract the name rules share: how a name is split, which part a rule works on and how
// the result is put back together.

#include "core/text/Text.h"

struct SplitName {
    Text main;
    Text extension;  // without the dot
};

// A folder's name is never split; a file's name splits at its last dot.
SplitName SplitRuleName(const Text& name, bool isFolder);

// The part a scope-following rule changes: 1 the main name, 2 the extension, 3 the whole name.
Text ScopedSubject(const SplitName& split, const Text& name, int nameScope);

// The new name from a rule's result: scope 1 result + "." + extension, 2 main + "." + result,
// 3 the result; the dot is left out when the part after it is empty.
Text ReassembleByScope(const SplitName& split, const Text& result, int nameScope);

// main + "." + extension, or main alone when the extension is empty.
Text JoinMainAndExtension(const Text& main, const Text& extension);
