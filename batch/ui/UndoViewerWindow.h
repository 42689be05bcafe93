#pragma once
// The window 撤销记录查看器: one row per entry of the undo history, to undo a chosen entry,
// delete one or clear them all. Rows follow the history as it changes (a new run, the toolbar's
// undo) and name their entries by id, never by a row number that may have moved. The window is
// disabled while a task runs.

#include "batch/undo/UndoHistory.h"

#include <QWidget>

#include <memory>

class BatchServices;
class FileListAccess;
class QTimer;

namespace Ui {
class UndoViewerWindow;
}

class UndoViewerWindow : public QWidget {
    Q_OBJECT
public:
    // A window of its own over the owner, destroyed when closed; `list` receives restored items.
    // `services` hold the history shown and undo with it.
    UndoViewerWindow(BatchServices& services, FileListAccess& list, QWidget* owner = nullptr);
    ~UndoViewerWindow() override;

    void FillUndoViewer();
    void UndoSelectedRecord();
    void DeleteSelectedUndoRecord();
    void ClearUndoHistory();

private:
    // The entry of the current row; 0 when no row is current.
    UndoEntryId CurrentEntryId() const;
    // After a row left: the row now at the same position becomes current (none past the end).
    void SelectRowAt(int row);
    void FollowTaskState();

    std::unique_ptr<Ui::UndoViewerWindow> ui;
    BatchServices& services_;
    UndoHistoryList& history_;
    FileListAccess& list_;
    int subscription_ = 0;
    QTimer* taskWatch_ = nullptr;
    bool undoing_ = false;
};

// The name of an entry's kind in the viewer ("文件改名", ...); "未明情况" for an empty entry.
Text UndoKindName(const UndoRecord& record);
