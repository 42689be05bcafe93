#include "batch/columns/ClassifyColumn.h"

#include "batch/columns/ClassifySettings.h"
#include "batch/columns/FileOperationRun.h"
#include "batch/fileops/MoveOrCopy.h"
#include "batch/run/FailureReason.h"
#include "batch/run/PathText.h"
#include "naming/expand/PathTemplate.h"
#include "naming/rules/RenameEngine.h"
#include "platform/FileOps.h"
#include "platform/FsPath.h"
#include "platform/ShellLinkWriter.h"
#include "platform/rewrite/SafeRewrite.h"

#include <cerrno>
#include <filesystem>

namespace {

using Mode = ClassifySettings::Mode;

class ClassifyOperation : public FileOperation {
public:
    ClassifyOperation(const ClassifySettings& settings, RenameEngine& engine) : s_(settings), engine_(engine)
    {
    }

    FileOperationTraits Traits() const override { return {.copyMode = s_.mode != Mode::Move}; }

    RowResult Apply(BatchRun& run, FileOperationItem& item) override
    {
        const std::optional<Text> expanded =
            engine_.ExpandPathTemplate(s_.folderTemplate, RowPath(item.path, item.fsPath));
        if (!expanded) {
            if (run.preview)
                return RowResult::Shown("×（"_t + DotElementReason() + "）"_t);
            return RowResult::Failed(DotElementReason());
        }
        // The template's separators are "/" already; "~" is the home folder, as in every column.
        const Text folder = WithoutTrailingSlash(ExpandTypedHome(*expanded));
        const std::string fsName = SplitFsPath(item.fsPath).second;
        Text shown = folder;
        // The row's own folder keeps its real bytes, and an existing folder the user typed is that
        // folder: a folder named in GBK gets the output itself, not a UTF-8 look-alike beside it.
        std::string destination = ResolvedPathBytes(folder, RowPath(item.path, item.fsPath), run.typedPaths);
        if (s_.mode != Mode::FolderOnly) {
            const char* suffix = s_.mode == Mode::LnkShortcut   ? ".lnk"
                                 : s_.mode >= Mode::BatShortcut ? ".bat"
                                                                : "";
            shown = folder + Text("/") + item.name + Text::FromBytes(suffix);
            destination = JoinFsPath(destination, fsName + suffix);
        }
        if (run.preview)
            return RowResult::Shown(shown);
        if (!folder.startsWith(Text("/")))
            return RowResult::Failed("目标文件夹不是绝对路径"_t);
        switch (s_.mode) {
            case Mode::Move:
            case Mode::Copy:
                return Transfer(run, item, destination);
            case Mode::FolderOnly:
                return MakeFolder(run, destination);
            case Mode::LnkShortcut:
            case Mode::BatShortcut:
            case Mode::BatRelative:
                break;
        }
        return WriteLauncher(run, item, destination);
    }

private:
    RowResult Transfer(BatchRun& run, FileOperationItem& item, const std::string& destination)
    {
        TransferOutcome outcome =
            MoveOrCopyItem(item.fsPath, destination, s_.mode == Mode::Move, item.isFolder,
                           &run.undo.createdFolders, &run.services.Duplicates());
        return Finish(run, item, std::move(outcome), true);
    }

    // Only folders that did not exist are made and recorded; an existing one is left as it is.
    RowResult MakeFolder(BatchRun& run, const std::string& folder)
    {
        if (platform::KindOfItem(folder) == platform::ItemKind::Folder)
            return RowResult::LeftAlone();
        std::vector<std::string> made;
        RowResult result;
        if (const int error = MakeMissingFolders(folder, &made)) {
            result = RowResult::Failed(FailureReasonOf(error));
        } else if (const int error = platform::MakeFolder(folder)) {
            result = RowResult::Failed(FailureReasonOf(error));
        } else {
            run.undo.Add(PathChangeEntry{std::string(), folder});
        }
        run.undo.createdFolders.insert(run.undo.createdFolders.end(), made.begin(), made.end());
        return result;
    }

