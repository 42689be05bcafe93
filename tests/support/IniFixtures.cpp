#include "support/IniFixtures.h"

#include "core/text/Text.h"
#include "support/TempDir.h"

#include <algorithm>
#include <cstdlib>

namespace {

const std::string kIniLineBreak = "\r\n";

std::vector<std::string> IniLines(const std::string& text)
{
    std::vector<std::string> lines;
    for (size_t start = 0;;) {
        const size_t end = text.find(kIniLineBreak, start);
        lines.push_back(text.substr(start, end - start));
        if (end == std::string::npos)
            return lines;
        start = end + kIniLineBreak.size();
    }
}

}  // namespace

std::string IniFixtureBytes(const std::filesystem::path& fixture, const std::string& saved)
{
    if (std::getenv("ZB_REMAKE_INI_FIXTURE")) {
        std::filesystem::create_directories(fixture.parent_path());
        WriteFileBytes(fixture, saved);
    }
    return ReadFileBytes(fixture);
}

std::string ReplaceEveryText(std::string text, const std::string& from, const std::string& to)
{
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

std::string IniWithDirToken(const std::filesystem::path& ini, const std::filesystem::path& dir)
{
    return ReplaceEveryText(ReadFileBytes(ini), dir.string(), kIniDirToken);
}

void WriteIniFromFixture(const std::filesystem::path& ini, const std::string& fixture,
                         const std::filesystem::path& dir)
{
    WriteFileBytes(ini, ReplaceEveryText(fixture, kIniDirToken, dir.string()));
}

std::string IniSections(const std::string& ini, const std::vector<std::string>& utf8Names)
{
    std::vector<std::string> headers;
    for (const std::string& name : utf8Names)
        headers.push_back("[" + Text::FromUtf8(name).bytes() + "]");
    std::string kept;
    bool keeping = false;
    for (const std::string& line : IniLines(ini)) {
        if (line.starts_with("["))
            keeping = std::find(headers.begin(), headers.end(), line) != headers.end();
        if (!keeping)
            continue;
        if (!kept.empty())
            kept += kIniLineBreak;
        kept += line;
    }
    return kept;
}

std::string FirstIniDifference(const std::string& saved, const std::string& fixture)
{
    const std::vector<std::string> a = IniLines(saved), b = IniLines(fixture);
    for (size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
        const std::string left = i < a.size() ? Text::FromBytes(a[i]).ToUtf8() : "<end>";
        const std::string right = i < b.size() ? Text::FromBytes(b[i]).ToUtf8() : "<end>";
        if (left != right)
            return "line " + std::to_string(i + 1) + ": saved \"" + left + "\", fixture \"" + right + "\"";
    }
    return "the same lines";
}
