#include "AsfBuilder.h"

#include "tags/asf/AsfObjects.h"

#include <QString>

using namespace tags::asf;

namespace asftest {

namespace {

const std::string_view kStreamPropertiesGuid{
    "\x91\x07\xDC\xB7\xB7\xA9\xCF\x11\x8E\xE6\x00\xC0\x0C\x20\x53\x65", 16};
const std::string_view kDataGuid{"\x36\x26\xB2\x75\x8E\x66\xCF\x11\xA6\xD9\x00\xAA\x00\x62\xCE\x6C", 16};

std::uint64_t LeAt(const std::string& s, std::size_t at, int width)
{
    std::uint64_t v = 0;
    for (int i = width - 1; i >= 0; --i)
        v = (v << 8) | static_cast<unsigned char>(s[at + static_cast<std::size_t>(i)]);
    return v;
}

}  // namespace

std::string Le(std::uint64_t value, int width)
{
    std::string out;
    for (int i = 0; i < width; ++i)
        out += static_cast<char>((value >> (8 * i)) & 0xFF);
    return out;
}

std::string Utf16(const std::string& utf8)
{
    const QString s = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
    std::string out;
    for (QChar c : s)
        out += Le(c.unicode(), 2);
    return out + std::string(2, '\0');
}

std::string Object(std::string_view guid, const std::string& body)
{
    return std::string(guid) + Le(24 + body.size(), 8) + body;
}

std::string ContentDescription(const std::vector<std::string>& utf8Strings)
{
    std::string lengths, block;
    for (std::size_t i = 0; i < 5; ++i) {
        const std::string s = i < utf8Strings.size() && !utf8Strings[i].empty() ? Utf16(utf8Strings[i]) : "";
        lengths += Le(s.size(), 2);
        block += s;
    }
    return Object(contentDescriptionGuid, lengths + block);
}

std::string Descriptor(const std::string& name, std::uint16_t type, const std::string& value)
{
    const std::string n = Utf16(name);
    return Le(n.size(), 2) + n + Le(type, 2) + Le(value.size(), 2) + value;
}

std::string UnicodeDescriptor(const std::string& name, const std::string& utf8)
{
    return Descriptor(name, 0, Utf16(utf8));
}

std::string ExtendedContent(const std::vector<std::string>& descriptors)
{
    std::string body = Le(descriptors.size(), 2);
    for (const auto& d : descriptors)
        body += d;
    return Object(extendedContentDescriptionGuid, body);
}

std::string PictureValue(const std::string& data, const std::string& mime, char type)
{
    return std::string(1, type) + Le(data.size(), 4) + Utf16(mime) + std::string(2, '\0') + data;
}

std::string CodecList(const std::string& name, const std::string& description)
{
    const std::string n = Utf16(name), d = Utf16(description);
    return Object(codecListGuid, std::string(16, 'r') + Le(1, 4) + Le(2, 2) + Le(n.size() / 2, 2) + n +
                                     Le(d.size() / 2, 2) + d + Le(0, 2));
}

std::string FileProperties(std::uint64_t playDuration, std::uint64_t preroll, std::uint32_t flags,
                           std::uint64_t fileSize)
{
    return Object(filePropertiesGuid, std::string(16, 'i') + Le(fileSize, 8) + Le(0, 8) + Le(1, 8) +
                                          Le(playDuration, 8) + Le(playDuration, 8) + Le(preroll, 8) +
                                          Le(flags, 4) + Le(3200, 4) + Le(3200, 4) + Le(64000, 4));
}

std::string OtherObject(const std::string& body)
{
    return Object(kStreamPropertiesGuid, body);
}

const std::string& DataObject()
{
    static const std::string data = Object(
        kDataGuid, std::string(16, 'f') + Le(1, 8) + "\x01\x01" + std::string(300, '\x5A') + "end of media");
    return data;
}

std::string File(const std::vector<std::string>& objects, int announcedCount)
{
    std::string children;
    for (const auto& o : objects)
        children += o;
    const std::uint32_t count = announcedCount < 0 ? static_cast<std::uint32_t>(objects.size())
                                                   : static_cast<std::uint32_t>(announcedCount);
    return std::string(asfHeaderGuid) + Le(30 + children.size(), 8) + Le(count, 4) + "\x01\x02" + children +
           DataObject();
}

ParsedHeader ParseHeader(const std::string& file)
{
    ParsedHeader parsed;
    if (file.size() < 30 || file.compare(0, 16, asfHeaderGuid) != 0)
        return parsed;
    const std::uint64_t size = LeAt(file, 16, 8);
    const std::uint64_t count = LeAt(file, 24, 4);
    std::size_t at = 30;
    while (at + 24 <= size && size <= file.size()) {
        const std::uint64_t objectSize = LeAt(file, at + 16, 8);
        if (objectSize < 24 || at + objectSize > size)
            return parsed;
        parsed.objects.emplace_back(file.substr(at, 16), file.substr(at, objectSize));
        at += objectSize;
    }
    parsed.after = file.substr(std::min<std::size_t>(size, file.size()));
    parsed.consistent = at == size && count == parsed.objects.size();
    return parsed;
}

std::vector<std::pair<std::string, std::string>> Descriptors(const std::string& file)
{
    std::vector<std::pair<std::string, std::string>> out;
    for (const auto& [guid, object] : ParseHeader(file).objects) {
        if (guid != extendedContentDescriptionGuid)
            continue;
        const std::uint64_t count = LeAt(object, 24, 2);
        std::size_t at = 26;
        for (std::uint64_t i = 0; i < count && at + 2 <= object.size(); ++i) {
            const std::size_t start = at;
            const std::size_t nameLength = LeAt(object, at, 2);
            const QString name = QString::fromUtf16(reinterpret_cast<const char16_t*>(object.data() + at + 2),
                                                    static_cast<qsizetype>(nameLength / 2 - 1));
            at += 2 + nameLength + 2;
            at += 2 + LeAt(object, at, 2);
            out.emplace_back(name.toStdString(), object.substr(start, at - start));
        }
        break;
    }
    return out;
}

}  // namespace asftest
