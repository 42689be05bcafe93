#pragma once
// The list merger: a one-line template whose "*" marks are filled with the lines of the groups.

#include "core/text/Text.h"

#include <vector>

// One result line per line of the first group, each a copy of the template. Group g's line n
// replaces the first "*" of result line n (which may be a "*" that an earlier group's line
// brought in); a later group's surplus lines are dropped. Lines end at CR LF; a group that starts
// with a byte-order mark is decoded first. The result lines are joined by CR LF.
Text MergeLists(const Text& templateText, const std::vector<Text>& groups);

// The stored form of the groups: each group's text in the form of EncodeStoredLines, joined by
// "|*|" (empty groups keep their place, also in front).
Text MergerGroupsToText(const std::vector<Text>& groups);
// The groups back from their stored form; an empty text holds no group.
std::vector<Text> MergerGroupsFromText(const Text& stored);
