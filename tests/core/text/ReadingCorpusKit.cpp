#include "ReadingCorpusKit.h"

#include "core/text/Text.h"
#include "support/TempDir.h"

std::vector<std::string> CorpusTexts(const std::filesystem::path& file)
{
    const std::string all = ReadFileBytes(file);
    std::vector<std::string> texts;
    for (std::size_t start = 0; start <= all.size();) {
        const std::size_t end = all.find('\x1e', start);
        texts.push_back(all.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return texts;
}

std::string GbkOf(const std::string& utf8)
{
    return Text::FromUtf8(utf8).bytes();
}

bool FitsGbk(const std::string& gb18030)
{
    for (std::size_t i = 0; i + 1 < gb18030.size(); ++i) {
        const auto lead = static_cast<unsigned char>(gb18030[i]);
        if (lead < 0x81)
            continue;
        const auto next = static_cast<unsigned char>(gb18030[i + 1]);
        if (next >= 0x30 && next <= 0x39)
            return false;
        ++i;
    }
    return true;
}

std::string TextHead(const std::string& bytes, std::size_t size, bool utf8)
{
    std::size_t end = 0;
    while (end < bytes.size()) {
        const auto lead = static_cast<unsigned char>(bytes[end]);
        std::size_t length = 1;
        if (utf8)
            length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        else if (lead >= 0x81)
            length = end + 1 < bytes.size() && static_cast<unsigned char>(bytes[end + 1]) <= 0x39 ? 4 : 2;
        if (end + length > size)
            break;
        end += length;
    }
    return bytes.substr(0, end);
}

std::vector<std::string> LineStarts(const std::string& text)
{
    std::vector<std::string> starts{text};
    for (std::size_t end = text.find('\n'); end != std::string::npos && end + 1 < text.size();
         end = text.find('\n', end + 1))
        starts.push_back(text.substr(end + 1));
    return starts;
}

bool IsAsciiText(const std::string& bytes)
{
    for (const char c : bytes)
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    return true;
}

double Percent(int part, int whole)
{
    return whole == 0 ? 0.0 : 100.0 * part / whole;
}

bool IsOneLetterName(const std::string& name)
{
    int leads = 0, twoByteLeads = 0;
    for (const char byte : name) {
        const auto c = static_cast<unsigned char>(byte);
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))
            return false;
        leads += c >= 0xC0;
        twoByteLeads += c >= 0xC0 && c < 0xE0;
    }
    return leads == 1 && twoByteLeads == 1;
}
