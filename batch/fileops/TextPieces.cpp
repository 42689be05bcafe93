#include "batch/fileops/TextPieces.h"

#include "core/text/CharCount.h"
#include "core/text/TextSplit.h"
#include "platform/CodePage.h"

#include <algorithm>

namespace {

using platform::CodePage;

const std::string kUtf8Mark("\xEF\xBB\xBF");
const std::string kUtf16LeMark("\xFF\xFE");
const std::string kUtf16BeMark("\xFE\xFF");

bool HasHighByte(const std::string& bytes)
{
    return std::any_of(bytes.begin(), bytes.end(),
                       [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
}

Text Decoded(std::string_view bytes, CodePage page)
{
    return Text::FromBytes(platform::ConvertLossy(bytes, page, CodePage::Gb18030));
}

bool IsBlank(const std::string& s)
{
    return std::all_of(s.begin(), s.end(),
                       [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; });
}

}  // namespace

DecodedText DecodeSplitSource(const std::string& bytes)
{
    if (bytes.starts_with(kUtf8Mark))
        return {Decoded(std::string_view(bytes).substr(3), CodePage::Utf8), PieceEncoding::Utf8Signed};
    if (bytes.starts_with(kUtf16LeMark))
        return {Decoded(std::string_view(bytes).substr(2), CodePage::Utf16Le), PieceEncoding::Utf16Le};
    if (bytes.starts_with(kUtf16BeMark))
        return {Decoded(std::string_view(bytes).substr(2), CodePage::Utf16Be), PieceEncoding::Utf16Be};
    if (HasHighByte(bytes))
        if (auto text = platform::ConvertExact(bytes, CodePage::Utf8, CodePage::Gb18030))
            return {Text::FromBytes(std::move(*text)), PieceEncoding::Utf8};
    return {Text::FromBytes(bytes), PieceEncoding::Gbk};
}

std::optional<std::string> EncodePiece(const Text& piece, PieceEncoding encoding)
{
    const auto to = [&](const std::string& mark, CodePage page) -> std::optional<std::string> {
        std::string bytes = mark;
        if (!platform::ConvertExactAppend(piece.view(), CodePage::Gb18030, page, bytes))
            return std::nullopt;
        return bytes;
    };
    switch (encoding) {
        case PieceEncoding::Utf8:
            return to({}, CodePage::Utf8);
        case PieceEncoding::Utf8Signed:
            return to(kUtf8Mark, CodePage::Utf8);
        case PieceEncoding::Utf16Le:
            return to(kUtf16LeMark, CodePage::Utf16Le);
        case PieceEncoding::Utf16Be:
            return to(kUtf16BeMark, CodePage::Utf16Be);
        case PieceEncoding::Gbk:
            break;
    }
    return piece.bytes();
}

std::vector<Text> PiecesByCharacters(const Text& text, long long count)
{
    count = std::max(count, 1LL);
    // A character takes at most two bytes in this count, so each piece is found in a window of
    // 2 x count bytes after the one before (and two more, which the count may look at).
    const std::size_t window = static_cast<std::size_t>(std::min<long long>(count, 1LL << 40)) * 2 + 2;
    std::vector<Text> pieces;
    for (std::size_t start = 0; start < text.size();) {
        const Text piece = TextLeftChars(text.substr(start, window), count);
        const std::size_t length = std::max<std::size_t>(piece.size(), 1);
        pieces.push_back(text.substr(start, length));
        start += length;
    }
    if (pieces.empty())
        pieces.emplace_back();
    return pieces;
}

std::vector<Text> PiecesByLines(const Text& text, long long count)
{
    count = std::max(count, 1LL);
    const std::string& s = text.bytes();
    const std::string lineBreak = s.find("\r\n") != std::string::npos ? "\r\n" : "\n";
    std::vector<Text> pieces;
    std::string group;
    long long lines = 0;
    const auto flush = [&] {
        if (!IsBlank(group))
            pieces.push_back(Text::FromBytes(group));
        group.clear();
        lines = 0;
    };
    std::size_t start = 0;
    while (start < s.size()) {
        const std::size_t lineFeed = s.find('\n', start);
        const bool broken = lineFeed != std::string::npos;
        const std::size_t next = broken ? lineFeed + 1 : s.size();
        std::size_t end = broken ? lineFeed : s.size();
        if (broken && end > start && s[end - 1] == '\r')
            --end;
        if (lines > 0)
            group += lineBreak;
        group.append(s, start, end - start);
        if (++lines == count)
            flush();
        start = next;
    }
    if (lines > 0)
        flush();
    return pieces;
}

std::vector<Text> PiecesByMarker(const Text& text, const Text& marker)
{
    std::vector<Text> pieces;
    SplitToPaddedArray(pieces, text, marker, 1);
    return pieces;
}

namespace {

bool IsBlankAt(const std::string& s, std::size_t from, std::size_t to)
{
    return IsBlank(s.substr(from, to - from));
}

// Whether the groups of lines, in order, are the text with only blanks between and around them.
bool LinesCoverText(const std::string& text, const std::vector<Text>& pieces)
{
    std::size_t at = 0;
    for (const Text& piece : pieces) {
        const std::size_t found = text.find(piece.bytes(), at);
        if (found == std::string::npos || !IsBlankAt(text, at, found))
            return false;
        at = found + piece.size();
    }
    return IsBlankAt(text, at, text.size());
}

bool PiecesAddUp(const Text& text, const std::vector<Text>& pieces, SplitMethod method, const Text& marker)
{
    if (method == SplitMethod::ByLines)
        return LinesCoverText(text.bytes(), pieces);
    const std::string between =
        method == SplitMethod::ByMarker ? (marker.empty() ? Text(",") : marker).bytes() : std::string();
    std::string joined;
    for (std::size_t i = 0; i < pieces.size(); ++i)
        joined += (i > 0 ? between : std::string()) + pieces[i].bytes();
    // A marker at the very end makes no empty last piece.
    return joined == text.bytes() || (!between.empty() && joined + between == text.bytes());
}

}  // namespace

TextFileParts CutTextFile(const std::string& bytes, SplitMethod method, long long count, const Text& marker)
{
    TextFileParts result;
    const DecodedText decoded = DecodeSplitSource(bytes);
    // A text that does not turn back into the very same bytes would change in the parts.
    const std::optional<std::string> whole = EncodePiece(decoded.text, decoded.encoding);
    std::vector<Text> pieces;
    if (whole && *whole == bytes) {
        if (method == SplitMethod::ByCharacters)
            pieces = PiecesByCharacters(decoded.text, count);
        else if (method == SplitMethod::ByLines)
            pieces = PiecesByLines(decoded.text, count);
        else
            pieces = PiecesByMarker(decoded.text, marker);
        for (const Text& piece : pieces) {
            std::optional<std::string> part = EncodePiece(piece, decoded.encoding);
            if (!part)
                break;  // a cut inside a character the encoding cannot carry alone
            result.parts.push_back(std::move(*part));
        }
    }
    if (!whole || *whole != bytes || result.parts.size() != pieces.size()) {
        result.parts.clear();
        result.refusal = "文件的编码不能无损读写"_t;
        return result;
    }
    result.addsUp = PiecesAddUp(decoded.text, pieces, method, marker);
    return result;
}
