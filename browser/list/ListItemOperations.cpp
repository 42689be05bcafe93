#include "browser/list/ListItemOperations.h"

#include "batch/fileops/DuplicatePrompt.h"
#include "batch/fileops/MoveOrCopy.h"
#include "batch/run/FailureReason.h"
#include "browser/list/FileListModel.h"
#include "browser/list/LinkTargets.h"
#include "browser/list/ListCommandClaim.h"
#include "browser/list/ListRowRemoval.h"
#include "core/RunState.h"
#include "core/services/Messages.h"
#include "core/services/Threads.h"
#include "core/text/PathParts.h"
#include "core/text/Sizes.h"
#include "platform/FileOps.h"
#include "platform/FsPath.h"
#include "platform/ShellLinkWriter.h"
#include "platform/ShellOpen.h"
#include "platform/Trash.h"

#include <QElapsedTimer>

#include <cerrno>

namespace {

struct RowOutcome {
    bool done = false;
    bool removeRow = false;
    bool countsNeither = false;  // skipped at the duplicate prompt, or the run was stopped there
    Text reason;
};

bool EndsWithLnk(const std::string& path)
{
    if (path.size() < 4)
        return false;
    std::string tail = path.substr(path.size() - 4);
    for (char& c : tail)
        c = static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
    return tail == ".lnk";
}

std::string LastElement(const std::string& fsPath)
{
    return SplitFsPath(fsPath).second;
}

Text NotStartedReason()
{
    return "文件管理器和 xdg-open 都无法启动"_t;
}

RowOutcome RemoteRow(FileListModel& list, int row, ItemOperation operation, ItemOperationServices& services)
{
    const Text path = RowFullPath(list, row);
    RowOutcome outcome;
    switch (operation) {
        case ItemOperation::Open:
            // An address to the desktop's opener: a remote program is never run.
            platform::ShellOpen(path.ToUtf8());
            outcome.done = true;
            break;
        case ItemOperation::Locate:
            platform::ShellOpen(PathFolderPart(path, true).ToUtf8());
            outcome.done = true;
            break;
        case ItemOperation::Delete:
            outcome.done = services.removeRemote && services.removeRemote(path, list.RowIsFolder(row));
            outcome.removeRow = outcome.done;
            if (!outcome.done)
                outcome.reason = "服务器拒绝或无法连接"_t;
            break;
        default:
            outcome.reason = "远程项目不支持此操作"_t;
            break;
    }
    return outcome;
}

RowOutcome TransferRow(FileListModel& list, int row, bool move, ItemOperationServices& services)
{
    const std::string source = list.RowFsPath(row);
    const std::string destination = JoinFsPath(LastTargetFolder(), LastElement(source));
    const TransferOutcome transfer =
        MoveOrCopyItem(source, destination, move, list.RowIsFolder(row), nullptr, services.prompt);
    // No undo here: an item that the answer 覆盖 replaced is gone for good.
    for (const PathChangeEntry& change : transfer.changes)
        if (!change.keptPath.empty())
            platform::RemoveItemTree(change.keptPath);
    RowOutcome outcome;
    if (transfer.status == TransferStatus::Skipped || transfer.status == TransferStatus::Stopped) {
        outcome.countsNeither = true;
        if (transfer.status == TransferStatus::Stopped)
            services.run->StopTask();
        return outcome;
    }
    outcome.done = transfer.ok();
    outcome.removeRow = move && transfer.status == TransferStatus::Done;
    if (!outcome.done)
        outcome.reason = TransferFailureReason(transfer);
    return outcome;
}

RowOutcome ShortcutRow(FileListModel& list, int row)
{
    const std::string target = list.RowFsPath(row);
    const std::string element = LastElement(target);
    std::string linkPath = JoinFsPath(LastTargetFolder(), element + ".lnk");
    RowOutcome outcome;
    // A shortcut made from the list never replaces a file that is there already.
    if (platform::ItemExists(linkPath)) {
        outcome.reason = FailureReasonOf(EEXIST);
        return outcome;
    }
    platform::ShellLinkFields fields;
    fields.target = target;
    fields.description = element + "(Brenvik 创建)"_t.ToUtf8();
    outcome.done = platform::WriteShortcutFile(linkPath, fields);
    if (!outcome.done)
        outcome.reason = "无法写入快捷方式"_t;
    return outcome;
}

RowOutcome LocalRow(FileListModel& list, int row, ItemOperation operation, ItemOperationServices& services)
{
    const std::string path = list.RowFsPath(row);
    RowOutcome outcome;
    switch (operation) {
        case ItemOperation::Open:
            platform::ShellOpen(path);
            outcome.done = true;
            break;
        case ItemOperation::Locate: {
            std::string shown = path;
            if (EndsWithLnk(path)) {
                const std::string target = LnkTargetFsPath(path);
                if (!target.empty())
                    shown = target;
            }
            outcome.done = platform::OpenInExplorer(shown);
            if (!outcome.done)
                outcome.reason = NotStartedReason();
            break;
        }
        case ItemOperation::Delete:
            // The trash or nothing: an item that cannot go there is never unlinked instead.
            outcome.done = MoveToTrash(path);
            outcome.removeRow = outcome.done;
            if (!outcome.done)
                outcome.reason = "无法移到回收站"_t;
            break;
        case ItemOperation::Move:
        case ItemOperation::Copy:
            return TransferRow(list, row, operation == ItemOperation::Move, services);
        case ItemOperation::Shortcut:
            return ShortcutRow(list, row);
    }
    return outcome;
}

Text ConfirmDeleteText(std::size_t count)
{
    return "确定要删除选定的 "_t + Text::FromUtf8(std::to_string(count)) + " 个项目吗？"_t;
}

Text ChooseFolderTitle(std::size_t count, const Text& name)
{
    return "选择要将选定的 "_t + Text::FromUtf8(std::to_string(count)) + " 个项目"_t + name + "到的目录："_t;
}

}  // namespace

