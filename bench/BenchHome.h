#pragma once
// A benchmark that opens the main window keeps the program's settings, its send-to entry and the
// desktop folder inside a temporary folder, and paints offscreen unless a platform is chosen.

#include <QByteArray>
#include <QDir>
#include <QString>
#include <QTemporaryDir>

namespace bench {

// Call before the application object is made.
inline void KeepProgramFilesIn(const QTemporaryDir& home)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("HOME", home.path().toUtf8());
    qputenv("XDG_DATA_HOME", (home.path() + QStringLiteral("/share")).toUtf8());
    qputenv("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/config")).toUtf8());
    QDir(home.path()).mkpath(QStringLiteral("Desktop"));
}

}  // namespace bench
