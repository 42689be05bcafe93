#pragma once
// The FTP server fixture: a served temporary folder with a Chinese-named file, a sub-folder with a
// link back up, and a sparse 5 GB file, behind a pyftpdlib server on 127.0.0.1; the stored site
// and its password in a site source as the tree and the secret store would give them; every
// status text recorded. Header only, so that the tests of other folders (the batch runs on FTP rows)
// start the same server.

#include "core/RunState.h"
#include "core/services/Messages.h"
#include "net/ftp/FtpSession.h"
#include "net/ftp/FtpSiteSource.h"
#include "net/servers/ServerProcess.h"
#include "support/TempDir.h"
#include "support/TextPrinting.h"

#include <gtest/gtest.h>

#include <QDateTime>

#include <fcntl.h>
#include <sys/stat.h>

#include <filesystem>
#include <memory>
#include <mutex>
#include <ostream>
#include <vector>

class StatusRecorder : public UiHost {
public:
    int ShowMessage(const Text& text, int, const Text&) override
    {
        Record(text);
        return kButtonOk;
    }
    void ShowStatus(const Text& text) override { Record(text); }
    std::vector<Text> Texts()
    {
        std::lock_guard lock(mutex_);
        return texts_;
    }

private:
    void Record(const Text& text)
    {
        std::lock_guard lock(mutex_);
        texts_.push_back(text);
    }
    std::mutex mutex_;
    std::vector<Text> texts_;
};

inline const Text kTestPassword("pw-Geheim-42");

// One stored site and its password.
class FixedFtpSites : public FtpSiteSource {
public:
    void Serve(const FtpSite& site, const Text& password)
    {
        std::lock_guard lock(mutex_);
        site_ = site;
        password_ = password;
    }
    std::vector<FtpSite> Sites() const override
    {
        std::lock_guard lock(mutex_);
        return {site_};
    }
    std::optional<Text> Password(const FtpSite& asked) const override
    {
        std::lock_guard lock(mutex_);
        if (FtpSiteKey(asked) == FtpSiteKey(site_))
            return password_;
        return std::nullopt;
    }

private:
    mutable std::mutex mutex_;
    FtpSite site_;
    Text password_;
};

// The time every served item carries: ten days ago, on a whole minute.
inline QDateTime ServedTime()
{
    static const QDateTime time = [] {
        QDateTime t = QDateTime::currentDateTime().addDays(-10);
        t.setTime(QTime(t.time().hour(), t.time().minute()));
        return t;
    }();
    return time;
}

class FtpServerFixture : public ::testing::Test {
protected:
    // Extra server arguments (encoding, LIST only, idle time-out) and the site's passive flag.
    void StartServer(const QStringList& extra, bool passive = true);
    void TearDown() override;

    FtpSite site_;
    FixedFtpSites sites_;  // site_ with kTestPassword once the server runs
    std::unique_ptr<TempDir> root_;
    std::unique_ptr<ServerProcess> server_;
    StatusRecorder recorder_;
    RunState run_;  // the stop button of the tests' loads and connects
};

inline void StampServedTime(const std::filesystem::path& path)
{
    const auto seconds = static_cast<time_t>(ServedTime().toSecsSinceEpoch());
    struct timespec times[2] = {{seconds, 0}, {seconds, 0}};
    utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW);
}

inline void FtpServerFixture::StartServer(const QStringList& extra, bool passive)
{
    if (!ServerProcess::HasModule("pyftpdlib"))
        GTEST_SKIP() << "python3-pyftpdlib is not installed";
    root_ = std::make_unique<TempDir>();
    const std::filesystem::path root = root_->path();
    WriteFileBytes(root / u8"说明.txt", "hello");
    std::filesystem::create_directory(root / u8"目录");
    WriteFileBytes(root / u8"目录" / u8"内.txt", "inner");
    std::filesystem::create_directory_symlink("..", root / u8"目录" / u8"上");
    WriteFileBytes(root / "big.bin", "");
    std::filesystem::resize_file(root / "big.bin", 5368709120ULL);  // sparse: no 5 GB written
    for (const char8_t* name : {u8"说明.txt", u8"目录/内.txt", u8"目录", u8"big.bin"})
        StampServedTime(root / name);

    QStringList args = {QStringLiteral("--root"),     QString::fromStdString(root.string()),
                        QStringLiteral("--user"),     QStringLiteral("tester"),
                        QStringLiteral("--password"), kTestPassword.toQString()};
    server_ = std::make_unique<ServerProcess>("ftp_server.py", args + extra);
    ASSERT_NE(server_->port(), 0) << "the FTP server did not start";

    site_ = FtpSite{"测试站"_t, Text("127.0.0.1"), Text("tester"), server_->port(), passive};
    sites_.Serve(site_, kTestPassword);
    // The session outlives a test; a new server under the same site key needs a new connection.
    CloseFtpConnection();
    InstallUiHost(&recorder_);
    run_.taskRunning = true;
}

inline void FtpServerFixture::TearDown()
{
    CloseFtpConnection();
    InstallUiHost(nullptr);
    run_.taskRunning = false;
    server_.reset();
}
