#pragma once
// The window 元符设置: every placeholder in a tree on the left and the selected one's name and
// parameters in the grid 表 on the right. The tree's menu adds a derived placeholder (a copy of
// the selected one named after its new place), copies definitions as text and pastes them back,
// deletes one, clears a root's layer and copies a reference; the grid edits names and parameters
// (a boolean flips instead of opening an editor).
//
// Every change replaces the edited definition in the store at once; the store swaps in a new
// table, so an automatic preview that is expanding meanwhile keeps the table it started with and
// the next one sees the change. Closing the window writes the whole store to section 元符.

#include "naming/store/ParameterCatalogue.h"
#include "naming/store/PlaceholderDefinition.h"

#include <QWidget>

#include <memory>

class ConfigStore;
class PlaceholderStore;
class QMenu;
class QTreeWidgetItem;
namespace Ui {
class PlaceholderManagerWindow;
}

class PlaceholderManagerWindow : public QWidget {
    Q_OBJECT
public:
    PlaceholderManagerWindow(PlaceholderStore& store, ConfigStore& config, QWidget* owner = nullptr);
    ~PlaceholderManagerWindow() override;  // writes the store

    // The commands of the tree's menu, on the selected item.
    void AddDerived();
    void CopyDefinition(bool append);
    void PasteDefinitions();
    void DeleteDerived();
    void ClearLayer();
    void CopyReference();

    // Grid rows: 0 the description, 1 the name, 2.. the parameters.
    static constexpr int kNameRow = 1;

private:
    void OnTreeSelection();
    void ShowDefinition();
    void ShowCategory(const QTreeWidgetItem* item);
    void SetRow(int row, const Text& item, const Text& value, const Text& type, const Text& help);
    // Writes the value of a grid row into the working copy and the store.
    void StoreRow(int row);
    void OnCellDoubleClicked(int row, int column);
    void ShowTreeMenu(const QPoint& at);
    void ShowGridMenu(const QPoint& at);
    bool IsValueCell(int row, int column) const;
    QTreeWidgetItem* RootItemOfSelection() const;
    bool eventFilter(QObject* watched, QEvent* event) override;

    std::unique_ptr<Ui::PlaceholderManagerWindow> ui;
    PlaceholderStore& store_;
    ConfigStore& config_;
    QMenu* treeMenu_ = nullptr;
    QMenu* gridMenu_ = nullptr;
    // The selection shown in the grid.
    int slot_ = -1;
    int index_ = -1;  // 0-based definition index
    PlaceholderDefinition working_;
    std::vector<ParameterRow> rows_;  // the name row first, then the catalogue
    bool filling_ = false;
};
