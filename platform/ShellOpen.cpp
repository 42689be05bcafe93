#include "platform/ShellOpen.h"

#include "platform/DesktopEntryOpen.h"
#include "platform/QtPath.h"
#include "platform/SignalEndReason.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QMutex>
#include <QProcess>
#include <QStringList>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <thread>

extern char** environ;

namespace platform {

namespace {

QString Q(const std::string& utf8)
{
    return QString::fromStdString(utf8);
}

// The reason a watched program gives: its last line of error output, else its exit status.
std::string FailureReasonOf(const std::string& errorOutput, int status)
{
    std::string text = errorOutput;
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' '))
        text.pop_back();
    const std::size_t lineStart = text.rfind('\n');
    if (!text.empty())
        return lineStart == std::string::npos ? text : text.substr(lineStart + 1);
    if (WIFSIGNALED(status))
        return SignalEndReason(WTERMSIG(status));
    return "退出状态 " + std::to_string(WEXITSTATUS(status));
}

// Copies the program's error output to ours, keeping its start, until the program ended; reports
// a failure, then goes on copying for the programs it started (they hold the pipe) until the end.
void WatchProgram(pid_t pid, int errorPipe, std::function<void(const std::string&, int)> failed)
{
    std::string kept;
    bool ended = false;
    int status = 0;
    const auto copyWaiting = [&](int timeoutMs) {
        pollfd wait{errorPipe, POLLIN, 0};
        if (::poll(&wait, 1, timeoutMs) <= 0)
            return 0;
        char buffer[4096];
        const ssize_t got = ::read(errorPipe, buffer, sizeof buffer);
        if (got > 0) {
            [[maybe_unused]] const ssize_t copied = ::write(STDERR_FILENO, buffer, static_cast<size_t>(got));
            if (kept.size() < 4096)
                kept.append(buffer, static_cast<size_t>(got));
            return 1;
        }
        return (got < 0 && errno == EINTR) ? 1 : -1;  // -1: every writer has gone
    };
    const auto report = [&] {
        ended = true;
        if (!(WIFEXITED(status) && WEXITSTATUS(status) == 0))
            failed(FailureReasonOf(kept, status), WIFEXITED(status) ? WEXITSTATUS(status) : -1);
    };
    bool open = true;
    while (open) {
        const int copied = copyWaiting(ended ? -1 : 100);
        open = copied >= 0;
        if (copied == 0 && !ended && ::waitpid(pid, &status, WNOHANG) == pid) {
            while (copyWaiting(0) > 0) {  // what it wrote just before it ended
            }
            report();
        }
    }
    ::close(errorPipe);
    if (!ended) {
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        report();
    }
}

bool StartWatched(const ProgramStart& start)
{
    int pipeEnds[2];
    if (::pipe2(pipeEnds, O_CLOEXEC) != 0)
        return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDERR_FILENO);
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(start.program.c_str()));
    for (const std::string& argument : start.arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    // The program starts with no signal blocked and SIGPIPE at its default, whatever this
    // process set for its own threads.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t none;
    sigset_t pipeSignal;
    sigemptyset(&none);
    sigemptyset(&pipeSignal);
    sigaddset(&pipeSignal, SIGPIPE);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &pipeSignal);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    pid_t pid = 0;
    const int error =
        ::posix_spawnp(&pid, start.program.c_str(), &actions, &attributes, argv.data(), environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeEnds[1]);
    if (error != 0) {
        ::close(pipeEnds[0]);
        errno = error;
        return false;
    }
    const auto failed = start.failed ? start.failed : [](const std::string&, int) {};
    if (start.wait)
        WatchProgram(pid, pipeEnds[0], failed);
    else
        std::thread(WatchProgram, pid, pipeEnds[0], failed).detach();
    return true;
}

