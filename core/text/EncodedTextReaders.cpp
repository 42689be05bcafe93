#include "core/text/EncodedTextReaders.h"

#include "core/config/AtomicFile.h"
#include "core/text/CharCount.h"
#include "core/text/CharLength.h"
#include "core/text/EncodingDetect.h"
#include "core/text/Gzip.h"
#include "core/text/PathParts.h"
#include "core/text/TextDecoders.h"
#include "core/text/TextFileSearch.h"
#include "core/text/TextReadingRule.h"

#include <mutex>

namespace {

std::mutex webPageTypesMutex;
Text webPageTypes("htm,html,asp,php");

std::optional<std::string> ReadSource(const TextSource& source)
{
    if (!source.path.empty())
        return ReadWholeFile(source.path);
    if (!source.bytes.empty())
        return std::string(source.bytes);
    return source.text.bytes();
}

// The code to use and where the data start: a given code skips its mark, code 0 detects.
int ChooseEncoding(std::string_view all, int encoding, size_t& start)
{
    start = 0;
    if (encoding != kEncodingDetect) {
        if (encoding == kEncodingUtf16Le || encoding == kEncodingUtf16Be)
            start = std::min<size_t>(2, all.size());
        else if (encoding == kEncodingUtf8 && StartsWithBytes(all, kUtf8Bom))
            start = 3;
        return encoding;
    }
    if (StartsWithBytes(all, kUtf8Bom)) {
        start = 3;
        return kEncodingUtf8;
    }
    if (StartsWithBytes(all, kUtf16LeBom)) {
        start = 2;
        return kEncodingUtf16Le;
    }
    if (StartsWithBytes(all, kUtf16BeBom)) {
        start = 2;
        return kEncodingUtf16Be;
    }
    int kind = 0;
    if (SniffMetaCharset(TextUpToNul(all), kind))
        return kind == 1 ? kEncodingUtf8 : kind == 2 ? kEncodingBig5 : kEncodingBig5Hkscs;
    return kEncodingDetect;
}

// The head's bytes up to the end of its last whole character: a character the head's end cuts
// short is left out, in each encoding a head can be read in.
std::string_view WholeUtf8Characters(std::string_view bytes)
{
    // The last lead byte lies behind at most three continuation bytes.
    const size_t size = bytes.size();
    size_t lead = size;
    while (lead > 0 && size - lead < 3 && (static_cast<unsigned char>(bytes[lead - 1]) & 0xC0) == 0x80)
        --lead;
    if (lead > 0) {
        const auto first = static_cast<unsigned char>(bytes[lead - 1]);
        const size_t length = first >= 0xF0 ? 4 : first >= 0xE0 ? 3 : first >= 0xC0 ? 2 : 1;
        if (lead - 1 + length > size)
            return bytes.substr(0, lead - 1);
    }
    return bytes;
}

std::string_view WholeUtf16Characters(std::string_view bytes, bool bigEndian)
{
    bytes = bytes.substr(0, bytes.size() & ~size_t{1});
    if (bytes.size() >= 2) {
        const auto high = static_cast<unsigned char>(bytes[bytes.size() - (bigEndian ? 2 : 1)]);
        if (high >= 0xD8 && high <= 0xDB)
            bytes.remove_suffix(2);  // the first half of a surrogate pair
    }
    return bytes;
}

std::string_view WholeGb18030Characters(std::string_view bytes)
{
    // A byte below '0' always starts a character: the walk starts at the last one.
    size_t at = bytes.size();
    while (at > 0 && !AlwaysStartsCharacter(bytes[at - 1]))
        --at;
    at = at > 0 ? at - 1 : 0;
    while (at < bytes.size()) {
        const size_t length = CharLengthAt(bytes, at);
        const auto lead = static_cast<unsigned char>(bytes[at]);
        const size_t left = bytes.size() - at;
        // A lead byte whose character the end cut: alone, or with a digit trail short of four bytes.
        if (length == 1 && lead >= 0x81 && lead <= 0xFE &&
            (left == 1 || (left < 4 && bytes[at + 1] >= '0' && bytes[at + 1] <= '9')))
            return bytes.substr(0, at);
        at += length;
    }
    return bytes;
}

// How many of the bytes read as UTF-8 without a mark: all of them when they are well-formed UTF-8
// holding some non-ASCII character, 0 when they are not. With cutShort the bytes are the head of
// a longer file, and a sequence its end cuts short is left out. With certainOnly, bytes the reading
// rule leaves open are not UTF-8.
size_t Utf8ReadableLength(std::string_view bytes, bool cutShort, bool certainOnly)
{
    const std::string_view readable = cutShort ? WholeUtf8Characters(bytes) : bytes;
    const size_t usable = readable.size();
    if (certainOnly)
        return !IsAsciiBytes(readable) &&
                       ReadingOf(readable, cutShort ? ReadingSubject::TextHead : ReadingSubject::Text) ==
                           ByteReading::Utf8
                   ? usable
                   : 0;
    return ReadsAsUtf8(readable, cutShort) ? usable : 0;
}

}  // namespace

