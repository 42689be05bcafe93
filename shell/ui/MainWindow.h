#pragma once
// The main window: the file list, the status bar with its three panes, the stop button and the
// progress bar. The subsystems are hosted here, not implemented here.

#include <QMainWindow>

#include <memory>

class QLabel;
class QProgressBar;
class QTableView;
class QToolButton;

namespace Ui {
class MainWindow;
}

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    // Pane 0 the current row, pane 1 its size, pane 2 the status text (ShowStatus).
    QLabel* StatusPane(int index) const;
    QTableView* FileList() const;
    QProgressBar* ProgressBar() const;
    QToolButton* StopButton() const;

signals:
    // Emitted once, right before the window is destroyed, so the owners of settings save them.
    void Destroying();

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void CreateStatusPanes();
    void PlaceStatusControls();

    std::unique_ptr<Ui::MainWindow> ui;
    QLabel* statusPanes_[3] = {};
    bool destroyingSent_ = false;
};
