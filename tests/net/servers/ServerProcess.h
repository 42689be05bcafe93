#pragma once
// A test server script from tests/net/servers/ run with Debian's Python on 127.0.0.1: started in
// the constructor, killed in the destructor. The script prints "PORT <n>" once it listens.

#include "support/SourceTree.h"

#include <QProcess>
#include <QStringList>

#include <string>

class ServerProcess {
public:
    static constexpr const char* kPython = "/usr/bin/python3";

    ServerProcess(const char* script, const QStringList& arguments)
    {
        const std::string path = (SourceTree() / "tests/net/servers" / script).string();
        process_.setStandardErrorFile(QProcess::nullDevice());
        process_.start(QString::fromLatin1(kPython), QStringList{QString::fromStdString(path)} + arguments);
        if (!process_.waitForStarted(5000))
            return;
        QByteArray line;
        while (!line.endsWith('\n') && process_.waitForReadyRead(10000))
            line += process_.readLine();
        if (line.startsWith("PORT "))
            port_ = line.mid(5).trimmed().toInt();
    }
    ~ServerProcess()
    {
        process_.kill();
        process_.waitForFinished(5000);
    }
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    // 0 when the server did not start.
    int port() const { return port_; }

    // Whether Debian's Python can import the module (the server package is installed).
    static bool HasModule(const char* module)
    {
        QProcess probe;
        probe.start(QString::fromLatin1(kPython),
                    {QStringLiteral("-c"), QStringLiteral("import ") + QString::fromLatin1(module)});
        return probe.waitForFinished(10000) && probe.exitStatus() == QProcess::NormalExit &&
               probe.exitCode() == 0;
    }

private:
    QProcess process_;
    int port_ = 0;
};
