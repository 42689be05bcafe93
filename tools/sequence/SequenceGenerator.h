#pragma once
// The sequence generator's text: numbers from a start to an end value by a step, each formatted
// and put into a template, joined by a separator.

#include "core/text/Text.h"

struct SequenceSettings {
    Text start = Text("1");
    Text step = Text("1");
    Text end = Text("20");
    Text zeros = Text("2");
    Text separator = Text("\\n");  // exactly "\n" (backslash, n) stands for CR LF
    Text templateText;             // used when useTemplate; "<序列>" marks the value
    bool useTemplate = false;
    bool digits = true;       // false: letters
    bool fixedWidth = false;  // keep only the last zeros + 1 characters
    bool upper = false;       // digits: Chinese numerals; letters: capitals
    bool formal = false;      // Chinese numerals in the financial characters
    bool amount = false;      // Chinese numerals as a money amount
};

// The numbers are read by the text-to-number rule and truncated toward zero. A step of 0 (also
// one that truncates to 0) gives the start value's item once, when it lies within the range.
Text GenerateSequence(const SequenceSettings& settings);
