// The heading of the failure box: a rename's hints, or the reasons that occurred.

#include "batch/run/FailureSummary.h"
#include "batch/run/RunProgress.h"
#include "core/RunState.h"

#include <gtest/gtest.h>

TEST(FailureSummary, TheHeadingNamesTheReasonsThatOccurredWithTheirCounts)
{
    RunState state;
    RunProgress progress(state);
    progress.Start(false);
    const char* const failures[] = {"磁盘空间不足", "不是快捷方式文件", "磁盘空间不足", ""};
    for (const char* reason : failures)
        progress.RecordFailure(Text("/x"), Text::FromUtf8(reason));
    const std::string heading = FailureSummaryHeading(9, 4, progress.failureReasons).ToUtf8();
    EXPECT_EQ(heading,
              "总共 9 个文件，失败 4 个\r\n\r\n失败的原因（也写在每个失败项后的括号里）：\r\n"
              "1、磁盘空间不足：2 个\r\n2、不是快捷方式文件：1 个\r\n3、未说明原因：1 个\r\n ");

    // Many kinds of reason: the first ones are named, the rest counted together.
    progress.Start(false);
    for (int i = 1; i <= 8; ++i)
        progress.RecordFailure(Text("/x"), Text::FromBytes("reason " + std::to_string(i)));
    const std::string many = FailureSummaryHeading(8, 8, progress.failureReasons).ToUtf8();
    EXPECT_NE(many.find("\r\n5、reason 5：1 个\r\n6、其他原因：3 个\r\n "), std::string::npos) << many;
    EXPECT_EQ(many.find("reason 6"), std::string::npos) << many;

    // A rename's heading keeps its three hints.
    const std::string rename = FailureSummaryHeading(3, 1).ToUtf8();
    for (const char* hint : {"1、权限不足", "2、已存在同名项", "3、文件名不合法或过长"})
        EXPECT_NE(rename.find(hint), std::string::npos) << hint;
}
