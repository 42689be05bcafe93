// Two sites of one user on one host that differ only in their port: the list shows each site's
// own folder, whichever was listed before.

#include "FtpRoadKit.h"

#include "browser/list/FileListModel.h"
#include "browser/list/ListLoader.h"
#include "core/RunState.h"
#include "net/ftp/FtpUrl.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

using namespace ftproad;

TEST_F(FtpRoadFixture, TwoSitesOnOneHostWithDifferentPortsListTheirOwnFolders)
{
    if (!ServerProcess::HasModule("pyftpdlib"))
        GTEST_SKIP() << "python3-pyftpdlib is not installed";
    TempDir otherRoot;
    WriteFileBytes(otherRoot / "other.txt", "other");
    ServerProcess other("ftp_server.py",
                        {QStringLiteral("--root"), QString::fromStdString(otherRoot.path().string()),
                         QStringLiteral("--user"), QStringLiteral("tester"), QStringLiteral("--password"),
                         kPassword.toQString()});
    ASSERT_NE(other.port(), 0);
    secondSitePort_ = other.port();
    StartRoad({});
    MainWindow& window = *window_;
    window.show();
    ASSERT_TRUE(WaitFor([&] { return !window.Loader().IsLoading() && !host_->Messages().empty(); }))
        << "the first-start notice";

    FtpSite otherSite = Site();
    otherSite.port = other.port();
    const Text first = SiteRoot();
    const Text second = FtpPathOf(otherSite, Text("/"));
    ASSERT_NE(first, second);
    const auto listed = [&](const Text& path) {
        window.Loader().StartLoad({path}, false);
        EXPECT_TRUE(WaitFor([&] { return !window.Loader().IsLoading() && window.Loader().Run().taskIdle; }));
        std::set<std::pair<Text, Text>> rows;  // (目录, 名称)
        const FileListModel& model = window.ListModel();
        for (int r = 0; r < model.RowCount(); ++r)
            rows.emplace(model.CellText(r, kColumnFolder), model.CellText(r, kColumnName));
        return rows;
    };
    const std::set<std::pair<Text, Text>> firstRows = {
        {first, Text("a.txt")}, {first, "说明.txt"_t}, {first, "目录"_t}};
    EXPECT_EQ(listed(first), firstRows);
    EXPECT_EQ(listed(second), (std::set<std::pair<Text, Text>>{{second, Text("other.txt")}}));
    EXPECT_EQ(listed(first), firstRows);
}
