#include "core/text/EncodingDetect.h"

#include "core/text/CharLength.h"
#include "core/text/TextMarkers.h"
#include "core/text/TextReadingRule.h"

#include <cstdint>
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

bool ReadsAsUtf8(std::string_view data, bool head)
{
    if (IsAsciiBytes(data))
        return false;
    const ByteReading reading = ReadingOf(data, head ? ReadingSubject::TextHead : ReadingSubject::Text);
    return reading == ByteReading::Utf8 || reading == ByteReading::Open;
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
