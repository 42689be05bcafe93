#include "tools/strings/UrlCoding.h"

#include "core/text/TextSearch.h"

namespace {

bool IsAsciiLetterOrDigit(unsigned char c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

int HexValueEitherCase(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return 0;
}

}  // namespace

Text UrlEncode(const Text& text, const UrlEncodeOptions& options)
{
    const auto [utf8, keepSeparators, encodeAll] = options;
    static constexpr char kHex[] = "0123456789ABCDEF";
    const std::string bytes = utf8 ? text.ToUtf8() : text.bytes();
    Text out;
    for (unsigned char c : bytes) {
        if (!encodeAll && IsAsciiLetterOrDigit(c)) {
            out += static_cast<char>(c);
            continue;
        }
        out += '%';
        out += kHex[c >> 4];
        out += kHex[c & 15];
    }
    if (utf8)
        out = ReplaceText(out, Text("%00"), Text());
    if (keepSeparators) {
        out = ReplaceText(out, Text("%26"), Text("&"));
        out = ReplaceText(out, Text("%3D"), Text("="));
    }
    if (!encodeAll) {
        out = ReplaceText(out, Text("%2E"), Text("."));
        out = ReplaceText(out, Text("%5F"), Text("_"));
        out = ReplaceText(out, Text("%2D"), Text("-"));
    }
    return out;
}

Text PercentDecode(const Text& text, bool utf8)
{
    const std::string& in = text.bytes();
    std::string bytes;
    for (size_t i = 0; i < in.size(); ++i) {
        if (in[i] == '%' && i + 2 < in.size()) {
            bytes += static_cast<char>(HexValueEitherCase(in[i + 1]) * 16 + HexValueEitherCase(in[i + 2]));
            i += 2;
        } else {
            bytes += in[i];
        }
    }
    return utf8 ? Utf8ToGbkText(Text::FromBytes(bytes)) : Text::FromBytes(bytes);
}

Text UrlDecode(const Text& text, bool utf8)
{
    return PercentDecode(text, utf8);
}

Text Utf8ToGbkText(const Text& utf8Bytes)
{
    return Text::FromUtf8(utf8Bytes.view());
}
