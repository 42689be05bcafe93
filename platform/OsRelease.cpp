#include "platform/OsRelease.h"

#include <fstream>
#include <map>

namespace platform {

namespace {

// A value as the file format writes it: optionally in single or double quotes, with backslash
// escapes inside double quotes.
std::string Unquote(const std::string& raw)
{
    if (raw.size() >= 2 && raw.front() == '\'' && raw.back() == '\'')
        return raw.substr(1, raw.size() - 2);
    if (raw.size() < 2 || raw.front() != '"' || raw.back() != '"')
        return raw;
    std::string value;
    for (std::size_t i = 1; i + 1 < raw.size(); ++i) {
        if (raw[i] == '\\' && i + 2 < raw.size())
            ++i;
        value += raw[i];
    }
    return value;
}

std::map<std::string, std::string> ReadAssignments(const std::string& path)
{
    std::map<std::string, std::string> values;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const auto eq = line.find('=');
        if (line.empty() || line[0] == '#' || eq == std::string::npos)
            continue;
        values[line.substr(0, eq)] = Unquote(line.substr(eq + 1));
    }
    return values;
}

// The leading decimal number of text from `pos`, 0 when there is none; pos moves past it.
int LeadingNumber(const std::string& text, std::size_t& pos)
{
    int n = 0;
    while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9' && n < 100000000)
        n = n * 10 + (text[pos++] - '0');
    return n;
}

}  // namespace

std::string OsVersionTextFromFile(const std::string& path, int& major, int& minor)
{
    const std::map<std::string, std::string> values = ReadAssignments(path);
    auto value = [&](const char* key) {
        const auto it = values.find(key);
        return it == values.end() ? std::string() : it->second;
    };
    std::string name = value("PRETTY_NAME");
    if (name.empty()) {
        name = value("NAME");
        const std::string version = value("VERSION");
        if (!name.empty() && !version.empty())
            name.append(" ").append(version);
    }
    if (name.empty())
        return {};
    const std::string versionId = value("VERSION_ID");
    std::size_t pos = 0;
    major = LeadingNumber(versionId, pos);
    minor = 0;
    if (pos < versionId.size() && versionId[pos] == '.') {
        ++pos;
        minor = LeadingNumber(versionId, pos);
    }
    return name;
}

std::string OsVersionText(int& major, int& minor)
{
    for (const char* path : {"/etc/os-release", "/usr/lib/os-release"}) {
        std::string name = OsVersionTextFromFile(path, major, minor);
        if (!name.empty())
            return name;
    }
    return {};
}

}  // namespace platform
