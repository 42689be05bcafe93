#pragma once
// What the directory tree's node model (DirectoryTreeNodes) needs of the tree control that shows
// it: the control mirrors the model's shape as the model changes it, and keeps what is the view's
// own (expansion, ticks, the selection). Items are addressed by item number, the 0-based position
// in a pre-order walk of the whole tree (collapsed children included), which is the same in the
// model and in the control; -1 means no item. The window layer implements this over its tree
// widget (TreeViewDriver).

#include "core/text/Text.h"

#include <vector>

// One item to show.
struct TreeItemSpec {
    Text caption;
    int image = 0;
    int selectedImage = 0;
    int value = 0;  // the item value
    // Give the new item the placeholder child "?" (it has, or may have, children not read yet).
    bool placeholder = false;
};

// The caption of the placeholder child.
inline Text PlaceholderCaption()
{
    return Text("?");
}

class TreeItemControl {
public:
    virtual ~TreeItemControl() = default;

    // --- The shape, changed by the model only ----------------------------------------------------
    // Appends the items as the last children of parent (roots for -1), in one batch.
    virtual int InsertItems(int parent, const std::vector<TreeItemSpec>& items) = 0;
    virtual bool DeleteItem(int n) = 0;
    // Deletes every child of n.
    virtual void DeleteChildren(int n) = 0;
    virtual void DeleteAllItems() = 0;
    virtual bool SetItemText(int n, const Text& text) = 0;

    // --- The view's own state --------------------------------------------------------------------
    virtual void Expand(int n) = 0;
    virtual void EnsureVisible(int n) = 0;
    virtual bool SetChecked(int n, bool ticked = true) = 0;
    // 1-based positions (item number + 1) of the ticked items, in item order.
    virtual std::vector<int> GetCheckedItems() = 0;
    virtual int GetSelectedItem() = 0;
    // Makes n the current item (-1 clears the selection).
    virtual void SelectItem(int n) = 0;
};
