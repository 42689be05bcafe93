#include "shell/LeftoverNotice.h"

#include "batch/run/FailureReason.h"
#include "core/services/Messages.h"

namespace {

Text PathText(const std::string& path)
{
    return Text::FromFsName(path);
}

Text FolderProblemText(const platform::LeftoverCleanup& cleanup)
{
    // The folder to mend: the journal folder, or one on the way to it.
    const Text folder =
        PathText(cleanup.folderAtFault.empty() ? cleanup.journalFolder : cleanup.folderAtFault);
    switch (cleanup.folderProblem) {
        case platform::JournalFolderProblem::NoHome:
            return "找不到您的主文件夹，本次运行不记录工作文件：若程序中途被终止，下次启动不会清理它留下的隐藏文件。"_t;
        case platform::JournalFolderProblem::NotOwn:
            return "工作文件记录文件夹不属于您，未使用，也未清理；在它改正之前，改写文件内容等需要工作文件的操作都会失败，文件保持原样：\n"_t +
                   folder;
        case platform::JournalFolderProblem::NotPrivate:
            return "工作文件记录文件夹可被他人访问（应为仅您可用，权限 0700），未使用，也未清理；在它改正之前，改写文件内容等需要工作文件的操作都会失败，文件保持原样：\n"_t +
                   folder;
        case platform::JournalFolderProblem::Unusable:
            return "无法建立工作文件记录文件夹；在它可用之前，改写文件内容等需要工作文件的操作都会失败，文件保持原样：\n"_t +
                   folder;
        case platform::JournalFolderProblem::None:
            break;
    }
    if (cleanup.noOwnJournal)
        return "无法建立本次运行的工作文件记录；在它建立之前，改写文件内容等需要工作文件的操作都会失败，文件保持原样：\n"_t +
               PathText(cleanup.journalFolder);
    return Text();
}

Text DistrustText(platform::JournalDistrust why)
{
    switch (why) {
        case platform::JournalDistrust::NotRegular:
            return "不是普通文件"_t;
        case platform::JournalDistrust::NotOwn:
            return "不属于您"_t;
        case platform::JournalDistrust::OpenToOthers:
            return "他人可写"_t;
        case platform::JournalDistrust::UntrustedLines:
            return "其中有指向非本程序工作文件的记录，这些记录未执行"_t;
    }
    return Text();
}

}  // namespace

Text LeftoverNoticeText(const platform::LeftoverCleanup& cleanup)
{
    Text text = FolderProblemText(cleanup);
    const auto paragraph = [&text](const Text& part) {
        if (!text.empty())
            text += "\n\n"_t;
        text += part;
    };
    const auto keptOf = [&cleanup](platform::KeptWhy why, const Text& heading) {
        Text part;
        for (const platform::KeptLeftover& kept : cleanup.kept) {
            if (kept.why != why)
                continue;
            part += "\n"_t + PathText(kept.file);
            if (why == platform::KeptWhy::NotRestored)
                part += "（"_t +
                        (kept.error ? FailureReasonOf(kept.error) : "无法确认文件现有的内容从何而来"_t) +
                        "）"_t;
            part += "\n    → "_t + PathText(kept.copy);
        }
        return part.empty() ? part : heading + part;
    };
    for (
        const Text& part :
        {keptOf(
             platform::KeptWhy::ChangedByOther,
             "程序上次被中途终止时正在改写下列文件；此后文件已被其他程序改动，因此保持现状。改写前的内容保存在：\n"_t),
         keptOf(platform::KeptWhy::NotRestored,
                "程序上次被中途终止时正在改写下列文件，未能还原。改写前的内容保存在：\n"_t),
         keptOf(platform::KeptWhy::Earlier,
                "下列文件改写前的内容仍保存在旁边的副本中（移走或删除副本后不再提示）：\n"_t)})
        if (!part.empty())
            paragraph(part);
    if (!cleanup.notRemoved.empty()) {
        Text part = "程序上次被中途终止时留下的下列工作文件未能删除，下次启动时再试：\n"_t;
        for (const std::string& path : cleanup.notRemoved)
            part += "\n"_t + PathText(path);
        paragraph(part);
    }
    if (!cleanup.claimsLeft.empty()) {
        Text part =
            "程序上次被中途终止时正在改名，曾在下列位置建立空的文件夹或文件以占用新名称；它们此后已被改动或无法删除，因此保持原样：\n"_t;
        for (const std::string& path : cleanup.claimsLeft)
            part += "\n"_t + PathText(path);
        paragraph(part);
    }
    if (!cleanup.distrusted.empty()) {
        Text part = "下列工作文件记录（或其中的部分记录）未被采信，所指的文件均未因此被改动：\n"_t;
        for (const platform::DistrustedJournal& journal : cleanup.distrusted)
            part += "\n"_t + PathText(journal.path) + "（"_t + DistrustText(journal.why) + "）"_t;
        paragraph(part);
    }
    return text;
}

platform::LeftoverCleanup RemoveLeftoversAndTell()
{
    platform::LeftoverCleanup cleanup = platform::RemoveLeftoversOfEndedProcesses();
    // This run's own journal is made now, so that one that cannot be made is told with the rest
    // (a folder that cannot be used is told already).
    if (cleanup.folderProblem == platform::JournalFolderProblem::None)
        cleanup.noOwnJournal = !platform::StartWorkFileJournal();
    if (const Text notice = LeftoverNoticeText(cleanup); !notice.empty())
        ShowMessage(notice, kButtonsOk | kIconInformation);
    return cleanup;
}
