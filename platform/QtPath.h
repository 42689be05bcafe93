#pragma once
// The one door by which a local path's bytes reach Qt (QFile, QImageReader, QFileInfo, QUrl,
// QMediaPlayer) or a file URL. Linux names are bytes; a QString holds only what is valid UTF-8,
// so a name in GBK bytes decoded into one names a file that does not exist. A path that survives
// the round trip reaches Qt as itself; any other reaches it as /proc/self/fd/N of a descriptor
// opened on the real bytes and kept open while the QtPath lives.

#include <QString>
#include <QUrl>

#include <string>

namespace platform {

// Whether Qt can hold the path as a QString and give back the same bytes.
bool QtCanHoldPath(const std::string& fsPath);

class QtPath {
public:
    explicit QtPath(std::string fsPath);
    // A regular file for Qt to read: checked without waiting (platform/RegularFile.h) and named
    // by its open descriptor, so that what Qt opens is that file even when the path is replaced
    // by a FIFO meanwhile. Not Reachable(), with `error` set, for anything else.
    static QtPath OfRegularFile(std::string fsPath, int& error);
    ~QtPath();
    QtPath(QtPath&& other) noexcept;
    QtPath& operator=(QtPath&& other) noexcept;
    QtPath(const QtPath&) = delete;
    QtPath& operator=(const QtPath&) = delete;

    const std::string& FsPath() const { return fsPath_; }
    // False when a path Qt cannot hold could not be opened (it is missing, or not ours to see):
    // FileName() then names nothing that exists, as the path itself would not.
    bool Reachable() const { return reachable_; }
    // The name to hand to Qt for the file or folder.
    QString FileName() const { return fileName_; }
    // A file: URL of FileName(), for players and anything else that takes a URL.
    QUrl Url() const { return QUrl::fromLocalFile(fileName_); }

private:
    QtPath() = default;

    std::string fsPath_;
    QString fileName_;
    int fd_ = -1;
    bool reachable_ = true;
};

// The file: URI of a path's bytes with every byte outside the unreserved set (and "/")
// percent-encoded, so that a name in any encoding survives (openers that take URIs).
std::string FsPathFileUri(const std::string& fsPath);

// The bytes of a path that Qt names (a dialog's answer, a dropped URL's local file): the
// /proc/self/fd/N form of a live QtPath, with anything below it, maps back to the real bytes;
// any other name is its UTF-8.
std::string FsPathOfQtName(const QString& name);

// The bytes of the local path a file: URL names (a dropped item, a file manager's answer), every
// percent-encoded byte kept as it is, so that a name in GBK bytes arrives whole; "" for a URL that
// names no local file.
std::string FsPathOfFileUrl(const QUrl& url);

}  // namespace platform
