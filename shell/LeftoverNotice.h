#pragma once
// What the start tells the user about the cleanup of what killed runs left
// (platform/rewrite/journal/LeftoverCleanup.h): copies of old bytes it kept beside their files, and why
// (named at every start while they are there), journals it left alone and why, that there is no cleanup at
// all without a usable home, and that this run has no journal when its own cannot be made. A
// journal is told of once: it is gone afterwards (or was never acted on).

#include "core/text/Text.h"
#include "platform/rewrite/journal/LeftoverCleanup.h"

// The text of the notice; empty when there is nothing to tell.
Text LeftoverNoticeText(const platform::LeftoverCleanup& cleanup);

// The start-up step: the cleanup, this run's own journal, then the notice through ShowMessage when
// there is one.
// Returns what the cleanup did.
platform::LeftoverCleanup RemoveLeftoversAndTell();
