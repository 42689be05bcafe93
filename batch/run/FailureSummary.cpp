#include "batch/run/FailureSummary.h"

#include <string>

namespace {

// More distinct reasons than this are counted together in one last line: the heading stays short.
constexpr std::size_t kReasonLines = 6;

Text Number(long long value)
{
    return Text::FromBytes(std::to_string(value));
}

Text CountLine(long long total, long long failures)
{
    return "总共 "_t + Number(total) + " 个文件，失败 "_t + Number(failures) + " 个\r\n\r\n"_t;
}

}  // namespace

Text FailureSummaryHeading(long long total, long long failures)
{
    return CountLine(total, failures) +
           "每个失败项后的括号里写着原因：\r\n"
           "1、权限不足：请检查文件及其所在文件夹是否可写、属于谁\r\n"
           "2、已存在同名项：请先把已有文件名修改成另一批名称，避免与当前要修改的名称重复\r\n"
           "3、文件名不合法或过长：请去掉“/”等不能用于文件名的字符，或缩短名称\r\n "_t;
}

Text FailureSummaryHeading(long long total, long long failures, const FailureReasons& reasons)
{
    Text heading = CountLine(total, failures) + "失败的原因（也写在每个失败项后的括号里）：\r\n"_t;
    long long others = 0;
    for (std::size_t i = 0; i < reasons.size(); ++i) {
        const auto& [reason, count] = reasons[i];
        if (i + 1 >= kReasonLines && reasons.size() > kReasonLines) {
            others += count;
            continue;
        }
        heading += Number(static_cast<long long>(i) + 1) + "、"_t +
                   (reason.empty() ? "未说明原因"_t : reason) + "："_t + Number(count) + " 个\r\n"_t;
    }
    if (others > 0)
        heading +=
            Number(static_cast<long long>(kReasonLines)) + "、其他原因："_t + Number(others) + " 个\r\n"_t;
    return heading + Text(" ");
}

void ShowFailureSummary(BatchUi* ui, long long total, long long failures, const Text& failureList,
                        const Text& caption, SummaryOwner owner, const FailureReasons* reasons)
{
    if (!ui)
        return;
    const Text heading =
        reasons ? FailureSummaryHeading(total, failures, *reasons) : FailureSummaryHeading(total, failures);
    ui->ShowFailureSummary(heading, failureList, caption, owner);
}