// Every program gets its arguments' bytes as they are (a name in GBK stays itself).
bool StartProgramNow(const ProgramStart& start)
{
    return StartWatched(start);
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
DesktopFailureReporter gFailureReporter;

void ReportOpenFailure(const std::string& item, const std::string& reason)
{
    DesktopFailureReporter reporter;
    {
        QMutexLocker lock(&gLaunchersMutex);
        reporter = gFailureReporter;
    }
    if (reporter)
        reporter(item, reason);
}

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

bool IsUtf8(const std::string& bytes)
{
    return QString::fromUtf8(bytes).toUtf8().toStdString() == bytes;
}

// xdg-open finds a local item's type with a tool that dies on a name that is not UTF-8 (a name in
// GBK): such an item is opened in the program xdg-open's own tools choose for it
// (platform/DesktopEntryOpen.h), which gets the name's bytes as they are.
bool OpensThroughDesktopEntry(const std::string& item)
{
    return item.starts_with("/") && !IsUtf8(item);
}

void ReportFailedStart(const std::string& item, const std::string& program)
{
    ReportOpenFailure(item, errno == ENOENT || errno == 0
                                ? "找不到打开程序 " + program
                                : program + ": " + std::string(std::strerror(errno)));
}

bool OpenThroughDesktopEntry(const std::string& item, bool wait)
{
    const auto open = [item, wait] {
        const DesktopEntryChoice choice = ChooseDesktopEntryProgram(item);
        if (choice.command.empty()) {
            ReportOpenFailure(item, choice.problem);
            return false;
        }
        ProgramStart start{choice.command[0], {choice.command.begin() + 1, choice.command.end()}, wait};
        start.failed = [item](const std::string& reason, int exitStatus) {
            ReportOpenFailure(item, OpenFailureReason(item, reason, exitStatus));
        };
        errno = 0;
        const bool started = CurrentLaunchers().startProgram(start);
        if (!started)
            ReportFailedStart(item, choice.command[0]);
        return started;
    };
    if (wait)
        return open();
    // The type and program are asked of two small programs: not on the caller's thread.
    std::thread(open).detach();
    return true;
}

bool OpenWithDesktop(const std::string& item, bool wait)
{
    if (OpensThroughDesktopEntry(item))
        return OpenThroughDesktopEntry(item, wait);
    ProgramStart start{"xdg-open", {AsOpenerArgument(item)}, wait};
    start.failed = [item](const std::string& reason, int exitStatus) {
        ReportOpenFailure(item, OpenFailureReason(item, reason, exitStatus));
    };
    return CurrentLaunchers().startProgram(start);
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

void SetDesktopFailureReporter(DesktopFailureReporter reporter)
{
    QMutexLocker lock(&gLaunchersMutex);
    gFailureReporter = std::move(reporter);
}

DesktopLaunchers SetDesktopLaunchers(DesktopLaunchers launchers)
{
    QMutexLocker lock(&gLaunchersMutex);
    std::swap(gLaunchers, launchers);
    return launchers;
}

std::string OpenFailureReason(const std::string& item, const std::string& openerSays, int exitStatus)
{
    const auto says = [&openerSays](const char* words) {
        return QString::fromStdString(openerSays).contains(QLatin1String(words), Qt::CaseInsensitive);
    };
    // xdg-open's own exit statuses: 2 the item does not exist, 3 no tool to open it with.
    const bool local = item.starts_with("/");
    struct stat info {};
    const bool exists = local && ::lstat(item.c_str(), &info) == 0;
    if (exitStatus == 2 || (local && !exists) || says("No such file") || says("does not exist"))
        return "找不到这个文件或文件夹（不存在或已被移走）";
    if ((exists && ::access(item.c_str(), R_OK) != 0) || says("Permission denied"))
        return "权限不足，不能读取它";
    if (exitStatus == 3 || says("no method available") || says("No application") ||
        says("Failed to find default application"))
        return "没有能打开这类文件的程序";
    if (const std::optional<int> signal = SignalInShellReport(openerSays))
        return SignalEndReason(*signal);
    return openerSays;
}

std::string FileUriForPath(const std::string& path)
{
    return FsPathFileUri(path);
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
    struct stat info {};
    const bool executableFile =
        ::stat(file.c_str(), &info) == 0 && S_ISREG(info.st_mode) && ::access(file.c_str(), X_OK) == 0;
    if (!parameters.empty() && executableFile) {
        ProgramStart start{AsProgramPath(file), {}, false};
        for (const QString& argument : QProcess::splitCommand(Q(parameters)))
            start.arguments.push_back(argument.toStdString());
        CurrentLaunchers().startProgram(start);
        return;
    }
    // The callers have nothing to show a failure in: it is reported here.
    if (OpensThroughDesktopEntry(file)) {
        OpenThroughDesktopEntry(file, false);  // reports its own failures
        return;
    }
    errno = 0;
    if (!OpenWithDesktop(file, false))
        ReportFailedStart(file, "xdg-open（软件包 xdg-utils）");
}

}  // namespace platform
