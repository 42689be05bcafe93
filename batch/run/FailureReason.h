#pragma once
// The reason that a failed row's line in the failure summary gives, from the system's error.

#include "core/text/Text.h"
#include "platform/rewrite/SafeRewrite.h"

// A short Chinese text for an errno value. Every column names a failure through it (or through
// RewriteFailureReason), from the error the failing call gave, never from a guess.
Text FailureReasonOf(int error);

// The reason of a failed rewrite (platform/rewrite/SafeRewrite.h): its own problems, else its errno.
Text RewriteFailureReason(int error, RewriteProblem problem);
Text RewriteFailureReason(const SafeRewrite& rewrite);

// The row mark of a failure that names its reason: ×（reason）.
Text FailedMarkWithReason(const Text& reason);
