#pragma once
// The file list as the main window hosts it: the view's icons, row heights and column fitting,
// the current row in the status bar, dragging rows, the header's sort popup, files dropped onto
// the list and paths put into it (command line, multiple-file choice).

#include "core/text/Text.h"
#include "core/ui/DropTarget.h"

#include <QObject>

#include <vector>

class BatchServices;
class FileListModel;
class ListLoader;
class ListRowDragging;
class ListSortControls;
class QLabel;
class QWidget;
class TreePaneController;

namespace Ui {
class MainWindow;
}

class ListViewController : public QObject {
    Q_OBJECT
public:
    // `rowPane` and `sizePane` show the current row and its size; `window` owns the row dragging.
    ListViewController(Ui::MainWindow& form, BatchServices& services, FileListModel& model,
                       ListLoader& loader, const TreePaneController& treePane, QLabel& rowPane,
                       QLabel& sizePane, QWidget* window);

    // Puts paths into the list on the UI thread (command line, multiple-file choice).
    void AddPathsToList(const std::vector<Text>& paths, bool locateFirst, bool keepFilter);
    // One dropped file; the last of a drop (index == count) fills the list.
    void OnFilesDropped(int count, int index, const std::string& fsPath, const Text& path);
    // The header's right click: the sort popup for that column.
    void ShowSortPopup(int column);
    int SortHeaderColumn() const { return sortHeaderColumn_; }
    // Header clicks and the sort popup's kinds (SortByHeader, OnSortKindSelected).
    ListSortControls& SortControls() const { return *sortControls_; }
    // Dragging the list's rows to another place (its mouse state is shared with the hover tips).
    ListRowDragging& RowDragging() const { return *rowDragging_; }

private:
    void HideSortPopupOnBlur(QWidget* now);

    Ui::MainWindow& ui_;
    BatchServices& services_;
    FileListModel& model_;
    ListLoader& loader_;
    const TreePaneController& treePane_;
    ListRowDragging* rowDragging_ = nullptr;
    ListSortControls* sortControls_ = nullptr;
    DropTarget dropTarget_;                                   // files dropped onto the list
    std::vector<std::pair<std::string, Text>> droppedPaths_;  // bytes, shown
    int sortHeaderColumn_ = 0;
};
