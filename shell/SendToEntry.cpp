#include "shell/SendToEntry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace {

// Quotes a program path for an Exec line: inside double quotes the characters " ` $ \ take a
// backslash, and the desktop file's own escaping doubles every backslash once more; "%" is a
// field code unless doubled.
QString QuotedExecArgument(const QString& path)
{
    QString quoted;
    for (const QChar c : path) {
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$'))
            quoted += QStringLiteral("\\\\") + c;
        else if (c == QLatin1Char('\\'))
            quoted += QStringLiteral("\\\\\\\\");
        else if (c == QLatin1Char('%'))
            quoted += QStringLiteral("%%");
        else
            quoted += c;
    }
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

}  // namespace

QString SendToEntryPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::ApplicationsLocation) +
           QStringLiteral("/zelkbrenvik-sendto.desktop");
}

QString SendToEntryText(const QString& programPath)
{
    if (programPath.isEmpty() || programPath.contains(QLatin1Char('\n')) ||
        programPath.contains(QLatin1Char('\r')))
        return QString();
    // No MimeType: an application that lists a type becomes that type's default opener wherever
    // the user has chosen none, and the entry must never change which program opens folders or
    // files. File managers offer it under "Open With" among the other applications.
    return QStringLiteral(
               "[Desktop Entry]\n"
               "Type=Application\n"
               "Name=Zelk·Brenvik\n"
               "Comment=用于选择列表右键发送到Zelk·Brenvik\n"
               "Exec=%1 %F\n"
               "Terminal=false\n")
        .arg(QuotedExecArgument(programPath));
}

bool UpdateSendToEntry(bool wanted, const QString& programPath, const QString& entryPath)
{
    // A stale entry (an older program path) never survives.
    QFile::remove(entryPath);
    if (!wanted)
        return QFileInfo::exists(entryPath);
    const QString text = SendToEntryText(programPath);
    if (text.isEmpty() || !QDir().mkpath(QFileInfo(entryPath).absolutePath()))
        return false;
    QSaveFile file(entryPath);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(text.toUtf8());
    return file.commit();
}
