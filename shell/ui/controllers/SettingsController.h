#pragma once
// Everything the main window remembers between runs, in seven sections of the configuration
// store plus the window placement. Each section is a record with its keys in
// shell/settings/MainWindowSections; here the records are filled from the menus and controls
// and applied to them. A missing key leaves the control's state.

#include <QObject>
#include <QSize>

class BatchAreaController;
class BatchServices;
class ConfigStore;
class LayoutController;
class ListFilterController;
class ListLoader;
class MenuController;
class QWidget;
class TreePaneController;

namespace Ui {
class MainWindow;
}

// The controllers whose state the settings keep.
struct SettingsParts {
    TreePaneController& treePane;
    BatchAreaController& batchArea;
    LayoutController& layout;
    MenuController& menus;
    ListFilterController& filter;
    ListLoader& loader;  // the filter texts' history
};

class SettingsController : public QObject {
    Q_OBJECT
public:
    // `window` is the main window, whose placement is kept too.
    SettingsController(Ui::MainWindow& form, ConfigStore& store, BatchServices& services, SettingsParts parts,
                       QWidget* window);

    void Load();
    void Save();

    // The size the load's fit to the screen gave the window, and whether it filled the screen (a
    // first start): the fit is done again once the window is framed, unless it was resized since.
    struct ScreenFit {
        QSize size;
        bool fill = false;
    };
    const ScreenFit& ScreenFitAtLoad() const { return screenFit_; }

private:
    void LoadFilterSection();
    void SaveFilterSection();
    void LoadLayoutSection();
    void SaveLayoutSection();

    Ui::MainWindow& ui_;
    ConfigStore& store_;
    BatchServices& services_;
    SettingsParts parts_;
    QWidget* window_;
    ScreenFit screenFit_;
};
