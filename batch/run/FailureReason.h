#pragma once
// The reason that a failed row's line in the failure summary gives, from the system's error.

#include "core/text/Text.h"

// A short Chinese text for an errno value.
Text FailureReasonOf(int error);
