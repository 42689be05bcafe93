#pragma once
// DirectoryTreeNodes: the directory tree's nodes, owned here. Each node keeps its record (what it
// is, its name's bytes, the entry it stands for) and its place in the tree. The tree control only
// shows them: every change of shape goes through here and is mirrored into the control at once,
// so an item number names the same node in the model and in the control.
//
// Item numbers are positions in a pre-order walk (TreeItemControl.h); they are worked out again
// after the shape changed, on the first question that needs them. Everything runs on the UI thread.

#include "browser/tree/TreeItemControl.h"
#include "browser/tree/TreeNodeKind.h"

#include <memory>
#include <string>
#include <vector>

// A node to add.
struct NewTreeNode {
    TreeNodeRecord record;
    // It has, or may have, children not read yet: it gets the placeholder child.
    bool placeholder = false;
    // The node shows the open folder while it is selected (remote folders, folders added one at a
    // time).
    bool openWhenSelected = false;
};

// The caption a node of the record shows: a local folder's name as the list shows it (FsNameText,
// in the naming of its parent), "?" for the placeholder, else the name's bytes.
Text CaptionOfRecord(const TreeNodeRecord& record);

class DirectoryTreeNodes {
public:
    explicit DirectoryTreeNodes(TreeItemControl& view);
    ~DirectoryTreeNodes();
    DirectoryTreeNodes(const DirectoryTreeNodes&) = delete;
    DirectoryTreeNodes& operator=(const DirectoryTreeNodes&) = delete;

    // The control that shows the nodes, for what is its own: expansion, ticks, the selection.
    TreeItemControl& View() { return view_; }

    // --- Reading --------------------------------------------------------------------------------
    int Count();
    // TreeNodeKind::None, an empty name and entry 0 for a bad number.
    TreeNodeKind KindOf(int n);
    const std::string& NameOf(int n);
    int EntryOf(int n);
    Text CaptionOf(int n);
    int ParentOf(int n);  // -1 for a root or a bad number
    // The children of n in order (the roots for n = -1).
    std::vector<int> ChildrenOf(int n);
    int LevelOf(int n);  // 1 for a root; 0 for a bad number
    // Whether the first child of n is the placeholder (n was never opened since it was read).
    bool FirstChildIsPlaceholder(int n);

    // --- Changing; the control follows ------------------------------------------------------------
    // Appends the nodes as the last children of parent (the roots for -1 or a bad number).
    void Append(int parent, const std::vector<NewTreeNode>& nodes);
    // Appends one node and returns its number.
    int AppendOne(int parent, const NewTreeNode& node);
    bool Remove(int n);
    void RemoveChildren(int n);
    void Clear();
    // Gives the node a new name (bytes); it shows the caption of that name.
    void Rename(int n, std::string name);

private:
    struct Node;

    Node* NodeOf(int n);
    void Renumber();

    TreeItemControl& view_;
    std::unique_ptr<Node> top_;  // the parent of the roots
    std::vector<Node*> order_;   // item number -> node
    bool stale_ = false;         // the shape changed since the numbers were worked out
    const std::string noName_;
};
