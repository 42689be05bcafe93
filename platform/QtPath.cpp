#include "platform/QtPath.h"

#include "platform/RegularFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <utility>

namespace platform {

namespace {

const QString kOwnDescriptors = QStringLiteral("/proc/self/fd/");

QString QtNameOfUtf8(const std::string& utf8)
{
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

}  // namespace

bool QtCanHoldPath(const std::string& fsPath)
{
    if (fsPath.find('\0') != std::string::npos)
        return false;
    const QByteArray back = QtNameOfUtf8(fsPath).toUtf8();
    return back.size() == static_cast<qsizetype>(fsPath.size()) &&
           std::equal(fsPath.begin(), fsPath.end(), back.constBegin());
}

QtPath::QtPath(std::string fsPath) : fsPath_(std::move(fsPath))
{
    if (QtCanHoldPath(fsPath_)) {
        fileName_ = QtNameOfUtf8(fsPath_);
        return;
    }
    // O_PATH opens without reading, so a FIFO does not block and a folder works as well as a file;
    // opening /proc/self/fd/N later opens the item itself.
    fd_ = ::open(fsPath_.c_str(), O_PATH | O_CLOEXEC);
    reachable_ = fd_ >= 0;
    fileName_ = reachable_ ? kOwnDescriptors + QString::number(fd_) : QtNameOfUtf8(fsPath_);
}

QtPath QtPath::OfRegularFile(std::string fsPath, int& error)
{
    QtPath path;
    path.fsPath_ = std::move(fsPath);
    path.fd_ = OpenRegularFile(path.fsPath_, error);
    path.reachable_ = path.fd_ >= 0;
    path.fileName_ = path.reachable_ ? kOwnDescriptors + QString::number(path.fd_) : QString();
    return path;
}

QtPath::~QtPath()
{
    if (fd_ >= 0)
        ::close(fd_);
}

QtPath::QtPath(QtPath&& other) noexcept
    : fsPath_(std::move(other.fsPath_)),
      fileName_(std::move(other.fileName_)),
      fd_(std::exchange(other.fd_, -1)),
      reachable_(other.reachable_)
{
}

QtPath& QtPath::operator=(QtPath&& other) noexcept
{
    if (this != &other) {
        if (fd_ >= 0)
            ::close(fd_);
        fsPath_ = std::move(other.fsPath_);
        fileName_ = std::move(other.fileName_);
        fd_ = std::exchange(other.fd_, -1);
        reachable_ = other.reachable_;
    }
    return *this;
}

std::string FsPathFileUri(const std::string& fsPath)
{
    static const char kHex[] = "0123456789ABCDEF";
    std::string uri = "file://";
    for (const char c : fsPath) {
        const auto byte = static_cast<unsigned char>(c);
        const bool keep = (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') ||
                          (byte >= '0' && byte <= '9') || byte == '-' || byte == '.' || byte == '_' ||
                          byte == '~' || byte == '/';
        if (keep) {
            uri += c;
        } else {
            uri += '%';
            uri += kHex[byte >> 4];
            uri += kHex[byte & 0xF];
        }
    }
    return uri;
}

std::string FsPathOfQtName(const QString& name)
{
    if (name.startsWith(kOwnDescriptors)) {
        const QString rest = name.mid(kOwnDescriptors.size());
        const qsizetype slash = rest.indexOf(QLatin1Char('/'));
        bool isNumber = false;
        const int fd = rest.left(slash < 0 ? rest.size() : slash).toInt(&isNumber);
        char target[PATH_MAX];
        const std::string link = "/proc/self/fd/" + std::to_string(fd);
        const ssize_t length = isNumber ? ::readlink(link.c_str(), target, sizeof target) : -1;
        if (length > 0 && target[0] == '/') {
            std::string bytes(target, static_cast<std::size_t>(length));
            if (slash >= 0)
                bytes += rest.mid(slash).toUtf8().toStdString();
            return bytes;
        }
    }
    return name.toUtf8().toStdString();
}

std::string FsPathOfFileUrl(const QUrl& url)
{
    if (!url.isLocalFile())
        return {};
    // The encoded path holds only ASCII; decoding it as bytes keeps what a QString would lose.
    const QByteArray encoded = url.path(QUrl::FullyEncoded).toLatin1();
    const std::string bytes = QByteArray::fromPercentEncoding(encoded).toStdString();
    return bytes.starts_with("/proc/self/fd/") ? FsPathOfQtName(QString::fromUtf8(bytes)) : bytes;
}

}  // namespace platform
