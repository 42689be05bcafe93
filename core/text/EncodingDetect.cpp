#include "core/text/EncodingDetect.h"

#include "core/text/TextMarkers.h"

#include <cstring>

std::string_view EncodingCharsetName(int code)
{
    switch (code) {
        case kEncodingUtf8:
            return "UTF-8";
        case kEncodingUtf16Le:
            return "UTF-16LE";
        case kEncodingUtf16Be:
            return "UTF-16BE";
        case kEncodingBig5:
            return "BIG5";
        case kEncodingBig5Hkscs:
            return "BIG5-HKSCS";
        default:
            return {};
    }
}

bool StartsWithBytes(std::string_view data, std::string_view mark)
{
    return data.starts_with(mark);
}

bool LooksLikeUtf8(std::string_view data)
{
    auto byte = [&](size_t i) { return static_cast<unsigned char>(data[i]); };
    auto continuation = [&](size_t i) { return (byte(i) & 0xC0) == 0x80; };
    size_t singles = 0;
    size_t i = 0;
    while (i < data.size()) {
        if (byte(i) < 0x80) {
            ++singles;
            ++i;
        } else if (i + 1 < data.size() && (byte(i) & 0xE0) == 0xC0 && continuation(i + 1)) {
            i += 2;
        } else if (i + 2 < data.size() && (byte(i) & 0xF0) == 0xE0 && continuation(i + 1) &&
                   continuation(i + 2)) {
            i += 3;
        } else {
            return false;
        }
    }
    return singles != data.size();
}

bool SniffMetaCharset(const Text& html, int& kind)
{
    kind = 0;
    Text area = TextBetween(html, Text("<head>"), Text("</head>"));
    if (area.empty())
        area = html;
    // Each list: the name bare, in double quotes ('' stands for ") and in single quotes. BIG5-HKSCS
    // is tested before BIG5, whose name it starts with.
    struct Declaration {
        const char* alternatives;
        int kind;
    };
    static constexpr Declaration kDeclarations[] = {
        {"charset=UTF-8[fg]charset=''UTF-8''[fg]charset='UTF-8'", 1},
        {"charset=Big5-HKSCS[fg]charset=''Big5-HKSCS''[fg]charset='Big5-HKSCS'", 3},
        {"charset=Big5[fg]charset=''Big5''[fg]charset='Big5'", 2},
    };
    int64_t position = 0;
    for (;;) {
        const Text tag = TextBetweenWithPosition(area, Text("<meta"), Text(">"), position);
        if (tag.empty())
            return false;
        for (const Declaration& declaration : kDeclarations) {
            const Text list = UnescapeQuotes(
                Text::FromBytes(declaration.alternatives, std::strlen(declaration.alternatives)));
            if (ContainsAlternatives(tag, list, true)) {
                kind = declaration.kind;
                return true;
            }
        }
    }
}
