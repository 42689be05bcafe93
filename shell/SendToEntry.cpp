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

// A desktop entry's string value: a backslash and a tab are escaped; a path never holds a line
// break.
QString EscapedStringValue(const QString& value)
{
    QString escaped = value;
    escaped.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    escaped.replace(QLatin1Char('\t'), QStringLiteral("\\t"));
    return escaped;
}

QString UnescapedStringValue(const QString& value)
{
    QString plain;
    for (qsizetype i = 0; i < value.size(); ++i) {
        if (value[i] != QLatin1Char('\\') || i + 1 == value.size()) {
            plain += value[i];
            continue;
        }
        const QChar next = value[++i];
        plain += next == QLatin1Char('s')   ? QChar(QLatin1Char(' '))
                 : next == QLatin1Char('t') ? QChar(QLatin1Char('\t'))
                 : next == QLatin1Char('n') ? QChar(QLatin1Char('\n'))
                 : next == QLatin1Char('r') ? QChar(QLatin1Char('\r'))
                                            : next;
    }
    return plain;
}

QByteArray ReadEntry(const QString& entryPath)
{
    QFile file(entryPath);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool SameProgram(const QString& a, const QString& b)
{
    const QString canonicalA = QFileInfo(a).canonicalFilePath();
    return a == b || (!canonicalA.isEmpty() && canonicalA == QFileInfo(b).canonicalFilePath());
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
    // files. File managers offer it under "Open With" among the other applications; NoDisplay
    // keeps it out of the menus, where the installed program has its own entry. TryExec makes
    // desktops ignore it once the program it names is gone.
    return QStringLiteral(
               "[Desktop Entry]\n"
               "Type=Application\n"
               "Name=Zelk·Brenvik\n"
               "Comment=用于选择列表右键发送到Zelk·Brenvik\n"
               "Icon=org.zelkbrenvik.ZelkBrenvik\n"
               "TryExec=%1\n"
               "Exec=%2 %F\n"
               "NoDisplay=true\n"
               "Terminal=false\n")
        .arg(EscapedStringValue(programPath), QuotedExecArgument(programPath));
}

QString SendToEntryProgram(const QString& entryPath)
{
    const QByteArray text = ReadEntry(entryPath);
    for (const QByteArray& line : text.split('\n'))
        if (line.startsWith("TryExec="))
            return UnescapedStringValue(QString::fromUtf8(line.mid(8)).trimmed());
    return QString();
}

bool UpdateSendToEntry(bool wanted, const QString& programPath, const QString& entryPath)
{
    const bool exists = QFileInfo::exists(entryPath);
    const QString owner = exists ? SendToEntryProgram(entryPath) : QString();
    const bool ours = !owner.isEmpty() && SameProgram(owner, programPath);
    if (!wanted) {
        // Another copy's entry stays while that copy is there; one that names a program that is
        // gone (or none, as older entries did) goes.
        const bool ownerGone = owner.isEmpty() || !QFileInfo(owner).isExecutable();
        if (exists && (ours || ownerGone))
            QFile::remove(entryPath);
        return ours && QFileInfo::exists(entryPath);
    }
    const QString text = SendToEntryText(programPath);
    if (text.isEmpty())
        return false;
    // An entry that is already right is left as it is: menus rescan the folder on every write.
    if (exists && ReadEntry(entryPath) == text.toUtf8())
        return true;
    if (!QDir().mkpath(QFileInfo(entryPath).absolutePath()))
        return false;
    QSaveFile file(entryPath);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(text.toUtf8());
    return file.commit();
}