std::string& LastTargetFolder()
{
    static std::string folder;
    return folder;
}

Text ItemOperationName(ItemOperation operation)
{
    switch (operation) {
        case ItemOperation::Open:
            return "打开"_t;
        case ItemOperation::Locate:
            return "定位"_t;
        case ItemOperation::Delete:
            return "删除"_t;
        case ItemOperation::Move:
            return "移动"_t;
        case ItemOperation::Copy:
            return "复制"_t;
        case ItemOperation::Shortcut:
            return "创建快捷方式"_t;
    }
    return {};
}

void RunListItemOperation(FileListModel& list, ItemOperation operation, const std::vector<int>& rows,
                          ItemOperationServices& services)
{
    const Text name = ItemOperationName(operation);
    if (rows.empty()) {
        ShowStatus("请先选定再"_t + name);
        return;
    }
    const std::size_t count = rows.size();
    if (operation == ItemOperation::Delete &&
        ShowMessage(ConfirmDeleteText(count), kButtonsOkCancel) != kButtonOk)
        return;
    const bool needsFolder = operation == ItemOperation::Move || operation == ItemOperation::Copy ||
                             operation == ItemOperation::Shortcut;
    if (needsFolder) {
        const std::string folder =
            services.chooseFolder ? services.chooseFolder(ChooseFolderTitle(count, name), LastTargetFolder())
                                  : std::string();
        if (folder.empty())
            return;
        LastTargetFolder() = folder;
    }
    RunState& run = *services.run;
    ListCommandClaim claim(run);
    if (!claim.held())
        return;
    run.ShowStopButton(true);
    if (services.prompt)
        services.prompt->Reset();
    if (services.setPainting)
        services.setPainting(false);
    QElapsedTimer timer;
    timer.start();

    Text failures;
    int failureCount = 0;
    std::vector<int> removed;  // ascending once reversed
    // From the last row up: the rows still to come keep their indexes while rows go.
    for (std::size_t i = count; i >= 1; --i) {
        const int row = rows[i - 1];
        if (RowName(list, row) == Text(".."))
            continue;  // the parent folder is never deleted, moved or copied from here
        const Text path = RowFullPath(list, row);
        ShowStatus(Text::FromUtf8(std::to_string(i) + ":" + std::to_string(count)) + "，正在"_t + name +
                   Text("...") + path);
        const RowOutcome outcome = IsFtpPath(list.CellText(row, kColumnFolder))
                                       ? RemoteRow(list, row, operation, services)
                                       : LocalRow(list, row, operation, services);
        if (outcome.removeRow)
            removed.push_back(row);
        if (!outcome.done && !outcome.countsNeither) {
            if (!failures.empty())
                failures += Text("\r\n");
            failures += path + "（"_t + outcome.reason + "）"_t;
            ++failureCount;
        }
        if (!run.taskRunning)
            break;
        ProcessPendingEvents();
    }
    std::reverse(removed.begin(), removed.end());
    RemoveListRows(list, removed);
    if (services.setPainting)
        services.setPainting(true);
    if (services.prompt)
        services.prompt->Reset();
    run.ShowStopButton(false);

    const bool stopped = run.userStopped;
    if (!run.taskRunning && !stopped)
        return;  // another task took the run over: it reports
    ShowStatus("执行了 "_t + FormatDuration(timer.elapsed()) + (stopped ? "(手动终止)"_t : Text()));
    if (failureCount > 0)
        ShowMessage("有 "_t + Text::FromUtf8(std::to_string(failureCount)) + " 个项目"_t + name +
                    "失败！请检查磁盘是否可写，或是否拥有权限进行"_t + name +
                    "操作（尤其是 FTP 项目）\r\n\r\n"_t + failures);
}
