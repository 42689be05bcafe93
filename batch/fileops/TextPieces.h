#pragma once
// The text methods of the column 分割: a file's text decoded by its byte-order mark (or found to
// be UTF-8), cut by characters, by groups of lines or at a marker, and each piece written back in
// the file's own encoding, so that a part reads like its source in any editor.

#include "core/text/Text.h"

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
// A piece as its file's bytes: in the source's encoding, with the source's mark where it had one.
std::string EncodePiece(const Text& piece, PieceEncoding encoding);

// Pieces of `count` characters (a double-byte character and a CR LF pair count as one; the last
// piece holds the rest). An empty text gives one empty piece.
std::vector<Text> PiecesByCharacters(const Text& text, long long count);
// Groups of `count` lines joined by the text's own line break (CR LF when it has one, else LF),
// without a break at the end; a group that is blank after trimming makes no piece.
std::vector<Text> PiecesByLines(const Text& text, long long count);
// The text split at `marker` (an empty marker splits at ","); empty pieces are kept, and there is
// always at least one.
std::vector<Text> PiecesByMarker(const Text& text, const Text& marker);
