#pragma once
// The HTTP test server (tests/net/servers/http_server.py) for one test: started on 127.0.0.1 and
// a free port before it, stopped after it, with the requests it received read back from its log.

#include "net/http/CookieJar.h"
#include "net/servers/HttpServerLog.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

inline std::string Payload()
{
    std::string bytes;
    for (int round = 0; round < 1000; ++round)
        for (int b = 0; b < 256; ++b)
            bytes += static_cast<char>(b);
    return bytes;
}

class HttpServer : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!QFile::exists(QString::fromLatin1(ServerProcess::kPython)))
            GTEST_SKIP() << "no /usr/bin/python3 to run the test server";
        log_ = (dir_ / "requests.log").string();
        server_ = std::make_unique<ServerProcess>(
            "http_server.py", QStringList{QStringLiteral("--log"), QString::fromStdString(log_)});
        ASSERT_NE(server_->port(), 0) << "the HTTP server did not start";
        base_ = "http://127.0.0.1:" + std::to_string(server_->port());
        ClearStoredCookies();
    }
    void TearDown() override { ClearStoredCookies(); }

    Text Url(const std::string& path) const { return Text::FromBytes(base_ + path); }

    std::vector<Request> Requests() const { return ReadServerLog(log_); }
    Request LastRequest() const
    {
        const auto requests = Requests();
        return requests.empty() ? Request() : requests.back();
    }
    std::string HostHeader() const { return "Host: 127.0.0.1:" + std::to_string(server_->port()); }

    TempDir dir_;
    std::string log_;
    std::unique_ptr<ServerProcess> server_;
    std::string base_;
};

// Whether the request carries exactly this header line.
inline bool HasHeader(const Request& request, const std::string& header)
{
    return std::find(request.headers.begin(), request.headers.end(), header) != request.headers.end();
}

// A self-signed certificate for 127.0.0.1 made by openssl; false when openssl is missing.
inline bool MakeCertificate(const std::string& cert, const std::string& key)
{
    QProcess openssl;
    openssl.start(QStringLiteral("openssl"),
                  {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"),
                   QStringLiteral("rsa:2048"), QStringLiteral("-nodes"), QStringLiteral("-subj"),
                   QStringLiteral("/CN=127.0.0.1"), QStringLiteral("-days"), QStringLiteral("1"),
                   QStringLiteral("-keyout"), QString::fromStdString(key), QStringLiteral("-out"),
                   QString::fromStdString(cert)});
    return openssl.waitForStarted(5000) && openssl.waitForFinished(30000) && openssl.exitCode() == 0;
}

// The test server speaking TLS with a fresh self-signed certificate; it logs each handshake's
// outcome. `started` is false when openssl is missing.
class TlsTestServer {
public:
    TlsTestServer()
    {
        const std::string cert = (dir_ / "cert.pem").string(), key = (dir_ / "key.pem").string();
        if (!MakeCertificate(cert, key))
            return;
        server_ = std::make_unique<ServerProcess>(
            "http_server.py",
            QStringList{QStringLiteral("--log"), QString::fromStdString(log()), QStringLiteral("--cert"),
                        QString::fromStdString(cert), QStringLiteral("--key"), QString::fromStdString(key)});
    }
    bool started() const { return server_ != nullptr; }
    int port() const { return server_ ? server_->port() : 0; }
    std::string log() const { return (dir_ / "tls.log").string(); }

private:
    TempDir dir_;
    std::unique_ptr<ServerProcess> server_;
};
