#include "core/text/Text.h"

#include "platform/CodePage.h"

#include <bit>

static_assert(std::endian::native == std::endian::little, "QString units are read as UTF-16LE");

using platform::CodePage;

Text Text::FromBytes(std::string bytes)
{
    return Text(RawTag{}, std::move(bytes));
}

Text Text::FromBytes(const char* data, size_type size)
{
    return Text(RawTag{}, std::string(data, size));
}

Text Text::FromUtf8(std::string_view utf8)
{
    return Text(RawTag{}, platform::ConvertLossy(utf8, CodePage::Utf8, CodePage::Gb18030));
}

std::optional<Text> Text::TryFromUtf8(std::string_view utf8)
{
    auto bytes = platform::ConvertExact(utf8, CodePage::Utf8, CodePage::Gb18030);
    if (!bytes)
        return std::nullopt;
    return Text(RawTag{}, std::move(*bytes));
}

Text Text::FromQString(const QString& text)
{
    // UTF-16 holds every character GB18030 can encode; a lone surrogate becomes "?".
    std::string_view units(reinterpret_cast<const char*>(text.utf16()), static_cast<size_t>(text.size()) * 2);
    return Text(RawTag{}, platform::ConvertLossy(units, CodePage::Utf16Le, CodePage::Gb18030));
}

std::string Text::ToUtf8() const
{
    return platform::ConvertLossy(bytes_, CodePage::Gb18030, CodePage::Utf8);
}

std::optional<std::string> Text::TryToUtf8() const
{
    return platform::ConvertExact(bytes_, CodePage::Gb18030, CodePage::Utf8);
}

QString Text::toQString() const
{
    std::string units = platform::ConvertLossy(bytes_, CodePage::Gb18030, CodePage::Utf16Le);
    return QString(reinterpret_cast<const QChar*>(units.data()), static_cast<qsizetype>(units.size() / 2));
}

Text operator""_t(const char* utf8, std::size_t size)
{
    return Text::FromUtf8(std::string_view(utf8, size));
}
