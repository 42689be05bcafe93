#pragma once
// What the user is told when a drive's label could not be written: why, in words, with the
// service's own message where it says more.

#include "core/text/Text.h"
#include "platform/VolumeLabelWriter.h"

// Empty for a label that was written.
Text DriveLabelFailureText(const platform::VolumeLabelResult& result, const Text& root);
