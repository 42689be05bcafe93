#pragma once
// What the directory tree's engine needs of a tree control. Items are addressed by item number:
// the 0-based position in a pre-order walk of the whole tree (collapsed children included); -1
// means no item. The window layer implements this over its tree widget (TreeViewDriver).

#include "core/text/Text.h"

#include <string>
#include <vector>

// One item to insert.
struct TreeItemSpec {
    Text caption;
    int image = 0;
    int selectedImage = 0;
    int value = 0;  // the item value
    // Give the new item the placeholder child "?" (it has, or may have, children not read yet).
    bool placeholder = false;
    // A local folder's name by its real bytes when the caption does not give them back.
    std::string fsName = {};
};

// The caption of the placeholder child.
inline Text PlaceholderCaption()
{
    return Text("?");
}

class TreeItemControl {
public:
    virtual ~TreeItemControl() = default;

    virtual int GetCount() = 0;
    // 1 for a root; 0 for a bad number.
    virtual int GetIndentLevel(int n) = 0;
    virtual Text GetItemText(int n) = 0;
    // The real bytes of a folder item's name: those given at insertion, else the caption's.
    virtual std::string GetItemFsName(int n) { return GetItemText(n).ToFsName(); }
    virtual int GetItemImage(int n) = 0;  // -1 for a bad number
    virtual int GetItemSelectedImage(int n) = 0;
    virtual int GetItemData(int n) = 0;  // the item value; 0 for a bad number
    virtual bool SetItemText(int n, const Text& text) = 0;
    virtual bool SetItemImage(int n, int image) = 0;
    virtual bool SetItemData(int n, int value) = 0;
    virtual int GetParentItem(int n) = 0;  // -1 for a root
    // The children of n in order (the roots for n = -1).
    virtual std::vector<int> GetChildItems(int n) = 0;
    virtual bool IsExpanded(int n) = 0;
    virtual void Expand(int n) = 0;
    virtual void EnsureVisible(int n) = 0;
    virtual bool IsChecked(int n) = 0;
    virtual bool SetChecked(int n, bool ticked = true) = 0;
    // 1-based positions (item number + 1) of the ticked items, in item order.
    virtual std::vector<int> GetCheckedItems() = 0;
    virtual int GetSelectedItem() = 0;
    // Makes n the current item (-1 clears the selection).
    virtual void SelectItem(int n) = 0;
    virtual int SetBold(int n) = 0;
    virtual int ClearBold(int n) = 0;
    // Appends the items as the last children of parent (roots for a bad parent), in one batch.
    virtual int InsertItems(int parent, const std::vector<TreeItemSpec>& items) = 0;
    // Inserts one item as the last child of parent and returns its item number.
    virtual int InsertItem(int parent, const TreeItemSpec& item) = 0;
    virtual bool DeleteItem(int n) = 0;
    // Deletes every child of n.
    virtual void DeleteChildren(int n) = 0;
    virtual void DeleteAllItems() = 0;
    // The item data bytes (see TreeItemData) of the whole tree.
    virtual std::string GetItemDataBytes() = 0;
};
