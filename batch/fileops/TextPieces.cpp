#include "batch/fileops/TextPieces.h"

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

// Bytes of the character at `i`: CR LF together, a GB18030 four-byte character whole, any other
// byte of 0x80 or above with the byte after it.
std::size_t CharacterLength(const std::string& s, std::size_t i)
{
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    if (s[i] == '\r' && i + 1 < s.size() && s[i + 1] == '\n')
        return 2;
    if (byte(i) < 0x80 || i + 1 >= s.size())
        return 1;
    if (i + 3 < s.size() && byte(i + 1) >= 0x30 && byte(i + 1) <= 0x39)
        return 4;
    return 2;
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

std::string EncodePiece(const Text& piece, PieceEncoding encoding)
{
    const auto to = [&](CodePage page) {
        return platform::ConvertLossy(piece.view(), CodePage::Gb18030, page);
    };
    switch (encoding) {
        case PieceEncoding::Utf8:
            return to(CodePage::Utf8);
        case PieceEncoding::Utf8Signed:
            return kUtf8Mark + to(CodePage::Utf8);
        case PieceEncoding::Utf16Le:
            return kUtf16LeMark + to(CodePage::Utf16Le);
        case PieceEncoding::Utf16Be:
            return kUtf16BeMark + to(CodePage::Utf16Be);
        case PieceEncoding::Gbk:
            break;
    }
    return piece.bytes();
}

std::vector<Text> PiecesByCharacters(const Text& text, long long count)
{
    count = std::max(count, 1LL);
    const std::string& s = text.bytes();
    std::vector<Text> pieces;
    std::size_t start = 0;
    std::size_t i = 0;
    long long inPiece = 0;
    while (i < s.size()) {
        i += CharacterLength(s, i);
        if (++inPiece == count) {
            pieces.push_back(Text::FromBytes(s.substr(start, i - start)));
            start = i;
            inPiece = 0;
        }
    }
    if (inPiece > 0 || pieces.empty())
        pieces.push_back(Text::FromBytes(s.substr(start)));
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
