#pragma once
// The Text of a local name or path as the file system holds it (its bytes). Linux names are
// UTF-8; names that are not are mostly GBK bytes, which archives made on Chinese Windows leave
// behind: those are valid GB18030, the Text's own encoding, and are shown decoded from them.
// Only what is neither shows "?" for its unreadable bytes. The Text is for showing and for
// rules; acting on the item still goes by its bytes.

#include "core/text/Text.h"

#include <string_view>

// How a name's bytes were read.
enum class FsNameForm {
    Utf8,     // valid UTF-8 (ASCII too)
    Gb18030,  // not UTF-8, but valid GB18030
    Lossy,    // neither: unreadable bytes became "?"
};

FsNameForm FsNameFormOf(std::string_view fsName);

// The Text of one name; `exact`, when given, tells whether the Text converts back to the bytes
// (false for every name that is not UTF-8).
Text FsNameText(std::string_view fsName, bool* exact = nullptr);

// The Text of a path, each name between "/" read as FsNameText reads it, so that a GBK folder
// inside UTF-8 folders shows right.
Text FsPathText(std::string_view fsPath);

// The line that the list's tip shows for a name that is not UTF-8; empty for a UTF-8 name.
Text FsNameNote(std::string_view fsName);
