#include "browser/list/ListRename.h"

#include "batch/names/LocalRename.h"
#include "batch/run/FailureReason.h"
#include "batch/run/RowMarks.h"
#include "browser/list/FileListModel.h"
#include "core/services/Messages.h"
#include "core/text/PathParts.h"
#include "net/ftp/FtpBackend.h"
#include "platform/FsPath.h"

#include <cerrno>

namespace {

// A name typed into the cell names one item inside the row's folder, nothing else.
bool IsPlainName(const Text& name)
{
    return !name.empty() && name != Text(".") && name != Text("..") && name.find('/') == Text::npos &&
           name.find('\0') == Text::npos;
}

}  // namespace

std::vector<Text> NumberedNames(const Text& typed, const std::vector<Text>& currentNames)
{
    const Text base = PathMainName(typed, true);
    std::vector<Text> names;
    names.reserve(currentNames.size());
    for (std::size_t i = 0; i < currentNames.size(); ++i) {
        const Text extension = ExtensionOf(currentNames[i], true);
        Text name = base + Text("_") + Text::FromUtf8(std::to_string(i + 1));
        if (!extension.empty())
            name += Text(".") + extension;
        names.push_back(name);
    }
    return names;
}

bool RenameListRow(FileListModel& list, int row, const Text& newName, FtpBackend& ftp, Text& reason)
{
    bool renamed = false;
    if (!IsPlainName(newName)) {
        reason = FailureReasonOf(EINVAL);
    } else if (IsFtpPath(list.CellText(row, kColumnFolder))) {
        renamed = ftp.RenameItem(RowFullPath(list, row), newName).renamed;
        if (renamed)
            list.SetCellText(row, kColumnName, newName);
        else
            reason = "服务器拒绝或无法连接"_t;
    } else {
        const std::string newPath = JoinFsPath(list.RowFsFolder(row), newName.ToFsName());
        int error = 0;
        renamed = RenameLocalItem(list.RowFsPath(row), newPath, &error);
        if (renamed)
            list.SetRowFsPath(row, newPath);
        else
            reason = FailureReasonOf(error);
    }
    if (!renamed)
        list.SetCellText(row, kColumnPreview, FailedMark());
    return renamed;
}

int FinishListRename(FileListModel& list, int row, const Text& edited, const std::vector<int>& renameRows,
                     FtpBackend& ftp)
{
    if (edited.empty() || row < 0 || row >= list.RowCount() || edited == RowName(list, row))
        return 0;
    std::vector<int> rows = renameRows.size() > 1 ? renameRows : std::vector<int>{row};
    std::vector<Text> names;
    if (rows.size() > 1) {
        std::vector<Text> current;
        for (int each : rows)
            current.push_back(RowName(list, each));
        names = NumberedNames(edited, current);
    } else {
        names = {edited};
    }
    int failed = 0;
    Text failures;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (rows[i] < 0 || rows[i] >= list.RowCount() || RowName(list, rows[i]) == Text(".."))
            continue;
        Text reason;
        const Text path = RowFullPath(list, rows[i]);
        if (RenameListRow(list, rows[i], names[i], ftp, reason))
            continue;
        ++failed;
        if (!failures.empty())
            failures += Text("  ");
        failures += path + "（"_t + reason + "）"_t;
    }
    list.FitColumns(0, kColumnName);
    ShowStatus(failed == 0 ? Text() : "重命名失败："_t + failures);
    return failed;
}
