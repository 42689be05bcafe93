#pragma once
// The main window's layout by code: every pane is placed from the window's size, the sizes the
// user chose and the expanders' open state (ComputeMainLayout), on every resize of the client
// area and after every change that moves a pane; the expanders and the three splitters change
// those sizes.

#include "shell/MainLayoutGeometry.h"

#include <QObject>

class BatchAreaController;
class QLabel;
class TreePaneController;

namespace Ui {
class MainWindow;
}

class LayoutController : public QObject {
    Q_OBJECT
public:
    // `statusPane` is the status bar's last pane, over whose start the stop button and the
    // progress bar sit.
    LayoutController(Ui::MainWindow& form, QLabel& statusPane, const TreePaneController& treePane,
                     const BatchAreaController& batchArea);

    void LayoutMainWindow();
    // The stop button and the progress bar (also after the window's resize).
    void PlaceStatusControls();
    void ToggleLeftExpander();
    void ToggleRightExpander();
    void ToggleBottomExpander();
    void OnTopSplitterMoved(int position);
    void OnLeftSplitterMoved(int position);
    void OnRightSplitterMoved(int position);
    // The sizes the user chose (kept in the settings).
    const MainLayout& Sizes() const { return layout_; }
    MainLayout& Sizes() { return layout_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    MainLayoutInput CurrentLayoutInput() const;

    Ui::MainWindow& ui_;
    QLabel& statusPane_;
    const TreePaneController& treePane_;
    const BatchAreaController& batchArea_;
    MainLayout layout_;
};
