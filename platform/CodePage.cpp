#include "platform/CodePage.h"

#include <cerrno>
#include <iconv.h>
#include <map>
#include <utility>

namespace platform {

const char* CodePageName(CodePage page)
{
    switch (page) {
    case CodePage::Gb18030: return "GB18030";
    case CodePage::Gbk: return "CP936";
    case CodePage::Utf8: return "UTF-8";
    case CodePage::Utf16Le: return "UTF-16LE";
    case CodePage::Utf16Be: return "UTF-16BE";
    case CodePage::Big5: return "BIG5";
    case CodePage::Big5Hkscs: return "BIG5-HKSCS";
    }
    return "UTF-8";
}

std::optional<CodePage> CodePageFromCharsetName(std::string_view name)
{
    std::string upper;
    for (char c : name)
        upper += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
    static const std::pair<const char*, CodePage> kNames[] = {
        {"UTF-8", CodePage::Utf8},         {"UTF8", CodePage::Utf8},
        {"UTF-16LE", CodePage::Utf16Le},   {"UNICODE", CodePage::Utf16Le},
        {"UTF-16BE", CodePage::Utf16Be},   {"UNICODEFFFE", CodePage::Utf16Be},
        {"BIG5", CodePage::Big5},          {"CP950", CodePage::Big5},
        {"BIG5-HKSCS", CodePage::Big5Hkscs},
        {"GB18030", CodePage::Gb18030},    {"GBK", CodePage::Gbk},
        {"GB2312", CodePage::Gbk},         {"CP936", CodePage::Gbk},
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

// Runs iconv over the whole input. With `replacement` null, the first bad sequence fails the
// conversion; otherwise it is replaced and skipped (one byte, or one code unit of UTF-16).
std::optional<std::string> Run(std::string_view bytes, CodePage from, CodePage to,
                               const std::string_view* replacement)
{
    if (from == to)
        return std::string(bytes);
    if (AsciiCompatible(from) && AsciiCompatible(to) && IsAscii(bytes))
        return std::string(bytes);

    iconv_t cd = tlsConverters.Get(from, to);
    if (cd == reinterpret_cast<iconv_t>(-1))
        return std::nullopt;

    const size_t skipUnit = (from == CodePage::Utf16Le || from == CodePage::Utf16Be) ? 2 : 1;
    std::string out;
    out.resize(bytes.size() * 2 + 16);
    char* in = const_cast<char*>(bytes.data());
    size_t inLeft = bytes.size();
    size_t used = 0;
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
            return std::nullopt;
        out.resize(std::max(out.size(), used + replacement->size() + 16));
        out.replace(used, replacement->size(), *replacement);
        used += replacement->size();
        size_t skip = std::min(skipUnit, inLeft);
        in += skip;
        inLeft -= skip;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        if (inLeft == 0)
            break;
    }
    out.resize(used);
    return out;
}

}  // namespace

std::optional<std::string> ConvertExact(std::string_view bytes, CodePage from, CodePage to)
{
    return Run(bytes, from, to, nullptr);
}

std::string ConvertLossy(std::string_view bytes, CodePage from, CodePage to,
                         std::string_view replacement)
{
    auto result = Run(bytes, from, to, &replacement);
    return result ? *result : std::string();
}

}  // namespace platform
