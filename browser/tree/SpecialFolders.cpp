#include "browser/tree/SpecialFolders.h"

#include "core/files/FolderNaming.h"
#include "platform/FsPath.h"
#include "platform/XdgFolders.h"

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

std::string Home()
{
    const std::string home = HomeFsPath();
    return home.empty() ? QDir::homePath().toStdString() : home;
}

// A folder in an XDG base folder by its bytes (Qt reads the variables decoded, which loses a
// folder named in GBK); empty without a home.
std::string InBaseFolder(platform::XdgKind kind, const char* name = nullptr)
{
    const std::string base = platform::XdgBaseFolder(kind);
    return base.empty() || !name ? base : JoinFsPath(base, name);
}

// $TMPDIR as the system's temporary folder, else /tmp, as Qt finds it but by its bytes.
std::string TempFolder()
{
    std::string temp = std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "";
    while (temp.size() > 1 && temp.back() == '/')
        temp.pop_back();
    return temp.empty() ? std::string("/tmp") : temp;
}

// The user's folder `name` of user-dirs.dirs (XDG_<name>_DIR), read by its bytes: a home, a
// config folder or a value named in GBK is no QString.
std::string XdgUserDir(const std::string& name, const char* fallback)
{
    // Without a config folder nothing is read: every folder is its default below home.
    std::ifstream file(InBaseFolder(platform::XdgKind::kConfig, "user-dirs.dirs"), std::ios::binary);
    const std::string prefix = "XDG_" + name + "_DIR=";
    for (std::string line; file && std::getline(file, line);) {
        const size_t first = line.find_first_not_of(" \t");
        if (first == std::string::npos || line.compare(first, prefix.size(), prefix) != 0)
            continue;
        std::string value = line.substr(first + prefix.size());
        while (!value.empty() && (value.back() == ' ' || value.back() == '\t' || value.back() == '\r'))
            value.pop_back();
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
            value = value.substr(1, value.size() - 2);
        if (value.compare(0, 5, "$HOME") == 0)
            value = Home() + value.substr(5);
        return value;
    }
    return Home() + "/" + fallback;
}

// A row's path by its bytes.
std::string RowPath(int index)
{
    const Row& row = kRows[index];
    if (index == 11)
        return XdgUserDir("TEMPLATES", "Templates");
    if (index == 12)
        return XdgUserDir("PUBLICSHARE", "Public");
    switch (row.location) {
        case Location::DocumentsLocation:
            return XdgUserDir("DOCUMENTS", "Documents");
        case Location::DownloadLocation:
            return XdgUserDir("DOWNLOAD", "Downloads");
        case Location::DesktopLocation:
            return XdgUserDir("DESKTOP", "Desktop");
        case Location::MusicLocation:
            return XdgUserDir("MUSIC", "Music");
        case Location::PicturesLocation:
            return XdgUserDir("PICTURES", "Pictures");
        case Location::MoviesLocation:
            return XdgUserDir("VIDEOS", "Videos");
        case Location::ApplicationsLocation:
            return InBaseFolder(platform::XdgKind::kData, "applications");
        case Location::GenericCacheLocation:
            return InBaseFolder(platform::XdgKind::kCache);
        case Location::GenericConfigLocation:
            return InBaseFolder(platform::XdgKind::kConfig);
        case Location::TempLocation:
            return TempFolder();
        case Location::HomeLocation:
            return Home();
        default:
            break;
    }
    const std::string path = row.path;
    return path.front() == '/' ? path : Home() + "/" + path;
}

// How the tree and the list show a path: a folder named in GBK reads as GBK, and the typed-path
// road (core/files/TypedPathBytes.h) finds its bytes again.
Text ShownPath(const std::string& fsPath)
{
    return fsPath == "/" ? Text("/") : FsPathTextInFolders(fsPath);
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
    return ShownPath(Home());
}
