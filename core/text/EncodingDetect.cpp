#include "core/text/EncodingDetect.h"

#include "core/text/CharLength.h"
#include "core/text/TextMarkers.h"
#include "core/text/TextReading.h"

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

bool IsAsciiBytes(std::string_view data)
{
    for (const char c : data)
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    return true;
}

bool IsWellFormedUtf8(std::string_view bytes)
{
    const std::size_t size = bytes.size();
    for (std::size_t i = 0; i < size;) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        if (lead < 0x80) {
            ++i;
            continue;
        }
        std::size_t length = 0;
        std::uint32_t point = 0;
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
            point = lead & 0x1F;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            point = lead & 0x0F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            point = lead & 0x07;
        } else {
            return false;
        }
        if (size - i < length)
            return false;
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(bytes[i + k]);
            if ((next & 0xC0) != 0x80)
                return false;
            point = (point << 6) | (next & 0x3F);
        }
        if (length == 3 && (point < 0x800 || (point >= 0xD800 && point <= 0xDFFF)))
            return false;
        if (length == 4 && (point < 0x10000 || point > 0x10FFFF))
            return false;
        i += length;
    }
    return true;
}

bool ReadsAsUtf8(std::string_view data)
{
    if (IsAsciiBytes(data))
        return false;
    const ByteReading reading = ReadingOf(data, ReadingSubject::Text);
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
