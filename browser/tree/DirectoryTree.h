#pragma once
// The directory tree's engine over its node model (DirectoryTreeNodes): the roots, the path of
// every node, the lazy reading of children, ticking, and finding a path in the tree.
//
// What a node is comes from its record in the model (TreeNodeKind.h). Local paths use "/"; a drive is a mount
// point; FTP nodes have paths "FTP://" + address (with credentials: the site key, which never
// holds the password) + "/" + folders. Everything here runs on the UI thread.

#include "browser/list/ListSource.h"
#include "browser/tree/DirectoryTreeData.h"
#include "browser/tree/DirectoryTreeNodes.h"
#include "browser/tree/Drives.h"
#include "browser/tree/TreeSettings.h"
#include "net/ftp/FtpBackend.h"

#include <vector>

// What the tree asks of its window.
class DirectoryTreeHost {
public:
    virtual ~DirectoryTreeHost() = default;
    // Load these sources into the file list (the ticked nodes).
    virtual void StartListLoad(const std::vector<ListSource>& sources) = 0;
    virtual void Beep() {}
    // A refresh ends by enabling the tree window and giving the tree control the focus.
    virtual void FinishRefresh() {}
};

class DirectoryTree {
public:
    // FTP sites' folders are listed through `ftp`; without one they cannot be opened.
    DirectoryTree(DirectoryTreeNodes& nodes, DirectoryTreeData& data, TreeDisplayOptions& options,
                  DirectoryTreeHost& host, FtpBackend* ftp = nullptr);

    DirectoryTreeNodes& Nodes() { return nodes_; }
    DirectoryTreeData& Data() { return data_; }
    TreeDisplayOptions& Options() { return options_; }
    FtpBackend* Ftp() const { return ftp_; }

    // --- Nodes, paths and ticks --------------------------------------------------------------

    // The path of a node by its kind; "" for -1. withCredentials puts the site key in FTP paths.
    Text TreeNodePath(int item, bool withCredentials = false);
    // The real bytes of a local node's path: the folder nodes' names as they are on disk, which
    // their captions do not give back when a name is not valid UTF-8.
    std::string TreeNodeFsPath(int item);
    Text SelectedPath() { return TreeNodePath(nodes_.View().GetSelectedItem()); }
    // Clears the tree and builds the roots; unless noRestore, the selected node's path is found
    // again afterwards.
    void BuildTreeRoots(bool noRestore);
    void AddDriveNodes(int computerItem);
    // Makes the node the only ticked one (the grouping roots are only unticked).
    void TickSingleTreeNode(int item, bool startLoad = false, bool ensureVisible = false,
                            bool select = false);
    // The paths of the ticked nodes in item order, FTP paths with the site key.
    std::vector<Text> TickedFolderPaths();
    // The same as list sources: local ones with their real bytes.
    std::vector<ListSource> TickedFolderSources();
    // The site of the nearest site node at or above the item; an empty site when there is none.
    FtpSite SiteOfTreeNode(int item);
    int SiteIndexOfTreeNode(int item);  // 0-based index in ftpSites, or -1
    // The first root of the kind; -1 when none.
    int FindRootNode(TreeNodeKind kind);
    // The drive of a drive node, or of the drive list for a path.
    Text DriveRootOfNode(int item);
    // The word a drive node shows for an empty label ("硬盘", ...); empty for other nodes.
    Text DriveKindWordOfNode(int item);

    // --- Reading children (first expansion and refresh) -----------------------------------------

    void RefreshTreeNode(int node);
    void LoadNodeIfUnexpanded(int node);
    bool FirstChildIsPlaceholder(int node) { return nodes_.FirstChildIsPlaceholder(node); }
    void DeleteTreeChildren(int node) { nodes_.RemoveChildren(node); }
    // The local sub-folders of the node under it, each with a placeholder when it has
    // sub-folders itself; an empty path (real bytes) means the node's own path. Returns the count.
    int FillSubFolders(int node, std::string fsPath = {});
    bool FillFtpSubFolders(int node, Text path = Text());
    void RefreshSystemFolders(int node);
    void RefreshVirtualFolders(int node);
    void RefreshFtpSites(int node);

    // --- Finding a path ------------------------------------------------------------------------

    // Finds or creates the node of a local path, expands to it, selects it and shows it; unless
    // noTick it is ticked (without loading). FTP paths are not handled (false).
    bool ExpandTreeToPath(Text path, bool noTick = false);
    int DescendToPath(const std::vector<Text>& segments, int node, Text base);
    int FindChildByCaption(int node, const Text& caption);

    // --- Hover tips ----------------------------------------------------------------------------

    // The tool tip of a node (lines separated by CR LF); the password of a site is masked.
    Text HoverText(int item);

private:
    int RootOfPath(const Text& path, Text& base);

    TreeItemControl& View() { return nodes_.View(); }

    DirectoryTreeNodes& nodes_;
    DirectoryTreeData& data_;
    TreeDisplayOptions& options_;
    DirectoryTreeHost& host_;
    FtpBackend* ftp_;
    std::vector<Text> driveRoots_;  // a drive node's entry is its 1-based index here
    std::vector<Text> driveKindWords_;
};

// Root captions.
Text DesktopCaption();
Text HomeCaption();
Text ComputerCaption();
Text SystemRootCaption();
Text VirtualRootCaption();
Text FtpRootCaption();
