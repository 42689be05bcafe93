#pragma once
// The per-run state of the random phrase placeholder (its phrase lists, in-order cursors and
// draw pools), kept by the engine from the first phrase drawn in a run until
// RenameEngine::ResetPhraseState at the run's end. The phrase placeholder keeps its members here.

struct PhraseRunState {};
