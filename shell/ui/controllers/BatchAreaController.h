#pragma once
// The main window's batch area: the function tree, the function panel inside which the chosen
// column's panel shows, and the switch of the whole area (menu 批量任务区, toolbar button 批处).
// The panel is made on the first column choice. A change that moves a pane asks for a new layout
// (LayoutWanted).

#include <QObject>
#include <QPointer>

#include <memory>
#include <string>
#include <vector>

class BatchServices;
class ConfigStore;
class FileListModel;
class FunctionPanel;
class QTreeWidgetItem;
class QWidget;
class QtBatchUi;
class TreeViewDriver;

namespace Ui {
class MainWindow;
}

class BatchAreaController : public QObject {
    Q_OBJECT
public:
    // Fills the function tree; `window` owns the panel's windows (undo viewer, placeholders).
    BatchAreaController(Ui::MainWindow& form, ConfigStore& store, BatchServices& services,
                        FileListModel& model, QtBatchUi& batchUi, QWidget* window);
    ~BatchAreaController() override;

    // Created on the first column choice; nullptr before.
    FunctionPanel* Panel() const;
    FunctionPanel& EnsurePanel();
    // The function tree highlights the item under the mouse (the last step of the window's
    // creation).
    void TrackItemUnderMouse();
    TreeViewDriver& FunctionTreeDriver() const { return *functionTreeDriver_; }

    // Shows the panel of the function tree's current item (a group item passes to its first
    // column); nothing while the batch area is off.
    void ShowColumnPanel(bool relayout = false);
    void ToggleBatchArea();
    int CurrentFunctionItem() const;
    void SetCurrentFunctionItem(int index);
    // The 属性 panel, once made, shows the attributes of the list's current local row.
    void MirrorRowAttributes();
    // The real bytes of the list's current row; empty for none or an FTP row.
    std::string CurrentLocalRowPath() const;

signals:
    void LayoutWanted();

private:
    void FillFunctionTree();
    // The item chosen by the user (mouse or keyboard).
    void OnFunctionTreeChanged(int reason);

    Ui::MainWindow& ui_;
    ConfigStore& store_;
    BatchServices& services_;
    FileListModel& model_;
    QtBatchUi& batchUi_;
    QWidget* window_;
    QPointer<FunctionPanel> functionPanel_;
    std::vector<QTreeWidgetItem*> treeItems_;  // by item index
    std::unique_ptr<TreeViewDriver> functionTreeDriver_;
    bool fillingTree_ = false;  // the program sets the tree's current item (reason 2)
};
