#pragma once
// TreeViewDriver: drives a QTreeWidget by item number, the 0-based position of an item in a
// pre-order walk of the whole tree (collapsed children included).
//
// The pre-order list is cached and rebuilt only after the tree changed shape (items inserted,
// removed or moved), so a loop of item operations costs one walk, not one walk per call. With
// auto-refresh off, insertions leave the numbers as they were until Refresh(); removals always
// renumber, so a number never names a deleted item.
//
// Items keep their image index, selected-image index and item value in data roles; their icon
// comes from the image list. Each window that drives a tree owns its driver. Call everything on
// the UI thread.

#include "browser/tree/TreeItemControl.h"

#include <QColor>
#include <QIcon>
#include <QMetaObject>
#include <QPointer>
#include <QTreeWidget>

#include <map>
#include <unordered_map>
#include <vector>

class TreeViewDriver : public TreeItemControl {
public:
    // Insert positions of InsertItems.
    enum Position { kAsRoot = 1, kFirst = 2, kLast = 3, kSorted = 4 };

    TreeViewDriver() = default;
    ~TreeViewDriver() override;
    TreeViewDriver(const TreeViewDriver&) = delete;
    TreeViewDriver& operator=(const TreeViewDriver&) = delete;

    // Attaches to a tree widget; false (and nothing changed) for any other widget.
    bool Attach(QWidget* window);
    QTreeWidget* Tree() const { return tree_; }

    // The pictures of image indexes 0, 1, 2, ...
    void SetImageList(std::vector<QIcon> images);
    // New items get a check box (unticked).
    void EnableCheckBoxes();
    // The tree highlights the item under the mouse.
    void EnableTrackSelect();
    // New items may be edited in place.
    void SetItemsEditable(bool editable) { editable_ = editable; }

    void SetAutoRefresh(bool on) { autoRefresh_ = on; }
    bool GetAutoRefresh() const { return autoRefresh_; }
    // Rebuilds the item numbers now.
    void Refresh();
    void EnumerateItems() { Refresh(); }

    // --- Items (TreeItemControl's operations are marked override) ---------------------------------
    int GetCount();
    int GetIndentLevel(int n);
    Text GetItemText(int n);  // without leading and trailing blanks
    int GetItemImage(int n);
    int GetItemSelectedImage(int n);
    int GetItemData(int n);
    bool SetItemText(int n, const Text& text) override;
    bool SetItemImage(int n, int image);
    bool SetItemSelectedImage(int n, int image);
    bool SetItemData(int n, int value);
    int GetParentItem(int n);
    std::vector<int> GetChildItems(int n);
    bool IsExpanded(int n);
    void Expand(int n) override;
    void Collapse(int n);
    void EnsureVisible(int n) override;
    bool IsChecked(int n);
    bool SetChecked(int n, bool ticked = true) override;
    std::vector<int> GetCheckedItems() override;
    int GetSelectedItem() override;
    void SelectItem(int n) override;
    int SetBold(int n);
    int ClearBold(int n);
    int InsertItems(int parent, const std::vector<TreeItemSpec>& items) override
    {
        return InsertItems(parent, items, kLast, true);
    }
    int InsertItems(int parent, const std::vector<TreeItemSpec>& items, int position, bool suspendRedraw);
    int InsertItem(int parent, const TreeItemSpec& item);
    bool DeleteItem(int n) override;
    void DeleteChildren(int n) override;
    void DeleteAllItems() override;
    std::string GetItemDataBytes();

    // --- Further operations ----------------------------------------------------------------------
    // The number of children (0 for a bad number).
    int ItemHasChildren(int n);
    int GetFirstVisibleItem();
    // The 1-based position of the item (item number + 1); 0 when it is not in the tree.
    int ItemNumberOfHandle(const QTreeWidgetItem* item);
    QTreeWidgetItem* ItemOf(int n);
    // Whether the current selection change is being made by SelectItem (not by the user).
    bool SelectingFromCode() const { return selectingFromCode_; }
    void SetBackColor(const QColor& color);
    QColor GetBackColor() const;
    void SetTextColor(const QColor& color);
    QColor GetTextColor() const;

private:
    void Detach();
    void EnsureNumbers();
    void Rebuild();
    bool Valid(int n);
    QTreeWidgetItem* MakeItem(const TreeItemSpec& spec) const;
    QIcon IconFor(int image, int selectedImage) const;

    QPointer<QTreeWidget> tree_;
    std::vector<QMetaObject::Connection> connections_;
    std::vector<QTreeWidgetItem*> items_;  // item number -> item
    std::vector<int> levels_;
    std::unordered_map<const QTreeWidgetItem*, int> numbers_;
    bool stale_ = true;     // the tree changed shape since the last rebuild
    bool removed_ = false;  // items were removed since the last rebuild
    bool autoRefresh_ = true;
    bool checkBoxes_ = false;
    bool editable_ = false;
    bool selectingFromCode_ = false;
    std::vector<QIcon> images_;
    mutable std::map<std::pair<int, int>, QIcon> iconCache_;
};
