#include "batch/fileops/DownloadColumn.h"

#include "batch/fileops/DownloadAddresses.h"
#include "batch/fileops/DownloadedFile.h"
#include "batch/run/BatchUi.h"
#include "batch/run/FailureReason.h"
#include "batch/run/PathText.h"
#include "core/ProgramPaths.h"
#include "core/files/FolderNaming.h"
#include "core/files/TypedPathBytes.h"
#include "core/services/Threads.h"
#include "net/http/HttpFetch.h"
#include "net/http/HttpTransport.h"
#include "platform/FsPath.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <string>

namespace {

// Why a fetch gave nothing to save; empty when the body is a document to save.
Text FetchFailureReason(HttpFetchFailure failure, const Text& headers, const std::string& body)
{
    if (failure == HttpFetchFailure::DamagedBody)
        return "收到的压缩内容不完整或已损坏"_t;
    if (failure == HttpFetchFailure::OverLimit)
        return "文件超过 "_t + Text::FromBytes(std::to_string(kHttpBodyLimit >> 20)) +
               " MB 的下载大小上限，下载已停止"_t;
    const Text status = StatusTextOf(headers);
    if (status.empty())
        return "没有收到完整的回应"_t;  // no connection, a cut one or a time-out
    if (!status.startsWith(Text("2")))
        return "服务器回应 "_t + status;
    if (body.empty())
        return "服务器没有发来内容"_t;
    return Text();
}

// Pauses after a saved file while the window stays responsive; a stop ends the pause.
void PauseAfterFile(const BatchRun& run, int delayMs)
{
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(delayMs);
    while (std::chrono::steady_clock::now() < until && run.KeepGoing())
        SleepAndProcessEvents(10);
}

// Fetches one address and saves it; false when the run must end (the answer 停止全部).
bool DownloadOne(BatchRun& run, const DownloadColumnSettings& settings, const std::string& folder,
                 const Text& address)
{
    const Text name = DownloadFileName(address);
    if (name.empty()) {
        run.RecordFailure(address, "地址中没有文件名"_t);
        return true;
    }
    Text url = address;
    Text headers;
    HttpFetchFailure failure = HttpFetchFailure::None;
    const std::string body =
        HttpFetch(url, false, Text(), Text(), std::string(), Text(), 0, &headers, nullptr, false, &failure);
    if (const Text reason = FetchFailureReason(failure, headers, body); !reason.empty()) {
        run.RecordFailure(address, reason);
        return true;
    }
    TransferOutcome outcome = SaveDownloadedFile(body, JoinFsPath(folder, name.ToFsName()),
                                                 &run.undo.createdFolders, &run.services.Duplicates());
    for (PathChangeEntry& change : outcome.changes)
        run.undo.Add(std::move(change));
    switch (outcome.status) {
        case TransferStatus::Done:
            run.list.AddLocalRow(outcome.finalPath, false);
            PauseAfterFile(run, settings.delayMs);
            return true;
        case TransferStatus::Skipped:
            run.RecordFailure(address, "目标已存在，已跳过"_t);
            return true;
        case TransferStatus::Stopped:
            run.RecordFailure(address, TransferFailureReason(outcome));
            return false;
        default:
            run.RecordFailure(address, TransferFailureReason(outcome));
            return true;
    }
}

void PreviewOne(BatchRun& run, const std::string& folder, const Text& address)
{
    const Text name = DownloadFileName(address);
    const int row =
        run.list.AddFileRow(name.empty() ? Text() : FsPathTextInFolders(folder) + Text("/") + name, false);
    run.list.SetCellText(row, kColumnPreview, address);
}

}  // namespace

std::string DownloadFolderPath(const Text& saveFolder)
{
    // A typed folder names a folder in GBK as the list shows it; a relative one lies in the
    // program's folder, by that folder's own bytes.
    const Text folder = TypedFolder(saveFolder);
    if (folder.startsWith(Text("/")))
        return TypedPathBytes(folder);
    return folder.empty() ? ProgramFolder() : JoinFsPath(ProgramFolder(), folder.ToFsName());
}

bool RunDownload(BatchRun& run)
{
    const auto* given = std::get_if<DownloadColumnSettings>(&run.request.settings);
    if (!given)
        return false;
    if (run.autoRun)
        return true;
    const DownloadColumnSettings& settings = *given;
    run.list.ClearRows();
    ProcessPendingEvents();
    run.undo.copyMode = true;

    const DownloadAddresses addresses(settings);
    const std::string folder = DownloadFolderPath(settings.saveFolder);
    const int shownCount = static_cast<int>(std::min<std::int64_t>(addresses.Count(), INT_MAX));
    // Every address counts, also those a stop leaves unstarted ("完成 3 / 5 项").
    run.itemCount = shownCount;
    if (run.shown && run.ui)
        run.ui->ShowProgress(shownCount);
    if (!run.preview)
        MakeMissingFolders(folder + "/", &run.undo.createdFolders);  // undo removes them when empty

    for (std::int64_t i = 0; i < addresses.Count(); ++i) {
        const Text address = addresses.At(i);
        if (address.empty())
            continue;
        if (!run.KeepGoing())  // a stop that came while the last file was shown
            break;
        if (run.preview)
            PreviewOne(run, folder, address);
        else if (!DownloadOne(run, settings, folder, address))
            break;
        if (!run.AfterRow(static_cast<int>(std::min<std::int64_t>(i + 1, INT_MAX))))
            break;
    }
    return true;
}
