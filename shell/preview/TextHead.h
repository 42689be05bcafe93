#pragma once
// Reading a file for the text reader: at most a bounded head of it (so that a huge file neither
// fills the memory nor keeps the reader busy), decoded by its byte-order mark or a web page's
// declared UTF-8, with the encoding label and the character count.

#include "core/text/Text.h"

#include <cstdint>
#include <string>

// How many bytes of a file the reader takes: enough for any text a person pages through.
inline constexpr int64_t kTextReaderHeadBytes = 16 * 1024 * 1024;

struct TextHead {
    Text text;           // decoded (GB18030); empty when the file cannot be read
    Text encodingLabel;  // "(UTF-8 签名)" and the like; empty for plain GBK text
    int64_t characterCount = 0;
    Text readError;  // why the file could not be read (a folder, no permission, gone); empty when read
};

// `fsPath` is the file's real name; `path` its text, whose extension decides whether the file is a
// web page. Safe on any thread.
TextHead ReadTextHead(const std::string& fsPath, const Text& path, int64_t maxBytes = kTextReaderHeadBytes);
