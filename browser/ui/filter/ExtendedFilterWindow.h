#pragma once
// The window 扩展过滤器 - （FTP 不适用）, where the tests of filter engine 5 are set. It is made the
// first time engine 5 is chosen and afterwards only shown and hidden; closing it hides it, stores
// its settings (section 扩展过滤器) and switches the list filter back to the engine chosen before.
// Its buttons load the ticked folders, select the rows that pass, or move to the next one.

#include "browser/list/ExtendedFilterTests.h"

#include <QWidget>

#include <functional>
#include <memory>

class ConfigStore;

namespace Ui {
class ExtendedFilterWindow;
}

// What the window's buttons and its closing do in the main window.
struct ExtendedFilterHooks {
    std::function<void()> loadTree;                     // 按钮读目录树
    std::function<void()> selectPassingRows;            // 按钮选定列表
    std::function<void(bool backwards)> locateRow;      // 按钮逐个选定
    std::function<void(QWidget* button)> showLoadMenu;  // 按钮参数: the load settings (读入设置)
    std::function<void()> closed;                       // back to the engine chosen before
};

class ExtendedFilterWindow : public QWidget {
    Q_OBJECT
public:
    ExtendedFilterWindow(ConfigStore& store, ExtendedFilterHooks hooks, QWidget* owner = nullptr);
    ~ExtendedFilterWindow() override;

    // ReadExtendedFilterWindow: the enabled tests as the controls show them.
    ExtendedFilterSettings Settings() const;
    void SaveLoadExtendedFilter(bool save);
    // Every enabling rule once.
    void UpdateEnabling();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void SetTooltips();

    std::unique_ptr<Ui::ExtendedFilterWindow> ui;
    ConfigStore& store_;
    ExtendedFilterHooks hooks_;
};
