#pragma once
// The edits of the column 文本 on a decoded text: write between markers, insert at a position,
// replace, convert. The templates come expanded for the file.

#include "batch/columns/TextContentSettings.h"
#include "core/text/Text.h"

class ScriptRegex;

struct TextEditOutcome {
    enum Status {
        Changed,
        Unchanged,  // the edit leaves the text as it was
        NotFound,   // a marker is missing: nothing to do
        Failed,     // the place to insert does not exist (fewer occurrences than asked for)
    };
    Status status = Unchanged;
    Text text;
};

// `insertion` is the expanded insert template (markers, position) or the expanded replacement
// (replace); `regex` is compiled when settings.useRegex.
TextEditOutcome EditTextContent(const Text& text, const TextContentSettings& settings, const Text& insertion,
                                const ScriptRegex* regex);
