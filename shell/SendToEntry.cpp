#include "shell/SendToEntry.h"

#include "platform/FileOps.h"
#include "platform/FsPath.h"
#include "platform/QtPath.h"
#include "platform/XdgFolders.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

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

std::string ReadEntry(const std::string& entryPath)
{
    std::ifstream file(entryPath, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

std::string RealPath(const std::string& path)
{
    char buffer[PATH_MAX];
    return realpath(path.c_str(), buffer) ? std::string(buffer) : std::string();
}

bool SameProgram(const std::string& a, const std::string& b)
{
    const std::string realA = RealPath(a);
    return a == b || (!realA.empty() && realA == RealPath(b));
}

bool IsLink(const std::string& path)
{
    struct stat st {};
    return lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

std::string LinkTarget(const std::string& path)
{
    char buffer[PATH_MAX];
    const ssize_t n = readlink(path.c_str(), buffer, sizeof buffer);
    return n > 0 ? std::string(buffer, static_cast<size_t>(n)) : std::string();
}

// The link at `link` leads to `programPath` afterwards: made when missing, turned when it leads
// elsewhere; anything there that is not a link is not ours and stays.
bool PointLink(const std::string& link, const std::string& programPath)
{
    if (IsLink(link) && LinkTarget(link) == programPath)
        return true;
    struct stat st {};
    if (lstat(link.c_str(), &st) == 0 && !S_ISLNK(st.st_mode))
        return false;
    platform::MakeFolders(FsFolderOf(link), 0700);
    const std::string fresh = link + ".new-" + std::to_string(getpid());
    if (IsLink(fresh))
        unlink(fresh.c_str());
    if (symlink(programPath.c_str(), fresh.c_str()) != 0)
        return false;
    if (rename(fresh.c_str(), link.c_str()) != 0) {
        unlink(fresh.c_str());
        return false;
    }
    return true;
}

// The name the entry gives the program: its own path when that is UTF-8, else the link (made to
// lead to it); empty when neither can stand in a desktop entry.
std::string ProgramNameForEntry(const std::string& programPath, const std::string& entryPath)
{
    if (platform::QtCanHoldPath(programPath))
        return programPath;
    const std::string link = SendToLinkPath(entryPath);
    if (!platform::QtCanHoldPath(link) || !PointLink(link, programPath))
        return std::string();
    return link;
}

}  // namespace

std::string SendToEntryPath()
{
    const std::string dataHome = platform::XdgBaseFolder(platform::XdgKind::kData);
    return dataHome.empty() ? dataHome : dataHome + "/applications/zelkbrenvik-sendto.desktop";
}

std::string SendToLinkPath(const std::string& entryPath)
{
    return FsFolderOf(FsFolderOf(entryPath)) + "/zelkbrenvik/send-to/zelkbrenvik";
}

QString SendToEntryText(const QString& programName)
{
    const QString& programPath = programName;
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

std::string SendToEntryProgram(const std::string& entryPath)
{
    const QByteArray text = QByteArray::fromStdString(ReadEntry(entryPath));
    for (const QByteArray& line : text.split('\n'))
        if (line.startsWith("TryExec="))
            return UnescapedStringValue(QString::fromUtf8(line.mid(8)).trimmed()).toStdString();
    return std::string();
}

bool UpdateSendToEntry(bool wanted, const std::string& programPath, const std::string& entryPath)
{
    if (entryPath.empty())
        return false;  // no data folder (no home): there is no entry, and none can be written
    struct stat st {};
    const bool exists = lstat(entryPath.c_str(), &st) == 0;
    const std::string owner = exists ? SendToEntryProgram(entryPath) : std::string();
    const bool ours = !owner.empty() && SameProgram(owner, programPath);
    if (!wanted) {
        // Another copy's entry stays while that copy is there; one that names a program that is
        // gone (or none, as older entries did) goes, and with it the link it named.
        const bool ownerGone = owner.empty() || access(owner.c_str(), X_OK) != 0;
        if (exists && (ours || ownerGone) && unlink(entryPath.c_str()) == 0 &&
            owner == SendToLinkPath(entryPath) && IsLink(owner))
            unlink(owner.c_str());
        return ours && lstat(entryPath.c_str(), &st) == 0;
    }
    const std::string name = ProgramNameForEntry(programPath, entryPath);
    const QString text = name.empty() ? QString() : SendToEntryText(QString::fromUtf8(name));
    if (text.isEmpty())
        return false;
    const std::string bytes = text.toStdString();
    // An entry that is already right is left as it is: menus rescan the folder on every write.
    if (exists && ReadEntry(entryPath) == bytes)
        return true;
    platform::MakeFolders(FsFolderOf(entryPath), 0777);
    // Written beside and renamed over, so that a desktop never reads half an entry.
    const std::string fresh = entryPath + ".new-" + std::to_string(getpid());
    unlink(fresh.c_str());
    if (platform::WriteNewFile(fresh, bytes) != 0)
        return false;
    if (rename(fresh.c_str(), entryPath.c_str()) != 0) {
        unlink(fresh.c_str());
        return false;
    }
    return true;
}
