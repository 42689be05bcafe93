#include "batch/columns/Utf8FileReplace.h"

namespace {

bool IsAscii(std::string_view bytes)
{
    for (const char c : bytes)
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    return true;
}

// Well-formed UTF-8: no overlong forms, no surrogates, nothing past U+10FFFF.
bool IsValidUtf8(std::string_view bytes)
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

}  // namespace

std::optional<std::int64_t> ReplaceInUtf8File(std::string_view bytes, std::string_view find,
                                              std::string_view replacement, std::int64_t count,
                                              std::string& out)
{
    constexpr std::string_view kMark = "\xEF\xBB\xBF";
    const bool marked = bytes.starts_with(kMark);
    const std::string_view body = marked ? bytes.substr(kMark.size()) : bytes;
    if ((!marked && IsAscii(body)) || !IsValidUtf8(body) || !IsValidUtf8(find) || !IsValidUtf8(replacement))
        return std::nullopt;

    // The mark stays outside the search, as it is outside the text.
    out.assign(bytes.substr(0, bytes.size() - body.size()));
    std::int64_t done = 0;
    if (find.empty())
        return done;
    std::size_t copied = 0;
    while (count <= 0 || done < count) {
        const std::size_t found = body.find(find, copied);
        if (found == std::string_view::npos)
            break;
        if (done == 0)
            out.reserve(bytes.size() + replacement.size());
        out.append(body.substr(copied, found - copied));
        out.append(replacement);
        copied = found + find.size();
        ++done;
    }
    out.append(body.substr(copied));
    return done;
}