Text ReadTextDetectEncoding(const TextSource& source, int encoding, int* detected)
{
    std::optional<std::string> all = ReadSource(source);
    if (!all)
        return {};
    // zlib is always at hand, so gzip data are always decompressed; the file is never written.
    if (IsGzipData(*all)) {
        std::string inflated = GzipDecompress(*all);
        if (!inflated.empty())
            all = std::move(inflated);
    }
    size_t start = 0;
    int code = ChooseEncoding(*all, encoding, start);
    const std::string_view data = std::string_view(*all).substr(start);
    if (code == kEncodingDetect && ReadsAsUtf8(data))
        code = kEncodingUtf8;
    Text result;
    const std::string_view charset = EncodingCharsetName(code);
    if (!charset.empty() && !data.empty())
        result = TextUpToNul(ConvertCharset(data, charset, "GB18030"));
    if (result.empty()) {
        result = TextUpToNul(*all);
        code = kEncodingPlain;
    }
    if (detected)
        *detected = code;
    return result;
}

Text BomLabelUtf8Signed()
{
    return "UTF-8 签名"_t;
}

Text BomLabelUtf16Le()
{
    return Text("Unicode Le");
}

Text BomLabelUtf16Be()
{
    return Text("Unicode Be");
}

Text BomLabelUtf8()
{
    return Text("UTF-8");
}

Text ReadTextByBom(const Text& path, bool isFile, const Text& text, const BomReadOptions& options)
{
    std::string contents = isFile ? ReadWholeFile(path).value_or(std::string()) : text.bytes();
    const std::string_view all = contents;
    Text decoded;
    Text label;
    const bool cut = options.cutShort;
    if (StartsWithBytes(all, kUtf8Bom)) {
        decoded = Utf8BytesToText(cut ? WholeUtf8Characters(all.substr(3)) : all.substr(3));
        label = BomLabelUtf8Signed();
    } else if (StartsWithBytes(all, kUtf16LeBom)) {
        decoded = Utf16BytesToText(cut ? WholeUtf16Characters(all.substr(2), false) : all.substr(2));
        label = BomLabelUtf16Le();
    } else if (StartsWithBytes(all, kUtf16BeBom)) {
        decoded =
            DecodeBytesByCharset(cut ? WholeUtf16Characters(all.substr(2), true) : all.substr(2), "UTF-16BE");
        label = BomLabelUtf16Be();
    } else if (const size_t utf8 = isFile || options.fileBytes
                                       ? Utf8ReadableLength(all, options.cutShort, options.certainUtf8Only)
                                       : 0) {
        // Text that other tools write is UTF-8 without a mark, and GBK text is hardly ever
        // well-formed UTF-8.
        decoded = Utf8BytesToText(all.substr(0, utf8));
        label = BomLabelUtf8();
    } else {
        bool declaredUtf8 = false;
        if (CommaListContains(WebPageTypes(), ExtensionOf(path))) {
            auto file = std::make_unique<LineFile>(Text::FromBytes(contents));
            declaredUtf8 = FindTextInFile(file, Text("charset=utf-8"), 0, true) >= 0;
        }
        if (declaredUtf8) {
            decoded = Utf8BytesToText(cut ? WholeUtf8Characters(all) : all);
            label = BomLabelUtf8();
        } else {
            decoded = TextUpToNul(cut ? WholeGb18030Characters(all) : all);
        }
    }
    if (options.label)
        *options.label = label;
    if (options.memoryFile) {
        *options.memoryFile = std::make_unique<LineFile>(decoded);
        if (!options.wantText)
            return {};
    }
    // A window ends where a character does: the one its last byte falls in is kept whole.
    return options.maxBytes > 0 ? TextLeftBytes(decoded, options.maxBytes) : decoded;
}

Text WebPageTypes()
{
    std::lock_guard lock(webPageTypesMutex);
    return webPageTypes;
}

void SetWebPageTypes(const Text& types)
{
    std::lock_guard lock(webPageTypesMutex);
    webPageTypes = types;
}

Text ReadFileTextByBom(const Text& path, const std::string& fsPath, const BomReadOptions& options)
{
    BomReadOptions ofFile = options;
    ofFile.fileBytes = true;
    return ReadTextByBom(path, false, Text::FromBytes(config::ReadWholeFile(fsPath).value_or(std::string())),
                         ofFile);
}
