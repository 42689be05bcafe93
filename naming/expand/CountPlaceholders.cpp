// Counts over the row's decoded text (字数, 行数, 空格数, 某符数), its size (大小) and its
// attribute word (属性值).

#include "core/text/CharCount.h"
#include "core/text/CharLength.h"
#include "core/text/Sizes.h"
#include "core/text/TextFileSearch.h"
#include "naming/expand/NumberForms.h"
#include "naming/expand/PlaceholderKinds.h"
#include "platform/FileAttributes.h"

#include <sys/stat.h>

#include <memory>

namespace {

Text WithoutSpaces(const Text& line)
{
    static const Text fullWidthSpace = "　"_t;
    const std::string& s = line.bytes();
    std::string out;
    for (size_t i = 0; i < s.size();) {
        if (s[i] == ' ') {
            ++i;
        } else if (s.compare(i, fullWidthSpace.size(), fullWidthSpace.bytes()) == 0) {
            i += fullWidthSpace.size();
        } else {
            const size_t length = CharLengthAt(s, i);
            out.append(s, i, length);
            i += length;
        }
    }
    return Text::FromBytes(std::move(out));
}

int64_t CountCharacters(const Text& text, bool withSpaces, bool withBreaks)
{
    if (withSpaces && withBreaks)
        return CountTextCharacters(text);
    LineFile file(text);
    int64_t count = 0;
    Text line;
    bool first = true;
    while (file.ReadLine(line)) {
        // A break counts two, as its CR and LF would; it is added before every line but the first.
        if (!first && withBreaks)
            count += 2;
        first = false;
        count += CountTextCharacters(withSpaces ? line : WithoutSpaces(line));
    }
    return count;
}

// The attribute word of the path, -1 when it cannot be read.
int64_t AttributeWord(const std::string& fsPath, bool isFtp)
{
    struct stat info {};
    if (isFtp || ::stat(fsPath.c_str(), &info) != 0)
        return -1;
    const size_t slash = fsPath.rfind('/');
    return platform::ReadFileAttributes(fsPath, info.st_mode,
                                        slash == std::string::npos ? fsPath : fsPath.substr(slash + 1));
}

// The names of the set bits in the order 只读, 隐藏, 系统, 目录, 存档 ("," when separator is empty).
Text DescribeAttributes(int64_t word, const Text& separator)
{
    static const Text names[] = {"只读"_t, "隐藏"_t, "系统"_t, "目录"_t, "存档"_t};
    static const int bits[] = {1, 2, 4, 16, 32};
    const Text join = separator.empty() ? Text(",") : separator;
    Text out;
    for (int i = 0; i < 5; ++i) {
        if (!(word & bits[i]))
            continue;
        if (!out.empty())
            out += join;
        out += names[i];
    }
    return out;
}

}  // namespace

std::optional<Text> EvaluateTextCount(ExpansionCall& call, const StoredDefinition&)
{
    const PlaceholderDefinition& p = call.items;
    const Text text = call.OpenOrReadFile(true);
    int64_t count = 0;
    if (call.kind == pass_kind::kCharacterCount) {
        count = CountCharacters(text, ParameterIsTrue(p, 2), ParameterIsTrue(p, 3));
    } else {
        auto file = std::make_unique<LineFile>(text);
        if (call.kind == pass_kind::kLineCount)
            count = CountTextInFile(file, Text("\r\n"));
        else if (call.kind == pass_kind::kSpaceCount)
            count = CountTextInFile(file, Text(" "));
        else
            count = CountTextInFile(file, DefinitionItem(p, 2), ParameterIsTrue(p, 3));
    }
    return CountForm(count, ParameterNumber(p, 1));
}

std::optional<Text> EvaluateFileSize(ExpansionCall& call, const StoredDefinition&)
{
    if (!call.pass.number) {
        // -1 only for a path that cannot be found; a folder has no size of its own, as in the list.
        struct stat info {};
        const bool found = !call.parts.isFtp && ::stat(call.parts.fsPath.c_str(), &info) == 0;
        call.pass.number = !found ? -1 : S_ISREG(info.st_mode) ? static_cast<int64_t>(info.st_size) : 0;
    }
    const int64_t size = *call.pass.number;
    switch (ParameterNumber(call.items, 1)) {
        case 1:
            return FormatSize(size);
        case 2:
            return GroupThousands(size);
        default:
            return Text::FromBytes(std::to_string(size));
    }
}

std::optional<Text> EvaluateAttributes(ExpansionCall& call, const StoredDefinition&)
{
    if (!call.pass.number)
        call.pass.number = AttributeWord(call.parts.fsPath, call.parts.isFtp);
    const int64_t word = *call.pass.number;
    if (ParameterIsTrue(call.items, 1))
        return DescribeAttributes(word, DefinitionItem(call.items, 2));
    return Text::FromBytes(std::to_string(word));
}
