#include "batch/run/FailureReason.h"

#include "platform/rewrite/journal/JournalWriteError.h"

#include <cerrno>
#include <string>

Text FailureReasonOf(int error)
{
    if (platform::IsJournalWriteError(error)) {
        const int journalError = platform::JournalWriteErrno(error);
        return "无法写入状态文件夹的工作文件记录（"_t + FailureReasonOf(journalError ? journalError : EIO) +
               "）"_t;
    }
    switch (error) {
        case EEXIST:
        case ENOTEMPTY:
            return "目标已存在"_t;
        case EACCES:
        case EPERM:
            return "没有权限"_t;
        case EROFS:
            return "文件系统只读"_t;
        case ENOSPC:
        case EDQUOT:
            return "磁盘空间不足"_t;
        case ENOENT:
            return "文件或文件夹不存在"_t;
        case EISDIR:
            return "目标是文件夹"_t;
        case ENOTDIR:
            return "路径中有一段不是文件夹"_t;
        case ENAMETOOLONG:
            return "名称太长"_t;
        case EBUSY:
        case ETXTBSY:
            return "文件被占用"_t;
        case EXDEV:
            return "不能跨文件系统移动"_t;
        case EINVAL:
            return "不支持此类文件"_t;
        case ELOOP:
            return "符号链接层数过多"_t;
        case EIO:
            return "读写出错"_t;
        default:
            return "系统错误 "_t + Text::FromBytes(std::to_string(error));
    }
}

Text RewriteFailureReason(int error, RewriteProblem problem)
{
    switch (problem) {
        case RewriteProblem::OwnerNotKept:
            return "不能保留文件的所有者和组"_t;
        case RewriteProblem::ChangedMeanwhile:
            return "文件在改写期间被改动"_t;
        case RewriteProblem::JournalNotWritten:
            return FailureReasonOf(platform::JournalWriteError(platform::JournalWriteErrno(error)));
        default:
            return FailureReasonOf(error ? error : EIO);
    }
}

Text RewriteFailureReason(const SafeRewrite& rewrite)
{
    return RewriteFailureReason(rewrite.error(), rewrite.problem());
}

Text FailedMarkWithReason(const Text& reason)
{
    return "×（"_t + reason + "）"_t;
}
