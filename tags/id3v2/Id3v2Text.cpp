#include "tags/id3v2/Id3v2Text.h"

#include "core/text/Utf16Text.h"
#include "tags/io/TagText.h"

#include <vector>

namespace tags::id3v2 {

namespace {

bool IsWide(int encoding)
{
    return encoding == 1 || encoding == 2;
}

// Takes the next string of the given encoding off `rest`, with its terminator.
std::string_view NextString(std::string_view& rest, int encoding)
{
    std::size_t end = rest.size(), next = rest.size();
    if (IsWide(encoding)) {
        for (std::size_t i = 0; i + 1 < rest.size(); i += 2)
            if (rest[i] == '\0' && rest[i + 1] == '\0') {
                end = i;
                next = i + 2;
                break;
            }
    } else if (std::size_t zero = rest.find('\0'); zero != std::string_view::npos) {
        end = zero;
        next = zero + 1;
    }
    std::string_view out = rest.substr(0, end);
    rest.remove_prefix(next);
    return out;
}

// One string of a frame. In encoding 1 a string without its own byte-order mark follows the
// order of an earlier mark in the same frame; with none at all it cannot be read.
class StringDecoder {
public:
    explicit StringDecoder(int encoding) : encoding_(encoding), bigEndian_(encoding == 2) {}

    Text Decode(std::string_view bytes)
    {
        switch (encoding_) {
            case 0:
                return DecodeSingleByteText(bytes);
            case 3:
                return DecodeUtf8(bytes);
            default:
                break;
        }
        if (bytes.size() >= 2) {
            const auto b0 = static_cast<unsigned char>(bytes[0]), b1 = static_cast<unsigned char>(bytes[1]);
            if ((b0 == 0xFF && b1 == 0xFE) || (b0 == 0xFE && b1 == 0xFF)) {
                bigEndian_ = b0 == 0xFE;
                orderKnown_ = true;
                bytes.remove_prefix(2);
            }
        }
        if (encoding_ == 1 && !orderKnown_)
            return Text();
        return DecodeUtf16(bytes, bigEndian_);
    }

private:
    int encoding_;
    bool bigEndian_;
    bool orderKnown_ = false;
};

std::string EncodeString(const Text& text, int encoding)
{
    if (encoding == 0)
        return text.bytes();
    return std::string("\xFF\xFE", 2) + TextToUtf16Bytes(text, true);
}

std::string Terminator(int encoding)
{
    return encoding == 0 ? std::string(1, '\0') : std::string(2, '\0');
}

// Addresses are ISO-8859-1 in the frame: other characters travel percent-encoded as UTF-8.
std::string AddressBytes(const Text& url)
{
    if (IsAsciiOnly(url.view()))
        return url.bytes();
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : url.ToUtf8()) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

// Re-encodes `count` strings from `rest` (all of them when count is -1) as UTF-16 with marks.
std::string ReencodeStrings(std::string_view& rest, int encoding, int count)
{
    StringDecoder decoder(encoding);
    std::string out;
    for (int i = 0; count < 0 ? !rest.empty() : i < count; ++i) {
        out += EncodeString(decoder.Decode(NextString(rest, encoding)), 1);
        if (count >= 0 || !rest.empty())
            out += Terminator(1);
    }
    return out;
}

}  // namespace

TextFrameKind KindOfTextFrame(std::string_view id)
{
    if (id == "COMM" || id == "USLT")
        return TextFrameKind::WithLanguage;
    if (id == "WXXX")
        return TextFrameKind::UserUrl;
    return TextFrameKind::Plain;
}

Text DecodeTextPayload(std::string_view payload, TextFrameKind kind)
{
    if (payload.empty() || static_cast<unsigned char>(payload[0]) > 3)
        return Text();
    const int encoding = payload[0];
    std::string_view rest = payload.substr(1);
    StringDecoder decoder(encoding);
    switch (kind) {
        case TextFrameKind::WithLanguage:
            if (rest.size() < 3)
                return Text();
            rest.remove_prefix(3);
            decoder.Decode(NextString(rest, encoding));  // the description; its mark may set the order
            return decoder.Decode(NextString(rest, encoding));
        case TextFrameKind::UserUrl:
            NextString(rest, encoding);
            return DecodeSingleByteText(NextString(rest, 0));
        case TextFrameKind::Plain:
            break;
    }
    Text joined;
    while (!rest.empty()) {
        const Text piece = decoder.Decode(NextString(rest, encoding));
        if (piece.empty())
            continue;
        if (!joined.empty())
            joined += '/';
        joined += piece;
    }
    return joined;
}

std::optional<Text> DescriptionOf(std::string_view payload, TextFrameKind kind)
{
    if (payload.empty() || static_cast<unsigned char>(payload[0]) > 3)
        return std::nullopt;
    const int encoding = payload[0];
    std::string_view rest = payload.substr(1);
    if (kind == TextFrameKind::WithLanguage) {
        if (rest.size() < 3)
            return std::nullopt;
        rest.remove_prefix(3);
    }
    return StringDecoder(encoding).Decode(NextString(rest, encoding));
}

std::string EncodeTextPayload(const Text& text, TextFrameKind kind)
{
    const bool ascii = IsAsciiOnly(text.view());
    if (kind == TextFrameKind::UserUrl)
        return std::string(2, '\0') + AddressBytes(text);  // encoding 0, empty description
    const int encoding = ascii ? 0 : 1;
    std::string out(1, static_cast<char>(encoding));
    if (kind == TextFrameKind::WithLanguage) {
        out += ascii ? "eng" : "chi";
        out += EncodeString(Text(), encoding) + Terminator(encoding);
    }
    return out + EncodeString(text, encoding);
}

std::string ReencodeForV23(std::string_view id, std::string_view payload)
{
    if (payload.empty() || (payload[0] != 2 && payload[0] != 3))
        return std::string(payload);
    const int encoding = payload[0];
    std::string_view rest = payload.substr(1);
    std::string out(1, '\1');
    if (id == "COMM" || id == "USLT") {
        if (rest.size() < 3)
            return std::string(payload);
        out += rest.substr(0, 3);
        rest.remove_prefix(3);
        out += ReencodeStrings(rest, encoding, 1);
        return out + ReencodeStrings(rest, encoding, -1);
    }
    if (id == "WXXX") {
        out += ReencodeStrings(rest, encoding, 1);
        return out + std::string(rest);
    }
    if (id == "APIC") {
        const std::size_t mimeEnd = rest.find('\0');
        if (mimeEnd == std::string_view::npos || mimeEnd + 2 > rest.size())
            return std::string(payload);
        out += rest.substr(0, mimeEnd + 2);  // MIME type, its end and the picture type
        rest.remove_prefix(mimeEnd + 2);
        out += ReencodeStrings(rest, encoding, 1);
        return out + std::string(rest);
    }
    if (id.starts_with("T"))
        return out + ReencodeStrings(rest, encoding, -1);
    return std::string(payload);
}

}  // namespace tags::id3v2
