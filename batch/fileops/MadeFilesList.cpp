#include "batch/fileops/MadeFilesList.h"

#include "batch/run/PathText.h"
#include "core/files/FolderNaming.h"
#include "core/services/Messages.h"
#include "core/text/FtpPathText.h"
#include "naming/expand/PathTemplate.h"
#include "platform/FileOps.h"
#include "platform/FsPath.h"

Text NoPreviewMessage()
{
    return "此栏目不支持预览，设置好直接执行即可，不用担心，后悔了还可以撤销呢！"_t;
}

bool AnswerPreview(BatchRun& run)
{
    if (run.preview && !run.autoRun)
        ShowMessage(NoPreviewMessage());
    return run.preview;
}

std::optional<std::string> ExpandedOutputPath(BatchRun& run, const Text& pathTemplate, const Text& path,
                                              const std::string& fsPath)
{
    const std::optional<Text> expanded =
        run.services.Engine().ExpandPathTemplate(pathTemplate, {path, fsPath});
    if (!expanded)
        return std::nullopt;
    // The template's separators are "/" already; "~" is the home folder, as in every column. An
    // existing folder of the path is that folder (the row's, or one the user typed, named in GBK);
    // the file made is named in UTF-8.
    const Text whole = ExpandTypedHome(*expanded);
    const Text::size_type slash = whole.rfind('/');
    std::string out;
    if (slash == Text::npos) {
        out = ExpandedPathBytes(whole, {path, fsPath});
    } else {
        const std::string folder = ResolvedPathBytes(slash == 0 ? Text("/") : whole.substr(0, slash),
                                                     {path, fsPath}, run.typedPaths);
        out = JoinFsPath(folder, whole.substr(slash + 1).ToFsName());
    }
    if (!out.empty() && out.front() == '/')
        return out;
    return JoinFsPath(SplitFsPath(fsPath).first, out);
}

namespace {

void ListOnly(FileListAccess& list, const std::vector<std::string>& fsPaths)
{
    list.ClearRows();
    std::vector<FileListAccess::ItemToAdd> items;
    for (const std::string& path : fsPaths)
        if (platform::ItemExists(path))
            items.push_back({FsPathTextInFolders(path), false, std::nullopt, path});
    list.AddFileRows(items);
}

void DropRowsOfMissingItems(FileListAccess& list)
{
    std::vector<FileListAccess::ItemToAdd> kept;
    bool dropped = false;
    for (int row = 0; row < list.RowCount(); ++row) {
        const Text path = RowFullPath(list, row);
        const bool isFolder = list.RowIsFolder(row);
        if (IsFtpPath(path)) {
            kept.push_back({path, isFolder, list.RowSize(row)});
            continue;
        }
        const std::string fsPath = list.RowFsPath(row);
        if (RowName(list, row) != Text("..") && !platform::ItemExists(fsPath)) {
            dropped = true;
            continue;
        }
        kept.push_back({path, isFolder, std::nullopt, fsPath});
    }
    if (!dropped)
        return;
    list.ClearRows();
    list.AddFileRows(kept);
}

}  // namespace

void ListAfterRun(FileListAccess& list, const std::vector<std::string>& made, bool listMade, bool deleted)
{
    if (listMade)
        ListOnly(list, made);
    else if (deleted)
        DropRowsOfMissingItems(list);
}
