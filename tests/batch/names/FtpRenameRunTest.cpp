// A rename run on an FTP row against the test FTP server: a connection that the server drops on
// RNTO is settled by looking at both names over a new connection, so the row, the failure line
// and the undo history say what the server really did; a refused rename gives the server's reply.
#include "batch/run/RunBatch.h"
#include "batch/undo/UndoEngine.h"
#include "batch/undo/UndoHistory.h"
#include "net/ftp/FtpTestServer.h"
#include "net/ftp/FtpUrl.h"
#include "net/ftp/NetworkFtpBackend.h"
#include "support/BatchTestKit.h"

#include <gtest/gtest.h>

using namespace batchtest;
namespace fs = std::filesystem;

namespace {

class FtpRenameRun : public FtpServerFixture {
protected:
    // A run of 常用 that gives the served "说明.txt" the main name 新, on a list of that one row.
    void RenameServedFile(BatchServices& services, MemoryFileList& list)
    {
        list = MemoryFileList();
        list.AddRow(FtpPathOf(site_, Text("/")), "说明.txt"_t);
        services.Run().taskIdle = true;
        RunBatch(services, NewMainNameRequest("新"_t), list, BatchMode::Execute);
    }

    std::vector<std::string> ServedTopFiles() const
    {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(root_->path()))
            if (entry.is_regular_file())
                names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
};

}  // namespace

TEST_F(FtpRenameRun, ADroppedOrRefusedRenameShowsWhatTheServerDid)
{
    struct Case {
        const char* label;
        QStringList serverArguments;
        bool removeBeforeRun;            // the served file is gone before the run
        const char* mark;                // of the row after the run
        const char* failure;             // the failure line's reason; nullptr: none
        std::vector<std::string> after;  // the served files after the run
    };
    const Case cases[] = {
        {"renamed, then the connection dropped",
         {QStringLiteral("--cut-at-rnto"), QStringLiteral("after")},
         false,
         "√",
         nullptr,
         {"big.bin", "新.txt"}},
        {"dropped before the rename",
         {QStringLiteral("--cut-at-rnto"), QStringLiteral("before")},
         false,
         "×",
         "与 FTP 服务器的连接中断，没有改名",
         {"big.bin", "说明.txt"}},
        {"refused by the server", {}, true, "×", "服务器回应 550 No such file or directory.", {"big.bin"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        StartServer(c.serverArguments);
        if (IsSkipped() || HasFatalFailure())
            return;
        if (c.removeBeforeRun)
            fs::remove(root_->path() / u8"说明.txt");
        RecordingHosts hosts;
        InstallUiHost(&recorder_);  // the hosts above took the message seam
        BatchServices services(std::make_unique<NetworkFtpBackend>(sites_));
        services.SetUi(&hosts);
        MemoryFileList list;
        RenameServedFile(services, list);

        EXPECT_EQ(ServedTopFiles(), c.after);
        EXPECT_EQ(list.CellText(0, kColumnPreview).ToUtf8(), c.mark);
        if (c.failure) {
            ASSERT_EQ(hosts.summaries.size(), 1u);
            EXPECT_EQ(hosts.summaries[0].body.ToUtf8(),
                      (FtpPathOf(site_, Text("/")) + "/说明.txt"_t).ToUtf8() + "（" + c.failure + "）\r\n");
            EXPECT_TRUE(services.History().Empty()) << "no undo for a rename that did not happen";
            continue;
        }
        EXPECT_TRUE(hosts.summaries.empty());
        EXPECT_EQ(list.CellText(0, kColumnName), "新.txt"_t);
        ASSERT_FALSE(services.History().Empty()) << "the server renamed it: undo must know";

        // Undo meets the same dropped connection and settles it the same way.
        services.Run().taskIdle = true;
        UndoNewestRun(services, list);
        EXPECT_EQ(ServedTopFiles(), (std::vector<std::string>{"big.bin", "说明.txt"}));
        EXPECT_TRUE(services.History().Empty());
    }
}
