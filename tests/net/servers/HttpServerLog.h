#pragma once
// The test HTTP server (http_server.py): started over a folder of files, and the requests it
// received read back from its log, one JSON line each.

#include "net/servers/ServerProcess.h"

#include <QByteArray>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

struct Request {
    std::string requestLine;
    std::vector<std::string> headers;  // "Name: value" as received, in order
    std::string body;
    double time = 0;  // of arrival, in seconds
};

inline std::vector<Request> ReadServerLog(const std::string& log)
{
    std::vector<Request> requests;
    QFile file(QString::fromStdString(log));
    if (!file.open(QIODevice::ReadOnly))
        return requests;
    for (const QByteArray& line : file.readAll().split('\n')) {
        if (line.isEmpty())
            continue;
        const QJsonObject entry = QJsonDocument::fromJson(line).object();
        Request request;
        request.requestLine = entry.value(QStringLiteral("requestline")).toString().toStdString();
        for (const QJsonValue& header : entry.value(QStringLiteral("headers")).toArray())
            request.headers.push_back(header.toArray().at(0).toString().toStdString() + ": " +
                                      header.toArray().at(1).toString().toStdString());
        request.body =
            QByteArray::fromHex(entry.value(QStringLiteral("body")).toString().toLatin1()).toStdString();
        request.time = entry.value(QStringLiteral("time")).toDouble();
        requests.push_back(std::move(request));
    }
    return requests;
}

// The server over `root` (its /files/ and /slowfiles/), logging to `log`; port() is 0 when it did
// not start.
inline std::unique_ptr<ServerProcess> StartFileServer(const std::filesystem::path& log,
                                                      const std::filesystem::path& root)
{
    return std::make_unique<ServerProcess>(
        "http_server.py", QStringList{QStringLiteral("--log"), QString::fromStdString(log.string()),
                                      QStringLiteral("--root"), QString::fromStdString(root.string())});
}
