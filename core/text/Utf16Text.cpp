#include "core/text/Utf16Text.h"

#include "platform/CodePage.h"

#include <algorithm>
#include <bit>
#include <cstring>

static_assert(std::endian::native == std::endian::little, "char16_t units are read as UTF-16LE");

using platform::CodePage;

std::u16string TextToUtf16(const Text& text)
{
    // Most names are ASCII, where each byte is its own unit: no converter is needed (regex
    // rules convert every name of a run both ways).
    const std::string_view view = text.view();
    if (std::all_of(view.begin(), view.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
        return std::u16string(view.begin(), view.end());
    const std::string bytes = platform::ConvertLossy(text.view(), CodePage::Gb18030, CodePage::Utf16Le);
    std::u16string units(bytes.size() / 2, u'\0');
    std::memcpy(units.data(), bytes.data(), units.size() * 2);
    return units;
}

Text Utf16ToText(std::u16string_view units)
{
    if (std::all_of(units.begin(), units.end(), [](char16_t u) { return u < 0x80; }))
        return Text::FromBytes(std::string(units.begin(), units.end()));
    const std::string_view bytes(reinterpret_cast<const char*>(units.data()), units.size() * 2);
    return Text::FromBytes(platform::ConvertLossy(bytes, CodePage::Utf16Le, CodePage::Gb18030));
}

std::string TextToUtf16Bytes(const Text& text, bool dropTerminator)
{
    std::string bytes = platform::ConvertLossy(text.view(), CodePage::Gb18030, CodePage::Utf16Le);
    if (!dropTerminator)
        bytes.append(2, '\0');
    return bytes;
}
