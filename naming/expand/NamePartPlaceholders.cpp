// The six name-part roots: the full path, the folder, the parent folder's name, the file name,
// the main name and the extension, optionally of a shortcut's target, optionally case-changed.

#include "core/text/CharLength.h"
#include "core/text/PathParts.h"
#include "core/text/TextSearch.h"
#include "naming/convert/TextConversions.h"
#include "naming/expand/PassOrder.h"
#include "platform/ShellLinkReader.h"

namespace {

// The target of the shortcut at path, or the empty text when it cannot be read as one.
Text ShortcutTarget(const std::string& fsPath)
{
    const auto link = platform::ReadShellLinkFile(fsPath);
    return link ? Text::FromUtf8(link->target) : Text();
}

// A target may come from either system, so both "\" and "/" separate its elements.
size_t LastSeparator(const Text& target)
{
    const std::string_view s = target.view();
    size_t found = Text::npos;
    ForEachChar(s, [&](size_t i, size_t) {
        if (s[i] == '\\' || s[i] == '/')
            found = i;
    });
    return found;
}

Text TargetPart(const Text& target, int subKind)
{
    const size_t separator = LastSeparator(target);
    const Text folder = separator == Text::npos ? Text() : target.substr(0, separator);
    const Text name = separator == Text::npos ? target : target.substr(separator + 1);
    Text mainName, extension;
    SplitNameAndExtension(name, mainName, extension, true);
    switch (subKind) {
        case name_part::kFullPath:
            return target;
        case name_part::kFolder:
            return folder;
        case name_part::kParentName: {
            const size_t up = LastSeparator(folder);
            return up == Text::npos ? folder : folder.substr(up + 1);
        }
        case name_part::kFileName:
            return name;
        case name_part::kMainName:
            return mainName;
        default:
            return extension;
    }
}

Text RowPart(const RowNameParts& parts, int subKind)
{
    switch (subKind) {
        case name_part::kFullPath:
            return parts.path;
        case name_part::kFolder:
            return parts.folder;
        case name_part::kParentName:
            return parts.parentName;
        case name_part::kFileName:
            return parts.fileName;
        case name_part::kMainName:
            return parts.mainName;
        default:
            return parts.extension;
    }
}

}  // namespace

std::optional<Text> EvaluateNamePart(ExpansionCall& call, const StoredDefinition&)
{
    const int64_t letterCase = ParameterNumber(call.items, 1);
    const bool followShortcut = ParameterIsTrue(call.items, 2);
    Text value;
    if (followShortcut && EqualsIgnoringCase(call.parts.extension.view(), "lnk"))
        value = TargetPart(ShortcutTarget(call.parts.fsPath), call.subKind);
    else
        value = RowPart(call.parts, call.subKind);
    if (letterCase > 0)
        value = ChangeLetterCase(value, letterCase == 1 ? LetterCase::Lower : LetterCase::Upper);
    return value;
}
