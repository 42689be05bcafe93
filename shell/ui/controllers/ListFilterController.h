#pragma once
// The list's filter controls: the filter engine box and its tips, the filter text box with its
// history, the filter options that only some engines take, and the extended filter window
// (engine 5). The loader reads its options here (ReadListOptions), and the selection commands
// select by the filter's state (SelectListRows).

#include "browser/list/ListOptions.h"
#include "browser/ui/list/SelectRowsByRule.h"

#include <QObject>

#include <memory>

class ConfigStore;
class ExtendedFilter;
class ExtendedFilterWindow;
class FileListModel;
class ListLoader;
class MenuController;
class QWidget;

namespace Ui {
class MainWindow;
}

class ListFilterController : public QObject {
    Q_OBJECT
public:
    // `window` owns the extended filter window.
    ListFilterController(Ui::MainWindow& form, ConfigStore& store, FileListModel& model, ListLoader& loader,
                         const MenuController& menus, QWidget* window);

    // The options of a load as the controls and the menus stand now (UI thread).
    ListLoadOptions ReadListOptions() const;
    // The engine chosen in the box: its tips (also in the status bar when `announce`), the
    // extended filter window for engine 5, the controls the engine takes.
    void ApplyFilterEngineChoice(bool announce);
    void UpdateFilterControls();

    // Filter engine 5's window: made on first use, then shown again.
    ExtendedFilterWindow* ShowExtendedFilterWindow();
    void HideExtendedFilterWindow();
    ExtendedFilterWindow* ExtendedFilterWindowIfMade() const { return extendedFilter_; }
    // The window's tests as a filter for one load or selection; nullptr before the window is made.
    std::shared_ptr<const ExtendedFilter> ExtendedFilterSnapshot() const;

    // The selection commands (选择操作 and their keys).
    void SelectListRows(SelectionRule rule, bool backwards = false);

private:
    Ui::MainWindow& ui_;
    ConfigStore& store_;
    FileListModel& model_;
    ListLoader& loader_;
    const MenuController& menus_;
    QWidget* window_;
    ExtendedFilterWindow* extendedFilter_ = nullptr;
};
