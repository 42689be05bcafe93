#pragma once
// Running an outside tool of the comparison tests on a file of UTF-8 lines.
#include "core/text/Text.h"
#include "support/TempDir.h"

#include <QString>

#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

inline bool ToolExists(const std::string& path)
{
    return ::access(path.c_str(), X_OK) == 0;
}

// The command's output lines for the input lines (one line out per line in).
inline std::vector<std::string> RunOnLines(const TempDir& dir, const std::string& command,
                                           const std::vector<std::string>& lines)
{
    std::string input;
    for (const std::string& line : lines)
        input += line + "\n";
    WriteFileBytes(dir / "in.txt", input);
    const std::string full =
        command + " < '" + (dir / "in.txt").string() + "' > '" + (dir / "out.txt").string() + "'";
    if (std::system(full.c_str()) != 0)
        return {};
    std::vector<std::string> out;
    const std::string text = ReadFileBytes(dir / "out.txt");
    size_t start = 0;
    for (size_t end = text.find('\n'); end != std::string::npos; end = text.find('\n', start)) {
        out.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return out;
}

// Every double-byte GBK character outside the private use areas, as UTF-8, in code order.
inline std::vector<std::string> GbkCharactersUtf8()
{
    std::vector<std::string> out;
    for (int lead = 0x81; lead <= 0xFE; ++lead) {
        for (int trail = 0x40; trail <= 0xFE; ++trail) {
            if (trail == 0x7F)
                continue;
            const std::string bytes{static_cast<char>(lead), static_cast<char>(trail)};
            const QString s = Text::FromBytes(bytes).toQString();
            if (s.size() != 1 || s[0].unicode() == 0xFFFD ||
                (s[0].unicode() >= 0xE000 && s[0].unicode() <= 0xF8FF))
                continue;
            out.push_back(s.toStdString());
        }
    }
    return out;
}
