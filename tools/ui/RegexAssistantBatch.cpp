// The assistant's batch runs: choosing the sources, running with progress in the caption, the
// stop request by a second click, and the closing report.

#include "tools/ui/RegexAssistantWindow.h"

#include "core/files/FolderNaming.h"
#include "core/files/TypedPathBytes.h"
#include "core/services/Messages.h"
#include "core/services/Threads.h"
#include "core/ui/ControlItems.h"
#include "core/ui/EditBoxText.h"
#include "core/ui/FileDialogs.h"
#include "core/ui/FolderPicker.h"
#include "platform/FsPath.h"
#include "platform/QtPath.h"
#include "platform/ShellOpen.h"
#include "tools/regex/BatchRun.h"
#include "tools/regex/FolderPatterns.h"
#include "ui_RegexAssistantWindow.h"

#include <QFile>
#include <QFileInfo>

namespace {

Text IdleCaption(bool extract)
{
    return extract ? "批量提取.."_t : "批量替换.."_t;
}

Text Decimal(size_t n)
{
    return Text::FromBytes(std::to_string(n));
}

Text FailureReason(BatchFailure reason)
{
    switch (reason) {
        case BatchFailure::Unreadable:
            return "无法读取"_t;
        case BatchFailure::NotAFile:
            return "不是普通文件"_t;
        case BatchFailure::MatchLimit:
            return "超出匹配上限"_t;
        case BatchFailure::Unwritable:
            return "无法写入"_t;
    }
    return Text();
}

// The lines of the report on files whose output was not written; at most 20 are named.
Text FailureLines(const std::vector<BatchFailedFile>& failed)
{
    Text lines = "以下 "_t + Decimal(failed.size()) + " 个文件未能处理，其输出文件保持原样：\r\n"_t;
    for (size_t i = 0; i < failed.size() && i < 20; ++i)
        lines +=
            FsPathTextInFolders(failed[i].path) + Text("  ") + FailureReason(failed[i].reason) + Text("\r\n");
    if (failed.size() > 20)
        lines += "……\r\n"_t;
    return lines + Text("\r\n");
}

}  // namespace

void RegexAssistantWindow::OnBatchLabel(QLabel* label, bool chooseFiles)
{
    const bool extract = label == ui->标签批量提取;
    if (Text::FromQString(label->text()) != IdleCaption(extract)) {
        label->setText(QStringLiteral("停止中.."));
        batchStopRequested_ = true;
        return;
    }
    // One batch at a time: the other label waits until the running batch has ended.
    if (batchRunning_)
        return;
    batchRunning_ = true;
    batchStopRequested_ = false;
    label->setText(QStringLiteral("立即停止.."));
    const std::vector<std::string> sources =
        chooseFiles ? ChooseBatchFiles(label, extract) : ChooseBatchFolder(label, extract);
    if (!sources.empty()) {
        BatchSettings settings;
        settings.options = ReadOptions();
        settings.patterns = FromEditText(PlainTextOf(extract ? ui->编辑框提取表达式 : ui->编辑框匹配表达式));
        settings.replacements = FromEditText(PlainTextOf(ui->编辑框替换表达式));
        settings.format = ControlTag(ui->标签19);
        settings.encoding = ui->组合框文件编码->currentIndex();
        BatchCallbacks callbacks;
        callbacks.fileStarted = [this](int index, int count, const std::string& path) {
            setWindowTitle(QStringLiteral("总 %1 个文件，正处理第 %2 个文件：").arg(count).arg(index) +
                           FsNameText(SplitFsPath(path).second).toQString());
        };
        callbacks.processEvents = [] { ProcessPendingEvents(); };
        callbacks.stopRequested = [this] { return batchStopRequested_; };
        const BatchOutcome outcome = extract ? RunBatchExtract(sources, settings, callbacks)
                                             : RunBatchReplace(sources, settings, callbacks);
        setWindowTitle(Caption().toQString());
        ReportBatch(outcome, extract);
    }
    label->setText(IdleCaption(extract).toQString());
    batchRunning_ = false;
}

std::vector<std::string> RegexAssistantWindow::ChooseBatchFiles(QLabel* label, bool extract)
{
    // Starting in the folder the label keeps, found by its bytes from the text it shows.
    std::vector<std::string> sources = ChooseFilesToOpen(
        this, extract ? "正则批量提取的文件："_t : "正则批量替换的文件："_t,
        "文本文件|*.txt;*.ini|静态网页文件|*.htm;*.html|动态网页文件|*.asp;*.php;*.jsp|全部文件|*.*"_t,
        {.folder = TypedPathBytes(ControlTag(label))});
    // The label keeps the folder as it shows.
    if (!sources.empty())
        SetControlTag(label, FsPathTextInFolders(FsFolderOf(sources.front())));
    return sources;
}

std::vector<std::string> RegexAssistantWindow::ChooseBatchFolder(QLabel* label, bool extract)
{
    // The label keeps the folder as it shows; its bytes are found again from that text.
    const std::string folder = BrowseForFolder(
        TypedPathBytes(ControlTag(label)), extract ? "正则批量提取的文件夹："_t : "正则批量替换的文件夹："_t);
    if (folder.empty())
        return {};
    SetControlTag(label, FsPathTextInFolders(folder));
    return ListFilesByPatterns(folder, FromEditText(ui->编辑框过滤->text()));
}

void RegexAssistantWindow::ReportBatch(const BatchOutcome& outcome, bool extract)
{
    const Text folder = FsPathTextInFolders(outcome.outputFolder);
    const Text question = (extract ? "批量提取完毕！文件输出在这个文件夹 >> \r\n"_t
                                   : "批量替换完毕！文件输出在这个文件夹 >> \r\n"_t) +
                          folder + Text("\r\n\r\n") +
                          (outcome.failed.empty() ? Text() : FailureLines(outcome.failed)) +
                          "是否立即打开？"_t;
    if (ShowMessage(question, kButtonsYesNo) == kButtonYes && !outcome.outputFolder.empty())
        platform::OpenInExplorer(outcome.outputFolder, {.openItself = true});
}
