#pragma once
// The per-run state of the random phrase placeholder (its phrase lists, in-order cursors and
// draw pools), kept by the engine from the first phrase drawn in a run until
// RenameEngine::ResetPhraseState at the run's end. The phrase placeholder keeps its members here.

#include "core/text/Text.h"

#include <vector>

// One phrase definition's list, read once per run.
struct PhraseList {
    bool loaded = false;
    std::vector<Text> phrases;
    size_t cursor = 0;                // the in-order mode's last phrase taken (1-based; 0 none)
    std::vector<size_t> undrawnPool;  // the numbers not yet drawn in the current cycle
};

struct PhraseRunState {
    std::vector<PhraseList> lists;  // by the definition's position within its root
};
