#include "batch/columns/TextFileCoding.h"

#include "core/text/CharLength.h"
#include "core/text/EncodedTextReaders.h"
#include "core/text/EncodingDetect.h"
#include "core/text/TextReadingRule.h"
#include "core/text/Utf16Text.h"
#include "platform/CodePage.h"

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

bool StartsWithMark(std::string_view bytes)
{
    return bytes.starts_with(kUtf8Bom) || bytes.starts_with(kUtf16LeBom) || bytes.starts_with(kUtf16BeBom);
}

std::string SwapByteOrder(std::string units)
{
    for (std::size_t i = 0; i + 1 < units.size(); i += 2)
        std::swap(units[i], units[i + 1]);
    return units;
}

// Buffers kept for the thread's next file keep small files' room, not a large file's memory.
void ReleaseIfLarge(std::string& buffer)
{
    constexpr std::size_t kKeptBytes = 1 << 20;
    if (buffer.capacity() > kKeptBytes)
        std::string().swap(buffer);
}

// Whether the text in the labelled form gives back exactly `bytes`; the round trip goes into a
// buffer kept for the thread, so that checking thousands of files allocates once.
bool EncodesBackTo(const Text& text, const Text& label, bool widePlain, std::string_view bytes)
{
    thread_local std::string back;
    const bool same = EncodeTextFileInto(text, label, widePlain, back) && back == bytes;
    ReleaseIfLarge(back);
    return same;
}

}  // namespace

std::optional<DecodedTextFile> DecodeTextFile(const Text& path, const std::string& bytes)
{
    DecodedTextFile decoded;
    // Without a mark, the reading rule decides: UTF-8 unless it reads implausibly as UTF-8 and
    // plausibly as GBK. A page's declared charset says no more than that, so only the other files
    // need the reader.
    thread_local std::string converted;  // reused: only the text's own bytes are allocated
    converted.clear();
    const ByteReading reading = StartsWithMark(bytes) || IsAsciiBytes(bytes)
                                    ? ByteReading::Neither
                                    : ReadingOf(bytes, ReadingSubject::Text);
    if ((reading == ByteReading::Utf8 || reading == ByteReading::Open) &&
        platform::ConvertExactAppend(bytes, platform::CodePage::Utf8, platform::CodePage::Gb18030,
                                     converted)) {
        decoded.text = Text::FromBytes(converted);
        decoded.label = BomLabelUtf8();
        decoded.readingOpen = reading == ByteReading::Open;
    } else {
        decoded.text = ReadTextByBom(path, false, Text::FromBytes(bytes), {.label = &decoded.label});
    }
    ReleaseIfLarge(converted);
    decoded.widePlain = decoded.label.empty() && HoldsFourByteCharacters(bytes);
    if (!EncodesBackTo(decoded.text, decoded.label, decoded.widePlain, bytes))
        return std::nullopt;
    return decoded;
}

std::optional<DecodedTextFile> DecodeTextFileAsGbk(const std::string& bytes)
{
    DecodedTextFile decoded;
    decoded.text = Text::FromBytes(bytes);
    decoded.widePlain = HoldsFourByteCharacters(bytes);
    if (!EncodesBackTo(decoded.text, decoded.label, decoded.widePlain, bytes))
        return std::nullopt;
    return decoded;
}

bool EncodeTextFileInto(const Text& text, const Text& label, bool widePlain, std::string& out)
{
    out.clear();
    if (label == BomLabelUtf8Signed() || label == BomLabelUtf8()) {
        if (label == BomLabelUtf8Signed())
            out = kUtf8Bom;
        return platform::ConvertExactAppend(text.bytes(), platform::CodePage::Gb18030,
                                            platform::CodePage::Utf8, out);
    }
    if (label == BomLabelUtf16Le() || label == BomLabelUtf16Be()) {
        if (!IsWellFormedGb18030(text.bytes()))
            return false;
        const std::string units = TextToUtf16Bytes(text, true);
        out = label == BomLabelUtf16Le() ? "\xFF\xFE" + units : "\xFE\xFF" + SwapByteOrder(units);
        return true;
    }
    if (!widePlain && HoldsFourByteCharacters(text.bytes()))
        return false;
    out = text.bytes();
    return true;
}

std::optional<std::string> EncodeTextFile(const Text& text, const Text& label, bool widePlain)
{
    std::string out;
    if (!EncodeTextFileInto(text, label, widePlain, out))
        return std::nullopt;
    return out;
}
