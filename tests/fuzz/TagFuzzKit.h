#pragma once
// The tag targets read the outside bytes as a file, then let the format's writer rewrite the same
// bytes: a writer walks the old tag again before it replaces it, and must refuse what it cannot
// take over as safely as the reader does.

#include "FuzzKit.h"
#include "tags/TagEngine.h"
#include "tags/TagRecord.h"

namespace fuzz {

// One engine for every input: it keeps no state between calls.
const TagEngine& Engine();

// A record that sets a field of each kind the writers know, a small picture included.
const TagRecord& RecordToWrite();

using TagReader = bool (TagEngine::*)(const std::string&, TagRecord&) const;
using TagWriter = bool (TagEngine::*)(const std::string&, const TagRecord&) const;

// Reads the bytes with `read` (through the memory file) and rewrites them with `write` (through a
// scratch file with the extension), then reads the written file back.
void ReadAndRewrite(std::string_view bytes, std::string_view extension, TagReader read, TagWriter write);

}  // namespace fuzz
