#pragma once
// The search pattern of a remote listing: "*" any run of characters, "?" one character, letters
// compared without regard to ASCII case, as the local finder compares them.

#include "core/text/Text.h"

bool MatchesFtpWildcard(const Text& name, const Text& pattern);
