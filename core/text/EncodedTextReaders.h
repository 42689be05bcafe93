#pragma once
// The two readers that turn a file (or bytes) of unknown encoding into Text.
//
// ReadTextDetectEncoding decompresses gzip data and detects the encoding by byte-order mark, the
// charset of an HTML page's meta tags and the UTF-8 test (ReadsAsUtf8), else takes GBK. ReadTextByBom knows
// only byte-order marks and, for web page files, a declared UTF-8; it reports a label with which the writers
// of file contents write the file back in the same form.

#include "core/text/TextFiles.h"

#include <cstdint>
#include <memory>
#include <string_view>

// Where ReadTextDetectEncoding takes its data from: a non-empty path names a file; otherwise the
// bytes when they are non-empty, else the text.
struct TextSource {
    Text path;
    std::string_view bytes;
    Text text;
};

// The decoded Text. `encoding` 0 detects; `detected` receives the EncodingCode used (1 when the
// data were taken as they are). A source that cannot be read gives the empty Text and leaves
// `detected` alone.
Text ReadTextDetectEncoding(const TextSource& source, int encoding = 0, int* detected = nullptr);

// The labels of ReadTextByBom.
Text BomLabelUtf8Signed();  // "UTF-8 签名"
Text BomLabelUtf16Le();     // "Unicode Le"
Text BomLabelUtf16Be();     // "Unicode Be"
Text BomLabelUtf8();        // "UTF-8"

struct BomReadOptions {
    Text* label = nullptr;                            // out: the encoding label ("" for plain Text)
    std::unique_ptr<LineFile>* memoryFile = nullptr;  // out: the decoded Text, read from its start
    bool wantText = false;                            // with memoryFile: also return the Text
    // Positive: return the Text's first maxBytes bytes, and the rest of the character the last of
    // them falls in (TextLeftBytes), so that a window never ends inside a character.
    int64_t maxBytes = 0;
    // The text given holds a file's own bytes, as a file read by path does (not a Text made
    // elsewhere): without a mark, well-formed UTF-8 with some non-ASCII character is read as UTF-8.
    bool fileBytes = false;
    // Those bytes are the head of a longer file: a character cut short at their end is left out.
    bool cutShort = false;
    // With fileBytes: UTF-8 only where the reading rule is certain; bytes it leaves open (GBK 一
    // reads "һ" as well) are plain Text, as for a reader that shows the text rather than rewrites it.
    bool certainUtf8Only = false;
};

// Reads `path` when isFile is set, else takes `text`, and decodes it by its byte-order mark, as
// UTF-8 when a file's bytes are well-formed UTF-8 (label "UTF-8"), or by a declared UTF-8 in a web
// page file. With memoryFile the result is empty unless wantText is set.
Text ReadTextByBom(const Text& path, bool isFile, const Text& text, const BomReadOptions& options = {});
// ReadTextByBom of a local file opened by its real bytes; `path` is its text (its extension
// tells a web page).
Text ReadFileTextByBom(const Text& path, const std::string& fsPath, const BomReadOptions& options = {});

// The comma list of extensions (without dots, compared exactly) that count as web page files.
// Set by the main window's settings; read from any thread.
Text WebPageTypes();
void SetWebPageTypes(const Text& types);
