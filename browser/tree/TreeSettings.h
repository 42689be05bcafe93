#pragma once
// The directory tree's settings in the configuration store: virtual folders (section 虚拟夹),
// FTP sites (远程夹), the hidden roots and folder filters (不显示节点) and the start folder (其他).
//
// Site passwords are never written to the ini file. A password found there (an ini written by
// an older version) is kept in DirectoryTreeData::iniPasswords, and stays in the ini, until the
// secret store keeps it for good (IniPasswordMove.h).

#include "browser/tree/DirectoryTreeData.h"
#include "core/text/Text.h"

class ConfigStore;

// The checks of the menu 不显示节点 and of 启动时转到上次路径.
struct TreeDisplayOptions {
    bool hideHome = false;             // 我的文档
    bool hideSystemRoot = false;       // 系统夹
    bool hideVirtualRoot = false;      // 虚拟夹
    bool hideFtpRoot = false;          // FTP  夹
    bool hideHiddenFolders = true;     // 隐藏文件夹
    bool hideSystemFolders = false;    // 系统文件夹
    bool hideReadOnlyFolders = false;  // 只读文件夹
    bool goToLastPath = true;          // 启动时转到上次路径

    // The attribute bits that keep a folder out of the tree (1 read-only, 2 hidden, 4 system).
    int HiddenAttributeMask() const;
};

// What the settings give at start.
struct TreeStartSettings {
    Text startFolder;  // 启动目录: the path selected when the settings were last written
};

// Reads every tree setting. A fresh ini gives one virtual folder (the program's folder, named
// "本程序所在目录") and no FTP site.
void LoadTreeConfig(ConfigStore& store, const Text& programFolder, DirectoryTreeData& data,
                    TreeDisplayOptions& options, TreeStartSettings& start);

// Writes every tree setting; `selectedPath` becomes 启动目录.
void SaveTreeConfig(ConfigStore& store, const DirectoryTreeData& data, const TreeDisplayOptions& options,
                    const Text& selectedPath);
