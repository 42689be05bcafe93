// Rename runs on FTP rows against vsftpd, counted from its protocol log: a run lists its folder
// once and sends RNFR and RNTO per item, yet still refuses a target that is taken and reports a
// source that is gone; a session the server dropped while idle is opened anew for the run.
#include "batch/run/RunBatch.h"
#include "batch/undo/UndoEngine.h"
#include "batch/undo/UndoHistory.h"
#include "net/ftp/EnterFtpFolder.h"
#include "net/ftp/FtpTestServer.h"
#include "net/ftp/FtpUrl.h"
#include "net/ftp/NetworkFtpBackend.h"
#include "net/ftp/VsftpdTestServer.h"
#include "support/BatchTestKit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

using namespace batchtest;
namespace fs = std::filesystem;

namespace {

int CountVerb(const std::vector<std::string>& commands, const std::string& verb)
{
    return static_cast<int>(std::count_if(commands.begin(), commands.end(), [&](const std::string& c) {
        return c == verb || c.starts_with(verb + " ");
    }));
}

class FtpRenameRunLog : public VsftpdFixture {
protected:
    // A run of 常用 giving every row of `names` in the served folder the extension "dat".
    void RunOn(const std::vector<std::string>& names, BatchMode mode = BatchMode::Execute)
    {
        list_ = MemoryFileList();
        for (const std::string& name : names)
            list_.AddRow(FtpPathOf(site_, folder()), Text::FromUtf8(name));
        services_.Run().taskIdle = true;
        RunBatch(services_, NewExtensionRequest(Text("dat")), list_, mode);
    }

    void Connect()
    {
        sites_.Serve(site_, Text());
        ASSERT_TRUE(EnterFtpFolder(sites_, site_, folder()));
    }

    RecordingHosts hosts_;
    FixedFtpSites sites_;
    BatchServices services_{std::make_unique<NetworkFtpBackend>(sites_)};
    MemoryFileList list_;
};

}  // namespace

TEST_F(FtpRenameRunLog, ARunListsItsFolderOnceAndSendsTwoCommandsPerItem)
{
    StartVsftpd();
    if (IsSkipped() || HasFatalFailure())
        return;
    services_.SetUi(&hosts_);
    std::vector<std::string> names;
    for (int i = 0; i < 50; ++i) {
        names.push_back("f" + std::to_string(i) + ".txt");
        Write(root() / names.back(), "x");
    }
    Write(root() / "taken.txt", "keep");
    Write(root() / "taken.dat", "already there");
    names.insert(names.begin() + 20, "taken.txt");
    names.insert(names.begin() + 30, "gone.txt");  // on the list, no longer on the server
    Connect();
    ForgetLog();

    RunOn(names);

    const std::vector<std::string> commands = Commands();
    const int listings = CountVerb(commands, "LIST");
    EXPECT_EQ(CountVerb(commands, "RNFR"), 51) << "the taken target is never asked for";
    EXPECT_EQ(CountVerb(commands, "RNTO"), 50);
    // One listing at the start; the refused RNFR of the item that went lists afresh once.
    EXPECT_EQ(listings, 2);
    // A listing takes a CWD, a passive-mode command and a TYPE besides; nothing else per item.
    EXPECT_LE(static_cast<int>(commands.size()), 2 * 51 + 4 * listings) << ::testing::PrintToString(commands);
    for (int i = 0; i < 50; ++i)
        EXPECT_TRUE(fs::exists(root() / ("f" + std::to_string(i) + ".dat"))) << i;
    EXPECT_EQ(Read(root() / "taken.dat"), "already there");
    EXPECT_EQ(Read(root() / "taken.txt"), "keep");

    ASSERT_EQ(hosts_.summaries.size(), 1u);
    const std::string where = FtpPathOf(site_, folder()).ToUtf8();
    const std::string summary = hosts_.summaries[0].body.ToUtf8();
    EXPECT_NE(summary.find(where + "/taken.txt（目标名称已存在）"), std::string::npos) << summary;
    EXPECT_NE(summary.find(where + "/gone.txt（服务器回应 550 RNFR command failed.）"), std::string::npos)
        << summary;

    // The undo is one run too: the names the execution left are known from one listing.
    ForgetLog();
    services_.Run().taskIdle = true;
    UndoNewestRun(services_, list_);
    const std::vector<std::string> undone = Commands();
    EXPECT_EQ(CountVerb(undone, "LIST"), 1);
    EXPECT_EQ(CountVerb(undone, "RNFR"), 50);
    EXPECT_LE(static_cast<int>(undone.size()), 2 * 50 + 4) << ::testing::PrintToString(undone);
    for (int i = 0; i < 50; ++i)
        EXPECT_TRUE(fs::exists(root() / ("f" + std::to_string(i) + ".txt"))) << i;
}

TEST_F(FtpRenameRunLog, ASessionTheServerDroppedWhileIdleIsOpenedAnewForTheRun)
{
    StartVsftpd(2);
    if (IsSkipped() || HasFatalFailure())
        return;
    services_.SetUi(&hosts_);
    Write(root() / "a.txt", "a");
    Connect();
    ForgetLog();
    std::this_thread::sleep_for(std::chrono::milliseconds(3000));  // past the idle time-out

    RunOn({"a.txt"});

    EXPECT_TRUE(hosts_.summaries.empty()) << hosts_.summaries[0].body.ToUtf8();
    EXPECT_EQ(list_.CellText(0, kColumnPreview).ToUtf8(), "√");
    EXPECT_EQ(Read(root() / "a.dat"), "a");
    EXPECT_EQ(Logins(), 1) << ::testing::PrintToString(Commands());
}

TEST_F(FtpRenameRunLog, ALoginTheServerRefusesGivesItsReplyAsTheReason)
{
    StartVsftpd();
    if (IsSkipped() || HasFatalFailure())
        return;
    services_.SetUi(&hosts_);
    Write(root() / "a.txt", "a");
    site_.user = Text("tester");  // vsftpd serves anonymous logins only
    sites_.Serve(site_, Text("pw"));

    RunOn({"a.txt"});

    ASSERT_EQ(hosts_.summaries.size(), 1u);
    const std::string summary = hosts_.summaries[0].body.ToUtf8();
    EXPECT_NE(summary.find("无法连接 FTP 服务器（服务器回应 530 This FTP server is anonymous only.）"),
              std::string::npos)
        << summary;
    EXPECT_TRUE(fs::exists(root() / "a.txt"));
}
