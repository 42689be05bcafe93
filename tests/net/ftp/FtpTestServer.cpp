#include "FtpTestServer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

void Stamp(const fs::path& path)
{
    const auto seconds = static_cast<time_t>(ServedTime().toSecsSinceEpoch());
    struct timespec times[2] = {{seconds, 0}, {seconds, 0}};
    utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW);
}

}  // namespace

void FtpServerFixture::StartServer(const QStringList& extra, bool passive)
{
    if (!ServerProcess::HasModule("pyftpdlib"))
        GTEST_SKIP() << "python3-pyftpdlib is not installed";
    root_ = std::make_unique<TempDir>();
    const fs::path root = root_->path();
    WriteFileBytes(root / u8"说明.txt", "hello");
    fs::create_directory(root / u8"目录");
    WriteFileBytes(root / u8"目录" / u8"内.txt", "inner");
    fs::create_directory_symlink("..", root / u8"目录" / u8"上");
    WriteFileBytes(root / "big.bin", "");
    fs::resize_file(root / "big.bin", 5368709120ULL);  // sparse: no 5 GB written
    for (const char8_t* name : {u8"说明.txt", u8"目录/内.txt", u8"目录", u8"big.bin"})
        Stamp(root / name);

    QStringList args = {QStringLiteral("--root"),     QString::fromStdString(root.string()),
                        QStringLiteral("--user"),     QStringLiteral("tester"),
                        QStringLiteral("--password"), kTestPassword.toQString()};
    server_ = std::make_unique<ServerProcess>("ftp_server.py", args + extra);
    ASSERT_NE(server_->port(), 0) << "the FTP server did not start";

    site_ = FtpSite{"测试站"_t, Text("127.0.0.1"), Text("tester"), server_->port(), passive};
    const FtpSite site = site_;
    InstallFtpSitesSource([site] { return std::vector<FtpSite>{site}; });
    InstallFtpPasswordSource([site](const FtpSite& asked) -> std::optional<Text> {
        if (FtpSiteKey(asked) == FtpSiteKey(site))
            return kTestPassword;
        return std::nullopt;
    });
    // The session outlives a test; a new server under the same site key needs a new connection.
    CloseFtpConnection();
    InstallUiHost(&recorder_);
    gTaskRunState.taskRunning = true;
}

void FtpServerFixture::TearDown()
{
    CloseFtpConnection();
    InstallUiHost(nullptr);
    InstallFtpSitesSource(nullptr);
    InstallFtpPasswordSource(nullptr);
    gTaskRunState.taskRunning = false;
    server_.reset();
}
