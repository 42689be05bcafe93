#include "batch/run/FailureSummary.h"

#include <string>

Text FailureSummaryHeading(long long total, long long failures)
{
    return "总共 "_t + Text::FromBytes(std::to_string(total)) + " 个文件，失败 "_t +
           Text::FromBytes(std::to_string(failures)) +
           " 个\r\n\r\n"
           "每个失败项后的括号里写着原因：\r\n"
           "1、权限不足：请检查文件及其所在文件夹是否可写、属于谁\r\n"
           "2、已存在同名项：请先把已有文件名修改成另一批名称，避免与当前要修改的名称重复\r\n"
           "3、文件名不合法或过长：请去掉“/”等不能用于文件名的字符，或缩短名称\r\n "_t;
}

void ShowFailureSummary(BatchUi* ui, long long total, long long failures, const Text& failureList,
                        const Text& caption, SummaryOwner owner)
{
    if (ui)
        ui->ShowFailureSummary(FailureSummaryHeading(total, failures), failureList, caption, owner);
}
