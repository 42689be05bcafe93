#include "batch/columns/TextFileCoding.h"

#include "core/text/CharLength.h"
#include "core/text/TextReaders.h"
#include "core/text/Utf16Text.h"

namespace {

// A four-byte GB18030 sequence: its second byte is a digit.
bool HoldsFourByteCharacters(std::string_view bytes)
{
    for (std::size_t i = 0; i < bytes.size();) {
        const std::size_t length = CharLengthAt(bytes, i);
        if (length == 4)
            return true;
        i += length ? length : 1;
    }
    return false;
}

bool IsAscii(std::string_view bytes)
{
    for (const char c : bytes)
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    return true;
}

std::string SwapByteOrder(std::string units)
{
    for (std::size_t i = 0; i + 1 < units.size(); i += 2)
        std::swap(units[i], units[i + 1]);
    return units;
}

}  // namespace

std::optional<DecodedTextFile> DecodeTextFile(const Text& path, const std::string& bytes)
{
    DecodedTextFile decoded;
    decoded.text = ReadTextByBom(path, false, Text::FromBytes(bytes), {.label = &decoded.label});
    if (decoded.label.empty() && !IsAscii(bytes)) {
        // Without a mark, text that reads as UTF-8 is UTF-8: GBK text is hardly ever valid UTF-8.
        if (std::optional<Text> utf8 = Text::TryFromUtf8(bytes)) {
            decoded.text = std::move(*utf8);
            decoded.label = BomLabelUtf8();
        }
    }
    decoded.widePlain = decoded.label.empty() && HoldsFourByteCharacters(bytes);
    const std::optional<std::string> back = EncodeTextFile(decoded.text, decoded.label, decoded.widePlain);
    if (!back || *back != bytes)
        return std::nullopt;
    return decoded;
}

std::optional<std::string> EncodeTextFile(const Text& text, const Text& label, bool widePlain)
{
    if (label == BomLabelUtf8Signed() || label == BomLabelUtf8()) {
        std::optional<std::string> utf8 = text.TryToUtf8();
        if (!utf8)
            return std::nullopt;
        return label == BomLabelUtf8Signed() ? "\xEF\xBB\xBF" + *utf8 : *utf8;
    }
    if (label == BomLabelUtf16Le() || label == BomLabelUtf16Be()) {
        if (!IsWellFormedGb18030(text.bytes()))
            return std::nullopt;
        const std::string units = TextToUtf16Bytes(text, true);
        return label == BomLabelUtf16Le() ? "\xFF\xFE" + units : "\xFE\xFF" + SwapByteOrder(units);
    }
    if (!widePlain && HoldsFourByteCharacters(text.bytes()))
        return std::nullopt;
    return text.bytes();
}
