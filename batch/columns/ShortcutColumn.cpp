#include "batch/columns/ShortcutColumn.h"

#include "batch/columns/FileOperationRun.h"
#include "batch/columns/ShortcutSettings.h"
#include "batch/run/FailureReason.h"
#include "core/regex/ScriptRegex.h"
#include "core/text/PathParts.h"
#include "core/text/TextSearch.h"
#include "naming/expand/PathTemplate.h"
#include "naming/rules/RenameEngine.h"
#include "platform/ShellLinkReader.h"
#include "platform/ShellLinkWriter.h"
#include "platform/rewrite/SafeRewrite.h"

namespace {

// The show commands of the three start styles (1 normal, 7 minimised without activating,
// 3 maximised), and their preview texts.
int ShowCommandOf(ShortcutWindowStyle style)
{
    switch (style) {
        case ShortcutWindowStyle::Normal:
            return 1;
        case ShortcutWindowStyle::Minimised:
            return 7;
        case ShortcutWindowStyle::Maximised:
            return 3;
    }
    return 1;  // a combo box showing nothing: normal
}

Text StyleText(ShortcutWindowStyle style)
{
    switch (style) {
        case ShortcutWindowStyle::Normal:
            return "0.常规"_t;
        case ShortcutWindowStyle::Minimised:
            return "1.最小化"_t;
        case ShortcutWindowStyle::Maximised:
            return "2.最大化"_t;
    }
    return "0.常规"_t;  // a combo box showing nothing: normal
}

class ShortcutOperation : public FileOperation {
public:
    ShortcutOperation(const ShortcutSettings& settings, RenameEngine& engine) : s_(settings), engine_(engine)
    {
        if (s_.targetMatch && s_.useRegex)
            regexOk_ = regex_.Create(*s_.targetMatch,
                                     {.ignoreCase = s_.ignoreCase, .multiline = true, .global = s_.global});
    }

    FileOperationTraits Traits() const override { return {.rewritesContent = true}; }

    RowResult Apply(BatchRun& run, FileOperationItem& item) override
    {
        const RowPath row(item.path, item.fsPath);
        const auto expand = [&](const Text& templateText) {
            return engine_.ExpandPlaceholders(templateText, row);
        };
        // Only a shortcut is read whole, and no read waits on a FIFO: an unrelated file (a video
        // among the rows) costs one small read, also in the automatic preview.
        std::string bytes;
        const int readError = platform::ReadShellLinkBytes(item.fsPath, bytes);
        std::optional<platform::ShellLinkData> link =
            bytes.empty() ? std::nullopt : platform::ParseShellLink(bytes);

        Text target = link ? Text::FromUtf8(link->target) : Text();
        if (s_.targetMatch) {
            const Text replacement = expand(s_.targetReplace);
            if (s_.useRegex)
                target = regexOk_ ? regex_.Replace(target, replacement) : target;
            else
                target = ReplaceText(target, *s_.targetMatch, replacement,
                                     s_.targetCount < 1 ? 0 : s_.targetCount, false);
        }
        const std::optional<Text> arguments =
            s_.arguments ? std::optional(expand(*s_.arguments)) : std::nullopt;
        const std::optional<Text> icon =
            s_.iconFile ? std::optional(expand(*s_.iconFile) + Text(",") + s_.iconIndex) : std::nullopt;
        const std::optional<Text> description =
            s_.description ? std::optional(expand(*s_.description)) : std::nullopt;

        if (run.preview) {
            Text shown = item.targetPath;
            if (s_.targetMatch)
                shown += "<目标路径："_t + target + Text(">");
            if (arguments)
                shown += "<运行参数："_t + *arguments + Text(">");
            if (s_.windowStyle)
                shown += (shown.empty() ? Text() : Text("|")) + "启动风格："_t + StyleText(*s_.windowStyle);
            if (icon)
                shown += "<图标地址："_t + *icon + Text(">");
            if (description)
                shown += "<描述信息："_t + *description + Text(">");
            return RowResult::Shown(std::move(shown));
        }
        if (readError)
            return RowResult::Failed(FailureReasonOf(readError));
        if (!link)
            return RowResult::Failed("不是快捷方式文件"_t);
        if (s_.targetMatch && s_.useRegex && !regexOk_)
            return RowResult::Failed("正则表达式有误"_t);
        platform::ShellLinkFields fields;
        fields.target = target.ToUtf8();
        // A target beside the shortcut named after it (its folder, its name) is the real file,
        // whose attributes the header carries, also when the names are GBK.
        fields.targetFsPath = ExistingPathBytesBesideRow(target, row);
        fields.description = description ? std::optional(description->ToUtf8()) : link->description;
        fields.arguments = arguments ? std::optional(arguments->ToUtf8()) : link->arguments;
        fields.workingDirectory = link->workingDirectory;
        if (icon)
            fields.iconLocation = icon->ToUtf8();
        else if (link->iconLocation)
            fields.iconLocation = *link->iconLocation + "," + std::to_string(link->iconIndex);
        fields.hotKeyCode = link->hotKey;
        fields.windowStyle =
            s_.windowStyle ? ShowCommandOf(*s_.windowStyle) : static_cast<int>(link->showCommand);
        // The target's path relative to the shortcut is text, like the target: taken from the
        // folder as the list shows it, not from its bytes.
        const std::optional<std::string> written =
            platform::BuildShellLink(fields, PathFolderPart(item.path, true).ToUtf8());
        if (!written)
            return RowResult::Failed("无法生成快捷方式"_t);
        if (*written == bytes)
            return RowResult::LeftAlone();
        ItemIdentity before;
        const auto timesBefore = ReadTimesBefore(item.fsPath, &before);
        SafeRewrite rewrite(item.fsPath);
        if (!(rewrite.ok() && rewrite.Append(*written) && rewrite.Commit()))
            return RowResult::Failed(RewriteFailureReason(rewrite));
        if (!item.transferred)
            run.undo.Add(
                ShortcutUndoEntry{item.path, std::move(bytes), item.fsPath, timesBefore, {}, before});
        return {};
    }

private:
    ShortcutSettings s_;
    RenameEngine& engine_;
    ScriptRegex regex_;
    bool regexOk_ = false;
};

}  // namespace

bool RunShortcutColumn(BatchRun& run)
{
    const auto* settings = std::get_if<ShortcutSettings>(&run.request.settings);
    if (!settings)
        return false;
    ShortcutOperation operation(*settings, run.services.Engine());
    return RunFileOperation(run, operation);
}
