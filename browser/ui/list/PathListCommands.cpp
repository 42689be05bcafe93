#include "browser/ui/list/PathListCommands.h"

#include "browser/list/FileListModel.h"
#include "browser/list/ListCommandClaim.h"
#include "browser/list/ListLoader.h"
#include "core/RunState.h"
#include "core/files/FolderNaming.h"
#include "core/services/Messages.h"
#include "core/text/CharCount.h"
#include "core/text/EncodedTextReaders.h"
#include "core/ui/FileDialogs.h"
#include "core/ui/InfoInputDialog.h"
#include "core/ui/KeyState.h"
#include "platform/FileOps.h"
#include "platform/QtPath.h"
#include "platform/rewrite/SafeRewrite.h"

namespace {

std::vector<Text> Lines(const Text& text)
{
    std::vector<Text> lines;
    Text::size_type start = 0;
    const std::string& bytes = text.bytes();
    while (start <= bytes.size()) {
        auto end = bytes.find('\n', start);
        if (end == std::string::npos)
            end = bytes.size();
        std::string line = bytes.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(Text::FromBytes(std::move(line)));
        start = end + 1;
    }
    return lines;
}

// The first local folder ticked in the tree (its bytes): the list's folder for the dialogs.
std::string ListFolderOf(const PathListHost& host)
{
    if (!host.tickedFolders)
        return {};
    for (const ListSource& source : host.tickedFolders())
        if (source.path.startsWith(Text("/")))
            return source.fsPath.empty() ? source.path.ToFsName() : source.fsPath;
    return {};
}

Text ChooseTextFile(const PathListHost& host, const Text& title)
{
    // As the file shows: the readers find a name in GBK again from that text.
    const std::vector<std::string> chosen =
        ChooseFilesToOpen(host.window, title, "Txt 文本|*.txt;*.text|Ini 配置|*.ini;*.inf|全部文件|*.*"_t,
                          {.listFolder = ListFolderOf(host)});
    return chosen.empty() ? Text() : FsPathTextInFolders(chosen.front());
}

Text ReadListFile(const Text& path)
{
    return ReadTextByBom(path, true, Text());
}

// The first 100 characters of the not-found names, "......" when there were more.
Text NotFoundBoxText(const Text& notFound)
{
    Text text = TextLeftChars(notFound, 100);
    if (CountTextCharacters(notFound) > 100)
        text += "\r\n......"_t;
    return text + "\r\n\r\n是否需要写出到 Txt 文件"_t;
}

}  // namespace

PathListCommands::PathListCommands(PathListHost host, QObject* parent)
    : QObject(parent), host_(std::move(host))
{
}

void PathListCommands::InputPathList()
{
    Text text;
    if (ShowInfoInputDialog(
            Text(),
            "请输入文件路径列表，每行一个（若需要导入文本文件，或导入多个文件路径，请点击【功能】项。确定返回时若按住 Ctrl 键，则在输入列表时保留已有列表）："_t,
            Text(), host_.window, &text))
        AddPathListText(text);
}

void PathListCommands::ImportPathListFile()
{
    const Text file = ChooseTextFile(host_, "导入文本文件中路径列表："_t);
    if (!file.empty())
        AddPathListText(ReadListFile(file));
}

void PathListCommands::AddPathListText(const Text& text)
{
    const bool keep = IsKeyDown(kVirtualKeyControl);
    RunState& run = host_.loader->Run();
    ListCommandClaim claim(run);
    if (!claim.held())
        return;
    if (!keep)
        host_.model->ClearRows();
    host_.loader->RebuildFilterState();  // a filter that cannot be built has told why; paths still go in
    run.ShowStopButton(true);
    for (const Text& line : Lines(text)) {
        if (!line.empty())
            host_.loader->AddPathToList(ListSource(line));
        if (!run.taskRunning)
            break;
    }
    run.ShowStopButton(false);
    host_.model->FitColumns(0);
}

void PathListCommands::InputNameListAndSearch()
{
    Text text;
    if (ShowInfoInputDialog(
            Text(),
            "请输入文件名列表，每行一个\r\n扫描打勾的目录并将找到的文件列出来。\r\n设置扫描参数请到菜单栏【功能-导入文本文件-设置搜索范围】："_t,
            Text(), host_.window, &text))
        SearchFoldersForNames(Lines(text));
}

void PathListCommands::ImportNameListAndSearch()
{
    const Text file = ChooseTextFile(host_, "导入文本文件中的文件名列表（搜索目录树中打勾的文件夹）："_t);
    if (!file.empty())
        SearchFoldersForNames(Lines(ReadListFile(file)));
}

void PathListCommands::SearchFoldersForNames(const std::vector<Text>& names)
{
    RunState& run = host_.loader->Run();
    if (run.taskRunning || !run.taskIdle) {
        ShowMessage(TaskHoldsRunMessage());
        return;
    }
    std::vector<std::string> folders;
    for (const ListSource& source : host_.tickedFolders ? host_.tickedFolders() : std::vector<ListSource>{})
        if (!IsFtpPath(source.path))
            folders.push_back(source.FsPath());
    if (folders.empty()) {
        ShowMessage("请先勾选目录树中要搜索的目录"_t);
        return;
    }
    const bool keep = IsKeyDown(kVirtualKeyControl);
    Text notFound;
    {
        ListCommandClaim claim(run);
        if (!claim.held())
            return;
        if (!keep)
            host_.model->ClearRows();
        if (!host_.loader->RebuildFilterState())
            return;
        ShowStatus("正在搜索.."_t);
        run.ShowStopButton(true);
        if (host_.searchSubfolders && host_.searchSubfolders()) {
            ShowStatus("正在遍历目录.."_t);
            std::vector<std::string> below;
            for (const std::string& folder : std::vector<std::string>(folders))
                if (!CollectSubfolders(run, folder, below))
                    break;
            folders.insert(folders.end(), below.begin(), below.end());
            ShowStatus("有 "_t + Text::FromUtf8(std::to_string(folders.size())) + "目录参与搜索.."_t);
        }
        ListLoader& loader = *host_.loader;
        notFound = ::SearchFoldersForNames(run, names, folders, range_, [&loader](const std::string& path) {
            loader.AddPathToList(ListSource(FsPathTextInFolders(path), path));
        });
        run.ShowStopButton(false);
    }
    ShowStatus("搜索完成..找到 "_t + Text::FromUtf8(std::to_string(host_.model->RowCount())) + " 个项目"_t);
    host_.model->FitColumns(0);
    if (!host_.showNotFound || !host_.showNotFound())
        return;
    if (ShowMessage(NotFoundBoxText(notFound), kButtonsYesNo, "以下列表未找到："_t) != kButtonYes)
        return;
    const std::string path = ChooseFileToSave(host_.window, "保存未找到列表"_t,
                                              "txt文件|*.txt|全部文件|*.*"_t, "未找到列表.txt"_t);
    if (path.empty())
        return;
    // The dialog asked before an existing file is replaced.
    if (!platform::ItemExists(path)) {
        platform::WriteNewFile(path, notFound.bytes());
        return;
    }
    SafeRewrite rewrite(path);
    if (rewrite.ok() && rewrite.Append(notFound.bytes()))
        rewrite.Commit();
}
