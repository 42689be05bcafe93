#include "platform/CodePage.h"

#include "core/text/CharLength.h"
#include "platform/RememberedGb18030.h"

#include <iconv.h>
#include <cerrno>
#include <map>
#include <utility>

namespace platform {

const char* CodePageName(CodePage page)
{
    switch (page) {
        case CodePage::Gb18030:
            return "GB18030";
        case CodePage::Gbk:
            return "CP936";
        case CodePage::Utf8:
            return "UTF-8";
        case CodePage::Utf16Le:
            return "UTF-16LE";
        case CodePage::Utf16Be:
            return "UTF-16BE";
        case CodePage::Big5:
            return "BIG5";
        case CodePage::Big5Hkscs:
            return "BIG5-HKSCS";
    }
    return "UTF-8";
}

std::optional<CodePage> CodePageFromCharsetName(std::string_view name)
{
    std::string upper;
    for (char c : name)
        upper += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
    static const std::pair<const char*, CodePage> kNames[] = {
        {"UTF-8", CodePage::Utf8},      {"UTF8", CodePage::Utf8},        {"UTF-16LE", CodePage::Utf16Le},
        {"UNICODE", CodePage::Utf16Le}, {"UTF-16BE", CodePage::Utf16Be}, {"UNICODEFFFE", CodePage::Utf16Be},
        {"BIG5", CodePage::Big5},       {"CP950", CodePage::Big5},       {"BIG5-HKSCS", CodePage::Big5Hkscs},
        {"GB18030", CodePage::Gb18030}, {"GBK", CodePage::Gbk},          {"GB2312", CodePage::Gbk},
        {"CP936", CodePage::Gbk},
    };
    for (const auto& [known, page] : kNames)
        if (upper == known)
            return page;
    return std::nullopt;
}

namespace {

// iconv_open is slow compared with converting a file name, so each thread keeps its descriptors.
class ConverterCache {
public:
    ~ConverterCache()
    {
        for (auto& [key, cd] : cache_)
            iconv_close(cd);
    }
    iconv_t Get(CodePage from, CodePage to)
    {
        auto key = std::make_pair(from, to);
        auto it = cache_.find(key);
        if (it != cache_.end()) {
            iconv(it->second, nullptr, nullptr, nullptr, nullptr);  // reset the shift state
            return it->second;
        }
        iconv_t cd = iconv_open(CodePageName(to), CodePageName(from));
        if (cd == reinterpret_cast<iconv_t>(-1))
            return cd;
        cache_.emplace(key, cd);
        return cd;
    }

private:
    std::map<std::pair<CodePage, CodePage>, iconv_t> cache_;
};

thread_local ConverterCache tlsConverters;

bool IsAscii(std::string_view bytes)
{
    for (unsigned char c : bytes)
        if (c >= 0x80)
            return false;
    return true;
}

bool AsciiCompatible(CodePage page)
{
    return page != CodePage::Utf16Le && page != CodePage::Utf16Be;
}

bool InRange(unsigned char c, unsigned char low, unsigned char high)
{
    return c >= low && c <= high;
}

// How many bytes a replacement stands for where iconv stopped: a whole well-formed character that
// the target lacks becomes one replacement, while a malformed byte is skipped alone so that the
// bytes after it (a line break, say) are kept.
size_t BadSequenceLength(CodePage from, const unsigned char* p, size_t left)
{
    switch (from) {
        case CodePage::Gb18030:
        case CodePage::Gbk:
            return left == 0 ? 1 : CharLengthAt(std::string_view(reinterpret_cast<const char*>(p), left), 0);
        case CodePage::Big5:
        case CodePage::Big5Hkscs:
            if (left >= 2 && InRange(p[0], 0x81, 0xFE) &&
                (InRange(p[1], 0x40, 0x7E) || InRange(p[1], 0xA1, 0xFE)))
                return 2;
            return 1;
        case CodePage::Utf8: {
            const size_t length = p[0] >= 0xF0 ? 4 : p[0] >= 0xE0 ? 3 : p[0] >= 0xC0 ? 2 : 1;
            if (length > left)
                return 1;
            for (size_t i = 1; i < length; ++i)
                if ((p[i] & 0xC0) != 0x80)
                    return 1;
            return length;
        }
        case CodePage::Utf16Le:
        case CodePage::Utf16Be: {
            if (left < 2)
                return left;
            const bool le = from == CodePage::Utf16Le;
            auto unit = [&](size_t i) { return le ? p[i] | (p[i + 1] << 8) : (p[i] << 8) | p[i + 1]; };
            if (left >= 4 && InRange(static_cast<unsigned char>(unit(0) >> 8), 0xD8, 0xDB) &&
                InRange(static_cast<unsigned char>(unit(2) >> 8), 0xDC, 0xDF))
                return 4;
            return 2;
        }
    }
    return 1;
}

// Runs iconv over the whole input, appending to `out`. With `replacement` null, the first bad
// sequence fails the conversion; otherwise it is replaced and skipped (see BadSequenceLength).
bool Run(std::string_view bytes, CodePage from, CodePage to, const std::string_view* replacement,
         std::string& out)
{
    if (from == to || (AsciiCompatible(from) && AsciiCompatible(to) && IsAscii(bytes))) {
        out.append(bytes);
        return true;
    }
    const bool utf8ToGb18030 = from == CodePage::Utf8 && to == CodePage::Gb18030;
    if (utf8ToGb18030 && AppendRememberedGb18030(bytes, out))
        return true;

    iconv_t cd = tlsConverters.Get(from, to);
    if (cd == reinterpret_cast<iconv_t>(-1))
        return false;

    const size_t start = out.size();
    size_t used = start;
    bool replaced = false;
    out.resize(used + bytes.size() * 2 + 16);
    char* in = const_cast<char*>(bytes.data());
    size_t inLeft = bytes.size();
    for (;;) {
        char* outPtr = out.data() + used;
        size_t outLeft = out.size() - used;
        size_t rc = iconv(cd, inLeft ? &in : nullptr, &inLeft, &outPtr, &outLeft);
        used = out.size() - outLeft;
        if (rc != static_cast<size_t>(-1)) {
            if (inLeft == 0)
                break;
            continue;
        }
        if (errno == E2BIG) {
            out.resize(out.size() * 2);
            continue;
        }
        // EILSEQ: invalid or unmappable; EINVAL: incomplete sequence at the end.
        if (!replacement)
            return false;
        replaced = true;
        out.resize(std::max(out.size(), used + replacement->size() + 16));
        out.replace(used, replacement->size(), *replacement);
        used += replacement->size();
        size_t skip =
            std::min(BadSequenceLength(from, reinterpret_cast<const unsigned char*>(in), inLeft), inLeft);
        in += skip;
        inLeft -= skip;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        if (inLeft == 0)
            break;
    }
    out.resize(used);
    if (utf8ToGb18030 && !replaced)
        RememberGb18030(bytes, std::string_view(out).substr(start));
    return true;
}

}  // namespace

std::optional<std::string> ConvertExact(std::string_view bytes, CodePage from, CodePage to)
{
    std::string out;
    if (!Run(bytes, from, to, nullptr, out))
        return std::nullopt;
    return out;
}

bool ConvertExactAppend(std::string_view bytes, CodePage from, CodePage to, std::string& out)
{
    return Run(bytes, from, to, nullptr, out);
}

std::string ConvertLossy(std::string_view bytes, CodePage from, CodePage to, std::string_view replacement)
{
    // An ASCII replacement is text, not bytes: a UTF-16 target takes it as whole units, or every
    // unit after it would be split across two.
    std::string wide;
    if ((to == CodePage::Utf16Le || to == CodePage::Utf16Be) && IsAscii(replacement) &&
        replacement.find('\0') == std::string_view::npos) {
        for (const char c : replacement)
            wide += to == CodePage::Utf16Le ? std::string{c, '\0'} : std::string{'\0', c};
        replacement = wide;
    }
    std::string out;
    if (!Run(bytes, from, to, &replacement, out))
        return std::string();
    return out;
}

}  // namespace platform
