#pragma once
// What a name column's rule gives for one row: the new name, or the problem that kept it from
// naming the row (a pattern that does not compile, a list that is used up or cannot be read, a
// file whose text, tags or times cannot be read). The caller fails such a row with the problem
// as its reason; the name is then what the rule left (the row's own, or empty for a whole-path
// replacement) and is not used.

#include "core/text/Text.h"

#include <optional>
#include <utility>

struct RuleResult {
    // A rule's plain answer: the row's new name.
    RuleResult(Text newName) : name(std::move(newName)) {}  // NOLINT(google-explicit-constructor)
    static RuleResult Problem(Text leftName, Text message)
    {
        RuleResult result(std::move(leftName));
        result.problem = std::move(message);
        return result;
    }

    Text name;
    std::optional<Text> problem;
};
