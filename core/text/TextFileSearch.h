#pragma once
// Searching and counting a text in an open LineFile, line by line: an occurrence that spans a
// line break is never found.

#include "core/text/TextFiles.h"

#include <cstdint>
#include <memory>

// The 0-based offset in the file of the first occurrence at or after startOffset, or -1. With
// closeWhenDone the file is closed before returning.
int64_t FindTextInFile(std::unique_ptr<LineFile>& file, const Text& text, int64_t startOffset = 0,
                       bool ignoreCase = false, bool closeWhenDone = false);

// The number of non-overlapping occurrences, counted line by line from the start of the file;
// the number of lines when the text is CR LF; 0 for an empty text.
int64_t CountTextInFile(std::unique_ptr<LineFile>& file, const Text& text, bool ignoreCase = false,
                        bool closeWhenDone = false);

// Closes the file and empties the variable.
void CloseFileHandle(std::unique_ptr<LineFile>& file);
