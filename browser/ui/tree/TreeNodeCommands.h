#pragma once
// The commands of the directory tree's node menus, each on the selected node: local folders,
// virtual folders and the roots (LocalNodeCommands.cpp, RootNodeCommands.cpp), remote folders
// and FTP sites (RemoteNodeCommands.cpp).
//
// Commands that change folders on disk or on a server, or the node a load may be reading, are
// refused while a list or batch task holds the run.

#include "core/text/Text.h"

#include <QObject>

class DirectoryTreeWindow;

class TreeNodeCommands : public QObject {
    Q_OBJECT
public:
    explicit TreeNodeCommands(DirectoryTreeWindow& window);

    int SelectedNode() const;

    // --- Local nodes ----------------------------------------------------------------------------
    void OpenLocalNode();    // 打开: the folder in the file manager
    void LocateLocalNode();  // 定位: its parent folder, with it selected
    void BeginRename();      // 改名: the in-place edit of the node's caption
    void CreateLocalFolder();
    void DeleteLocalFolder();  // to the trash, after asking
    void RemoveVirtualFolder();
    void CopyNodeName();
    void CopyNodePath();
    void RefreshNode();
    void TickChildNodes();
    void AddToVirtualFolders();

    // --- Roots and the tree ----------------------------------------------------------------------
    void ClearRootEntries();
    void ShowRootHelp();
    void RebuildTree();
    void ShowTreeAbout();
    void ShowTreeLimits();

    // --- Remote folders and sites ------------------------------------------------------------------
    void OpenRemoteNode();  // the folder's address in the desktop's FTP handler; never run
    void CreateRemoteFolder();
    // The list's new folder on an FTP node: the folder is made on the server under the selected
    // node, without a node of its own; its FTP path, empty when it was not made. The caller holds
    // the run.
    Text CreateRemoteFolderForList();
    void DeleteRemoteFolder();
    void CopyRemotePath(bool withCredentials);
    void CopyConnectionText();
    void DeleteFtpSite();
    // 1 new, 2 modify the selected site, 0 manage.
    void OpenSiteEditor(int mode);

private:
    // Adds a folder node under the node, selects it and begins the edit of its name.
    void AddFolderNodeAndEdit(int node, const Text& caption);
    // Makes a folder with a free random name in the node's remote folder; its name, empty when
    // the listing or the creation failed (the status line tells why).
    Text MakeRemoteFolder(int node);
    // True (after telling the user) when a task holds the run.
    bool RefusedWhileRunning() const;

    DirectoryTreeWindow& window_;
};
