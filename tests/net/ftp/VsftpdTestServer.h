#pragma once
// vsftpd serving a temporary folder on 127.0.0.1 to anonymous logins, with its protocol log read
// back: the commands a client sent and the logins it made. The client may write in "/pub"
// (folder()), which is root() here. vsftpd needs root to keep a login inside its folder: without
// root the tests are skipped. Header only, so that the batch runs on FTP rows start the same server.

#include "net/ftp/FtpSession.h"
#include "net/ftp/FtpSite.h"
#include "net/servers/ServerProcess.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <QFile>

#include <pwd.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

class VsftpdFixture : public ::testing::Test {
protected:
    static constexpr const char* kVsftpd = "/usr/sbin/vsftpd";

    // Serves a new empty folder (root(), "/pub" on the server); `idleTimeout` seconds of silence
    // end a session.
    void StartVsftpd(int idleTimeout = 300)
    {
        if (!std::filesystem::exists(kVsftpd))
            GTEST_SKIP() << "vsftpd is not installed";
        const passwd* ftpUser = getpwnam("ftp");
        if (geteuid() != 0 || !ftpUser)
            GTEST_SKIP() << "vsftpd needs root and the user ftp";
        state_ = std::make_unique<TempDir>();
        const std::filesystem::path served = state_->path() / "served";
        std::filesystem::create_directories(root());
        std::filesystem::permissions(served, std::filesystem::perms(0755));
        ASSERT_EQ(chown(root().c_str(), ftpUser->pw_uid, ftpUser->pw_gid), 0);
        server_ = std::make_unique<ServerProcess>(
            "vsftpd_server.py",
            QStringList{QStringLiteral("--root"), QString::fromStdString(served.string()),
                        QStringLiteral("--log"), QString::fromStdString(LogPath().string()),
                        QStringLiteral("--idle-timeout"), QString::number(idleTimeout)});
        ASSERT_NE(server_->port(), 0) << "vsftpd did not start";
        site_ = FtpSite{"匿名站"_t, Text("127.0.0.1"), Text(), server_->port(), true};
        CloseFtpConnection();  // the session outlives a test
    }

    void TearDown() override
    {
        CloseFtpConnection();
        server_.reset();
    }

    // The folder the client may write in, and its path on the server.
    std::filesystem::path root() const { return state_->path() / "served" / "pub"; }
    static Text folder() { return Text("/pub"); }

    // The commands the server received since the start (or the last ForgetLog), in order, each
    // as its verb and argument ("RNFR /a.txt").
    std::vector<std::string> Commands() const { return LogEntries("FTP command: Client \"127.0.0.1\", \""); }
    // How many logins the server accepted since then.
    int Logins() const { return static_cast<int>(LogEntries("OK LOGIN: ").size()); }
    void ForgetLog()
    {
        logStart_ = std::filesystem::exists(LogPath()) ? std::filesystem::file_size(LogPath()) : 0;
    }

    FtpSite site_;

private:
    std::filesystem::path LogPath() const { return state_->path() / "protocol.log"; }

    std::vector<std::string> LogEntries(const std::string& marker) const
    {
        std::vector<std::string> found;
        std::ifstream log(LogPath());
        log.seekg(static_cast<std::streamoff>(logStart_));
        for (std::string line; std::getline(log, line);) {
            const auto at = line.find(marker);
            if (at == std::string::npos)
                continue;
            std::string rest = line.substr(at + marker.size());
            if (rest.ends_with('"'))
                rest.pop_back();
            found.push_back(std::move(rest));
        }
        return found;
    }

    std::unique_ptr<TempDir> state_;
    std::unique_ptr<ServerProcess> server_;
    std::uintmax_t logStart_ = 0;
};
