#include "platform/Trash.h"

#include "platform/FileOps.h"
#include "platform/FsPath.h"
#include "platform/XdgFolders.h"

#include <QByteArray>
#include <QDateTime>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <string>

namespace {

// The trash of the user's home: $XDG_DATA_HOME/Trash, else ~/.local/share/Trash; empty without a
// home, when only the volumes' own trash folders are left.
std::string HomeTrash()
{
    const std::string data = platform::XdgBaseFolder(platform::XdgKind::kData);
    return data.empty() ? data : JoinFsPath(data, "Trash");
}

// The device of the path, or of the nearest folder above it that exists.
dev_t DeviceOf(std::string path)
{
    struct stat status {};
    while (!path.empty() && ::stat(path.c_str(), &status) != 0)
        path = SplitFsPath(path).first;
    return path.empty() ? 0 : status.st_dev;
}

// The top folder of the volume that holds the path: the highest folder on the same device.
std::string VolumeTop(const std::string& path)
{
    const dev_t device = DeviceOf(path);
    std::string top = SplitFsPath(path).first;
    while (top != "/" && !top.empty()) {
        const std::string above = SplitFsPath(top).first;
        if (above.empty() || DeviceOf(above) != device)
            break;
        top = above;
    }
    return top.empty() ? std::string("/") : top;
}

bool MakePrivateFolder(const std::string& path)
{
    return ::mkdir(path.c_str(), 0700) == 0 || errno == EEXIST;
}

// The trash folder for an item: the home trash on its own volume; elsewhere the volume's
// .Trash/$UID (a sticky, real folder) or .Trash-$UID.
std::string TrashFor(const std::string& path)
{
    const std::string home = HomeTrash();
    if (!home.empty() && DeviceOf(path) == DeviceOf(home))
        return home;
    const std::string top = VolumeTop(path);
    const std::string uid = std::to_string(::getuid());
    const std::string shared = JoinFsPath(top, ".Trash");
    struct stat status {};
    if (::lstat(shared.c_str(), &status) == 0 && S_ISDIR(status.st_mode) && (status.st_mode & S_ISVTX)) {
        const std::string own = JoinFsPath(shared, uid);
        if (MakePrivateFolder(own))
            return own;
    }
    return JoinFsPath(top, ".Trash-" + uid);
}

std::string InfoText(const std::string& path)
{
    const QByteArray encoded = QByteArray::fromStdString(path).toPercentEncoding("/");
    const QString date = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-ddThh:mm:ss"));
    return "[Trash Info]\nPath=" + encoded.toStdString() + "\nDeletionDate=" + date.toStdString() + "\n";
}

}  // namespace

bool MoveToTrash(const std::string& fsPath)
{
    if (fsPath.empty() || fsPath.front() != '/' || !platform::ItemExists(fsPath))
        return false;
    const std::string trash = TrashFor(fsPath);
    const std::string files = JoinFsPath(trash, "files");
    const std::string info = JoinFsPath(trash, "info");
    if (trash == HomeTrash())
        MakePrivateFolder(SplitFsPath(trash).first);  // ~/.local/share may be new
    if (!MakePrivateFolder(trash) || !MakePrivateFolder(files) || !MakePrivateFolder(info))
        return false;
    const auto [folder, name] = SplitFsPath(fsPath);
    // The info file is made first, with O_EXCL: it reserves the name in files/ too.
    for (int number = 1; number < 10000; ++number) {
        const std::string trashedName = number == 1 ? name : name + "." + std::to_string(number);
        const std::string infoPath = JoinFsPath(info, trashedName + ".trashinfo");
        const int fd = ::open(infoPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            return false;  // an unwritable trash: the item stays where it is
        }
        const std::string text = InfoText(fsPath);
        const bool written = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
        ::close(fd);
        const int error = written ? platform::RenameNoReplace(fsPath, JoinFsPath(files, trashedName)) : EIO;
        if (error == 0)
            return true;
        ::unlink(infoPath.c_str());
        if (error != EEXIST)
            return false;  // another volume, or the item is locked: it stays
    }
    return false;
}
