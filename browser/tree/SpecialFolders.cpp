#include "browser/tree/SpecialFolders.h"

#include "core/files/FolderNaming.h"
#include "platform/FsPath.h"

#include <QDir>
#include <QStandardPaths>

#include <cstdlib>
#include <fstream>

namespace {

using Location = QStandardPaths::StandardLocation;

// How a row finds its path: a standard location, or a path below home, or a fixed path.
struct Row {
    const char* caption;  // UTF-8
    int location;         // a QStandardPaths location, or -1
    const char* path;     // below home when relative, else as written; used when location is -1
};

constexpr int kNoLocation = -1;

// The captions keep the rows of the original table where Linux has the same folder; the others
// name the Linux folder that takes the row's place.
const Row kRows[kSpecialFolderCount] = {
    {"我的文档(Documents)", Location::DocumentsLocation, nullptr},
    {"下载(Downloads)", Location::DownloadLocation, nullptr},
    {"桌面(Desktop)", Location::DesktopLocation, nullptr},
    {"字体(Fonts)", kNoLocation, ".local/share/fonts"},
    {"开始菜单(Applications)", Location::ApplicationsLocation, nullptr},
    {"程序菜单(Programs)", kNoLocation, "/usr/share/applications"},
    {"启动菜单(Autostart)", kNoLocation, ".config/autostart"},
    {"我的音乐(Music)", Location::MusicLocation, nullptr},
    {"我的图片(Pictures)", Location::PicturesLocation, nullptr},
    {"我的视频(Videos)", Location::MoviesLocation, nullptr},
    {"缓存(Cache)", Location::GenericCacheLocation, nullptr},
    {"模板(Templates)", kNoLocation, nullptr},
    {"公共(Public)", kNoLocation, nullptr},
    {"回收站(Trash)", kNoLocation, ".local/share/Trash/files"},
    {"脚本(Scripts)", kNoLocation, ".local/share/nautilus/scripts"},
    {"临时文件(Temp)", Location::TempLocation, nullptr},
    {"系统盘(Root)", kNoLocation, "/"},
    {"系统配置(etc)", kNoLocation, "/etc"},
    {"程序(bin)", kNoLocation, "/usr/bin"},
    {"共用程序(share)", kNoLocation, "/usr/share"},
    {"当前用户(Home)", Location::HomeLocation, nullptr},
    {"所有用户(home)", kNoLocation, "/home"},
    {"应用程序数据(Config)", Location::GenericConfigLocation, nullptr},
};

// XDG_TEMPLATES_DIR and XDG_PUBLICSHARE_DIR have no standard location in Qt; read them from
// user-dirs.dirs as the other XDG folders are read.
QString XdgUserDir(const QString& name, const QString& fallback)
{
    // Read by its bytes: a home or config folder named in GBK is no QString.
    const char* xdgConfig = std::getenv("XDG_CONFIG_HOME");
    const std::string configHome =
        xdgConfig && xdgConfig[0] == '/' ? std::string(xdgConfig) : HomeFsPath() + "/.config";
    std::ifstream file(configHome + "/user-dirs.dirs", std::ios::binary);
    if (file) {
        const QString prefix = QStringLiteral("XDG_") + name + QStringLiteral("_DIR=");
        std::string bytes;
        while (std::getline(file, bytes)) {
            QString line = QString::fromUtf8(bytes).trimmed();
            if (!line.startsWith(prefix))
                continue;
            QString value = line.mid(prefix.size());
            if (value.size() >= 2 && value.startsWith(QLatin1Char('"')) && value.endsWith(QLatin1Char('"')))
                value = value.mid(1, value.size() - 2);
            value.replace(QStringLiteral("$HOME"), QDir::homePath());
            return value;
        }
    }
    return QDir::homePath() + QLatin1Char('/') + fallback;
}

QString RowPath(int index)
{
    const Row& row = kRows[index];
    if (index == 11)
        return XdgUserDir(QStringLiteral("TEMPLATES"), QStringLiteral("Templates"));
    if (index == 12)
        return XdgUserDir(QStringLiteral("PUBLICSHARE"), QStringLiteral("Public"));
    // The user's folders of user-dirs.dirs are read as the two above: Qt reads that file by the
    // home's decoded name, which misses it under a home named in GBK.
    switch (row.location) {
        case Location::DocumentsLocation:
            return XdgUserDir(QStringLiteral("DOCUMENTS"), QStringLiteral("Documents"));
        case Location::DownloadLocation:
            return XdgUserDir(QStringLiteral("DOWNLOAD"), QStringLiteral("Downloads"));
        case Location::DesktopLocation:
            return XdgUserDir(QStringLiteral("DESKTOP"), QStringLiteral("Desktop"));
        case Location::MusicLocation:
            return XdgUserDir(QStringLiteral("MUSIC"), QStringLiteral("Music"));
        case Location::PicturesLocation:
            return XdgUserDir(QStringLiteral("PICTURES"), QStringLiteral("Pictures"));
        case Location::MoviesLocation:
            return XdgUserDir(QStringLiteral("VIDEOS"), QStringLiteral("Videos"));
        default:
            break;
    }
    if (row.location != kNoLocation)
        return QStandardPaths::writableLocation(static_cast<Location>(row.location));
    const QString path = QString::fromUtf8(row.path);
    return path.startsWith(QLatin1Char('/')) ? path : QDir::homePath() + QLatin1Char('/') + path;
}

// The Text of a path Qt gave: Qt reads the home folder's name from $HOME decoded, so a home
// named in GBK is put back as its bytes show (core/files/TypedPathBytes.h finds them again).
Text ShownPath(const QString& path)
{
    const QString qtHome = QDir::homePath();
    const std::string home = HomeFsPath();
    if (home.empty() || !(path == qtHome || path.startsWith(qtHome + QLatin1Char('/'))))
        return Text::FromQString(path);
    return FsPathTextInFolders(home) + Text::FromQString(path.mid(qtHome.size()));
}

}  // namespace

Text SpecialFolder(int index, bool wantCaption)
{
    if (index < 0 || index >= kSpecialFolderCount)
        return "超出范围，最小 0，最大 22"_t;
    if (wantCaption)
        return Text::FromUtf8(kRows[index].caption);
    return ShownPath(RowPath(index));
}

Text DesktopFolderPath()
{
    return SpecialFolder(2);
}

Text MyDocumentsPath()
{
    return ShownPath(QDir::homePath());
}
