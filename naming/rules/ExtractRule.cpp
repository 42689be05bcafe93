// Column 提取: a piece of the item's text content becomes the new main name, optionally inside a
// recombination template ("?" stands for the piece) with placeholders.

#include "core/text/EncodedTextReaders.h"
#include "core/text/TextSearch.h"
#include "naming/expand/TextExtraction.h"
#include "naming/rules/ColumnRules.h"
#include "naming/rules/RuleRow.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool IsReadableFile(const std::string& fsPath)
{
    struct stat info {};
    if (::stat(fsPath.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return false;
    const int fd = ::open(fsPath.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

}  // namespace

RuleResult ApplyRule(RenameEngine& engine, const RuleItem& item, ExtractRenameSettings& settings)
{
    const RowPath& path = item.path;
    const Text& folder = item.folder;
    const Text& name = item.name;
    const RuleRow row = PrepareRuleRow(item);
    if (row.isFtp || !IsReadableFile(path.FsPath())) {
        return RuleResult::Problem(name, "无法读取文件内容，名称未改："_t + name);
    }
    TextOptions options;
    options.spaces = settings.spaces;
    options.letterCase = settings.letterCase;
    options.width = settings.width;
    options.script = settings.script;
    options.cutType = settings.recutMode;
    options.start = settings.recutPosition;
    options.count = settings.recutCount;
    Text t;
    using Mode = ExtractRenameSettings::Mode;
    switch (settings.mode) {
        case Mode::Markers:
            t = ExtractBetweenMarkers(ReadFileTextByBom(path.text, path.FsPath()), settings.headText,
                                      settings.tailText, settings.ignoreCase, options);
            break;
        case Mode::LineNumber:
            t = ExtractLineByNumber(ReadFileTextByBom(path.text, path.FsPath()), settings.lineNumber,
                                    settings.emptyTakesNext, settings.spacesAreEmpty, options);
            break;
        case Mode::Regex: {
            RegexExtraction regex;
            regex.pattern = settings.pattern;
            regex.ignoreCase = settings.ignoreCase;
            regex.multiline = settings.multiline;
            regex.global = settings.global;
            regex.matchIndex = settings.matchIndex;
            regex.subMatchIndex = settings.subMatchIndex;
            bool badPattern = false;
            t = ExtractRegexMatch(ReadFileTextByBom(path.text, path.FsPath(), {.maxBytes = kRegexTextLimit}),
                                  regex, options, &badPattern);
            if (badPattern) {
                return RuleResult::Problem(name, "正则表达式有误，名称未改："_t + settings.pattern);
            }
            break;
        }
        case Mode::Position:
            t = ExtractTextAtPosition(ReadFileTextByBom(path.text, path.FsPath()), settings.positionMode,
                                      settings.startPosition, settings.count, options);
            break;
    }
    if (!settings.templateText.empty())
        t = engine.ExpandPlaceholders(ReplaceText(settings.templateText, Text("?"), t), path,
                                      row.Known(folder));
    return JoinMainAndExtension(t, row.split.extension);
}
