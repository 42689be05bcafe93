#pragma once
// The text methods of the column 分割: a file's text decoded by its byte-order mark (or found to
// be UTF-8), cut by characters, by groups of lines or at a marker, and each piece written back in
// the file's own encoding, so that a part reads like its source in any editor.

#include "batch/fileops/SplitMergeSettings.h"
#include "core/text/Text.h"

#include <optional>
#include <string>
#include <vector>

enum class PieceEncoding { Gbk, Utf8, Utf8Signed, Utf16Le, Utf16Be };

struct DecodedText {
    Text text;  // GB18030
    PieceEncoding encoding = PieceEncoding::Gbk;
};

// UTF-16 and signed UTF-8 by their mark; bytes that are valid UTF-8 and not plain ASCII as UTF-8;
// anything else as GBK bytes taken as they are.
DecodedText DecodeSplitSource(const std::string& bytes);
// A piece as its file's bytes: in the source's encoding, with the source's mark where it had one;
// nothing when that encoding cannot hold the piece exactly.
std::optional<std::string> EncodePiece(const Text& piece, PieceEncoding encoding);

// Pieces of `count` characters, counted as the rules count them (CountTextCharacters: a byte of
// 0x80 or above with the byte after it and a CR LF pair are one character each; the last piece
// holds the rest, a trailing half character too). An empty text gives one empty piece.
std::vector<Text> PiecesByCharacters(const Text& text, long long count);
// Groups of `count` lines joined by the text's own line break (CR LF when it has one, else LF),
// without a break at the end; a group that is blank after trimming makes no piece.
std::vector<Text> PiecesByLines(const Text& text, long long count);
// The text split at `marker` (an empty marker splits at ","); empty pieces are kept, and there is
// always at least one.
std::vector<Text> PiecesByMarker(const Text& text, const Text& marker);

// A text file cut by one of the text methods of 分割, each part as the bytes its file gets.
struct TextFileParts {
    std::vector<std::string> parts;
    // Whether the parts, with only what the method cuts out between them (the marker; for lines,
    // line breaks and blank lines), give the file's text back exactly: only then may the source go.
    bool addsUp = false;
    // Why the file cannot be split (its encoding cannot carry the text or a part exactly); the
    // parts are then empty.
    Text refusal;
};
TextFileParts CutTextFile(const std::string& bytes, SplitMethod method, long long count, const Text& marker);
