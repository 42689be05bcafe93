#include "batch/run/FailureSummary.h"

#include <string>

Text FailureSummaryHeading(long long total, long long failures)
{
    return "总共 "_t + Text::FromBytes(std::to_string(total)) + " 个文件，失败 "_t +
           Text::FromBytes(std::to_string(failures)) +
           " 个\r\n\r\n"
           "1、请检查文件是否被占用（重启电脑一般能解决）\r\n"
           "2、是否存在同名情况（请先把已有文件名修改成另一批名称，避免与当前要修改的名称存在重复就行）\r\n"
           "3、文件名不合法或权限不足（可以试试取消乱七八糟的符号）\r\n "_t;
}

void ShowFailureSummary(BatchUi* ui, long long total, long long failures, const Text& failureList,
                        const Text& caption, SummaryOwner owner)
{
    if (ui)
        ui->ShowFailureSummary(FailureSummaryHeading(total, failures), failureList, caption, owner);
}
