#include "platform/ShellOpen.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QFileInfo>
#include <QMutex>
#include <QProcess>
#include <QStringList>
#include <QUrl>

#include <filesystem>

namespace platform {

namespace {

QString Q(const std::string& utf8)
{
    return QString::fromStdString(utf8);
}

bool StartProgramNow(const ProgramStart& start)
{
    QStringList arguments;
    for (const std::string& argument : start.arguments)
        arguments << Q(argument);
    if (start.wait)
        return QProcess::execute(Q(start.program), arguments) != -2;
    return QProcess::startDetached(Q(start.program), arguments);
}

bool ShowItemOverDBus(const std::string& path)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return false;
    const QString service = QStringLiteral("org.freedesktop.FileManager1");
    QDBusMessage call = QDBusMessage::createMethodCall(
        service, QStringLiteral("/org/freedesktop/FileManager1"), service, QStringLiteral("ShowItems"));
    call << QStringList{Q(FileUriForPath(path))} << QString();
    const QDBusMessage reply = bus.call(call, QDBus::Block, 5000);
    return reply.type() == QDBusMessage::ReplyMessage;
}

QMutex gLaunchersMutex;
DesktopLaunchers gLaunchers;

DesktopLaunchers CurrentLaunchers()
{
    QMutexLocker lock(&gLaunchersMutex);
    DesktopLaunchers launchers = gLaunchers;
    if (!launchers.startProgram)
        launchers.startProgram = StartProgramNow;
    if (!launchers.showItem)
        launchers.showItem = ShowItemOverDBus;
    return launchers;
}

// xdg-open reads a leading "-" as an option; an absolute path never starts with one.
std::string AsOpenerArgument(const std::string& item)
{
    if (!item.starts_with("-"))
        return item;
    return std::filesystem::absolute(std::filesystem::path(item)).string();
}

// A program named by a bare file name would be looked up in PATH; the caller means the file.
std::string AsProgramPath(const std::string& path)
{
    if (path.find('/') != std::string::npos)
        return path;
    return std::filesystem::absolute(std::filesystem::path(path)).string();
}

bool OpenWithDesktop(const std::string& item, bool wait)
{
    return CurrentLaunchers().startProgram({"xdg-open", {AsOpenerArgument(item)}, wait});
}

bool EndsWithExe(const std::string& path)
{
    if (path.size() < 4)
        return false;
    std::string tail = path.substr(path.size() - 4);
    for (char& c : tail)
        c = static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
    return tail == ".exe";
}

std::string ParentFolder(const std::string& path)
{
    std::filesystem::path p(path);
    while (p.has_relative_path() && p.filename().empty())
        p = p.parent_path();  // "a/b/" names b
    const std::filesystem::path parent = p.parent_path();
    return parent.empty() ? std::string(".") : parent.string();
}

}  // namespace

DesktopLaunchers SetDesktopLaunchers(DesktopLaunchers launchers)
{
    QMutexLocker lock(&gLaunchersMutex);
    std::swap(gLaunchers, launchers);
    return launchers;
}

std::string FileUriForPath(const std::string& path)
{
    return QUrl::fromLocalFile(Q(path)).toString(QUrl::FullyEncoded).toStdString();
}

bool StartProgram(const ProgramStart& start)
{
    return CurrentLaunchers().startProgram(start);
}

bool OpenInExplorer(const std::string& path, const ExplorerRequest& request)
{
    if (request.openItself && EndsWithExe(path))
        return CurrentLaunchers().startProgram({AsProgramPath(path), {}, request.wait});
    if (request.openItself)
        return OpenWithDesktop(path, request.wait);
    if (CurrentLaunchers().showItem(path))
        return true;
    return OpenWithDesktop(ParentFolder(path), request.wait);
}

void ShellOpen(const std::string& file, const std::string& parameters)
{
    const QFileInfo info(Q(file));
    if (!parameters.empty() && info.isFile() && info.isExecutable()) {
        ProgramStart start{AsProgramPath(file), {}, false};
        for (const QString& argument : QProcess::splitCommand(Q(parameters)))
            start.arguments.push_back(argument.toStdString());
        CurrentLaunchers().startProgram(start);
        return;
    }
    OpenWithDesktop(file, false);
}

}  // namespace platform
