#include "browser/list/LinkTargets.h"

#include "core/files/TypedPathBytes.h"
#include "core/text/EncodedTextReaders.h"
#include "core/text/TextMarkers.h"
#include "platform/ShellLinkReader.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>

namespace {

std::string Lower(std::string_view text)
{
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

std::string_view Trimmed(std::string_view text)
{
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    return text;
}

// A shortcut file is a few hundred bytes; anything much larger is not one.
constexpr std::streamsize kMaxIniBytes = 1 << 20;

}  // namespace

Text UrlShortcutTarget(const std::string& fsPath)
{
    std::ifstream file(fsPath, std::ios::binary);
    if (!file)
        return {};
    std::string bytes(static_cast<size_t>(kMaxIniBytes), '\0');
    file.read(bytes.data(), kMaxIniBytes);
    bytes.resize(static_cast<size_t>(file.gcount()));
    return UrlShortcutAddress(bytes);
}

Text UrlShortcutAddress(std::string_view bytes)
{
    std::istringstream lines{std::string(bytes)};
    std::string line;
    bool inSection = false;
    while (std::getline(lines, line)) {
        const std::string_view trimmed = Trimmed(line);
        if (trimmed.starts_with('[')) {
            const auto close = trimmed.find(']');
            inSection = close != std::string_view::npos &&
                        Lower(Trimmed(trimmed.substr(1, close - 1))) == "internetshortcut";
            continue;
        }
        const auto equals = trimmed.find('=');
        if (inSection && equals != std::string_view::npos &&
            Lower(Trimmed(trimmed.substr(0, equals))) == "url")
            return Text::FromBytes(std::string(Trimmed(trimmed.substr(equals + 1))));
    }
    return {};
}

Text LnkTargetPath(const std::string& fsPath)
{
    std::string path = fsPath;
    if (Lower(path.size() >= 4 ? std::string_view(path).substr(path.size() - 4) : path) != ".lnk")
        path += ".lnk";
    const auto link = platform::ReadShellLinkFile(path);
    return link ? Text::FromUtf8(link->target) : Text();
}

std::string LnkTargetFsPath(const std::string& fsPath)
{
    const Text target = LnkTargetPath(fsPath);
    return target.empty() ? std::string() : TypedPathBytes(target);
}

Text HtmlFileTitle(const std::string& fsPath)
{
    std::ifstream file(fsPath, std::ios::binary);
    if (!file)
        return {};
    std::ostringstream bytes;
    bytes << file.rdbuf();
    const std::string content = bytes.str();
    if (content.empty())
        return {};
    const Text page = ReadTextDetectEncoding(TextSource{Text(), content, Text()});
    int64_t position = 0;
    return TextBetweenWithPosition(page, Text("<title>"), Text("</title>"), position);
}
