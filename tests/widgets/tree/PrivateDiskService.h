#pragma once
// A private message bus that stands in for the system bus (DBUS_SYSTEM_BUS_ADDRESS points at it
// while this lives), and on it, when asked, a stand-in of the disk service made with
// python3-dbusmock from udisks2_template.py. Both processes end with this object.

#include "support/SourceTree.h"
#include "support/TempDir.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QElapsedTimer>
#include <QProcess>
#include <QThread>

#include <cstdlib>
#include <string>
#include <vector>

namespace treetest {

class PrivateDiskService {
public:
    PrivateDiskService()
    {
        hadAddress_ = std::getenv("DBUS_SYSTEM_BUS_ADDRESS") != nullptr;
        savedAddress_ = qgetenv("DBUS_SYSTEM_BUS_ADDRESS");
        daemon_.start(QStringLiteral("dbus-daemon"), {QStringLiteral("--session"), QStringLiteral("--nofork"),
                                                      QStringLiteral("--print-address=1")});
        if (!daemon_.waitForStarted(5000))
            return;
        QElapsedTimer timer;
        timer.start();
        while (!daemon_.canReadLine() && timer.elapsed() < 10000)
            daemon_.waitForReadyRead(100);
        address_ = QString::fromUtf8(daemon_.readLine()).trimmed();
        if (!address_.isEmpty())
            qputenv("DBUS_SYSTEM_BUS_ADDRESS", address_.toUtf8());
    }
    ~PrivateDiskService()
    {
        for (QProcess* process : {&mock_, &daemon_}) {
            if (process->state() != QProcess::NotRunning) {
                process->terminate();
                if (!process->waitForFinished(5000)) {
                    process->kill();
                    process->waitForFinished(5000);
                }
            }
        }
        if (hadAddress_)
            qputenv("DBUS_SYSTEM_BUS_ADDRESS", savedAddress_);
        else
            qunsetenv("DBUS_SYSTEM_BUS_ADDRESS");
    }
    PrivateDiskService(const PrivateDiskService&) = delete;
    PrivateDiskService& operator=(const PrivateDiskService&) = delete;

    // Whether the bus runs (dbus-daemon is there).
    bool BusRuns() const { return !address_.isEmpty(); }

    // Starts the disk service with these volumes ("name|device|mount point|file system|label|
    // answer", see the template); false when python3-dbusmock is missing or it did not come up.
    bool Start(const std::vector<std::string>& volumes)
    {
        if (!BusRuns())
            return false;
        QString list;
        for (const std::string& volume : volumes)
            list += (list.isEmpty() ? QString() : QStringLiteral(",")) + QStringLiteral("\"") +
                    QString::fromStdString(volume) + QStringLiteral("\"");
        const QString parameters = QStringLiteral("{\"volumes\": [%1], \"journal\": \"%2\"}")
                                       .arg(list, QString::fromStdString(Journal().string()));
        const QString script =
            QString::fromStdString((SourceTree() / "tests/widgets/tree/udisks2_template.py").string());
        // Debian's own interpreter, which the python3-dbusmock package serves.
        mock_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        mock_.start(QStringLiteral("/usr/bin/python3"),
                    {QStringLiteral("-m"), QStringLiteral("dbusmock"), QStringLiteral("--system"),
                     QStringLiteral("-t"), script, QStringLiteral("-p"), parameters});
        if (!mock_.waitForStarted(5000))
            return false;
        const QString probe = QStringLiteral("zb-test-probe");
        bool registered = false;
        {
            QDBusConnection bus = QDBusConnection::connectToBus(address_, probe);
            QElapsedTimer timer;
            timer.start();
            while (!registered && timer.elapsed() < 15000 && mock_.state() == QProcess::Running) {
                registered =
                    bus.interface() &&
                    bus.interface()->isServiceRegistered(QStringLiteral("org.freedesktop.UDisks2")).value();
                if (!registered)
                    QThread::msleep(50);
            }
        }
        QDBusConnection::disconnectFromBus(probe);
        return registered;
    }

    // The labels the service took, one a line.
    std::filesystem::path Journal() const { return dir_ / "journal"; }

private:
    TempDir dir_;
    QProcess daemon_;
    QProcess mock_;
    QString address_;
    QByteArray savedAddress_;
    bool hadAddress_ = false;
};

}  // namespace treetest