    // The shortcut or launcher is written under a hidden name beside its place and moved there,
    // so that an item already there is replaced only through the duplicate prompt.
    RowResult WriteLauncher(BatchRun& run, FileOperationItem& item, const std::string& destination)
    {
        std::string bytes;
        const auto [folder, name] = SplitFsPath(destination);
        if (s_.mode == Mode::LnkShortcut) {
            platform::ShellLinkFields fields;
            fields.target = item.fsPath;
            fields.description = SplitFsPath(item.fsPath).second;
            std::optional<std::string> link = platform::BuildShellLink(fields, folder);
            if (!link)
                return RowResult::Failed("无法生成快捷方式"_t);
            bytes = std::move(*link);
        } else {
            const std::string target = s_.mode == Mode::BatRelative
                                           ? std::filesystem::path(item.fsPath)
                                                 .lexically_relative(std::filesystem::path(folder))
                                                 .string()
                                           : item.fsPath;
            // A name that is not valid UTF-8 has no exact text to write.
            const std::optional<Text> exact = Text::TryFromUtf8(target);
            const std::optional<Text> text = exact ? BatchLauncherText(*exact) : std::nullopt;
            if (!text)
                return RowResult::Failed("路径含有引号或换行，不能写入批处理"_t);
            bytes = text->bytes();
        }
        std::vector<std::string> made;
        if (const int error = MakeMissingFolders(destination, &made))
            return RowResult::Failed(FailureReasonOf(error));
        run.undo.createdFolders.insert(run.undo.createdFolders.end(), made.begin(), made.end());
        const std::string staged = JoinFsPath(folder, ".zb-new-" + name);
        if (const int error = platform::WriteNewFile(staged, bytes))
            return RowResult::Failed(FailureReasonOf(error));
        TransferOutcome outcome =
            MoveOrCopyItem(staged, destination, true, false, nullptr, &run.services.Duplicates());
        if (platform::ItemExists(staged))
            platform::RemoveItemTree(staged);  // skipped, refused or failed
        for (PathChangeEntry& change : outcome.changes)
            change.oldPath.clear();  // a new item: undo removes it
        return Finish(run, item, std::move(outcome), false);
    }

    RowResult Finish(BatchRun& run, FileOperationItem& item, TransferOutcome outcome, bool movesTheItem)
    {
        for (PathChangeEntry& change : outcome.changes)
            run.undo.Add(std::move(change));
        switch (outcome.status) {
            case TransferStatus::Done:
                run.list.SetRowFsPath(item.row, outcome.finalPath);
                if (s_.mode == Mode::Move && item.isFolder)
                    run.movedFolders.Record(item.fsPath, outcome.finalPath);
                if (movesTheItem)
                    item.fsPath = outcome.finalPath;
                return {};
            case TransferStatus::NothingToDo:
            case TransferStatus::Skipped:
                return RowResult::LeftAlone();
            case TransferStatus::Stopped:
                return {.outcome = RowOutcome::LeftAlone, .endsRun = true};
            default:
                return RowResult::Failed(TransferFailureReason(outcome));
        }
    }

    ClassifySettings s_;
    RenameEngine& engine_;
};

}  // namespace

std::optional<Text> BatchLauncherText(const Text& target)
{
    const std::string& bytes = target.bytes();
    if (bytes.find_first_of("\"\r\n") != std::string::npos)
        return std::nullopt;
    std::string escaped;
    for (const char c : bytes) {
        escaped += c;
        if (c == '%')
            escaped += '%';
    }
    return Text("start \"\" \"") + Text::FromBytes(escaped) + Text("\"");
}

bool RunClassifyColumn(BatchRun& run)
{
    const auto* settings = std::get_if<ClassifySettings>(&run.request.settings);
    if (!settings)
        return false;
    ClassifyOperation operation(*settings, run.services.Engine());
    return RunFileOperation(run, operation);
}
