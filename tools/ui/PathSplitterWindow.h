#pragma once
// The window 文件地址拆分器: items of two addresses split into a list of first and a list of
// second addresses. The two separators are restored when the window opens and stored when it is
// destroyed.

#include <QWidget>

#include <memory>

class ConfigStore;

namespace Ui {
class PathSplitterWindow;
}

class PathSplitterWindow : public QWidget {
    Q_OBJECT
public:
    explicit PathSplitterWindow(ConfigStore& store, QWidget* owner = nullptr);
    ~PathSplitterWindow() override;  // saves the settings

    // Loads (false) or saves (true) the two separators.
    void PersistPathSplitterSettings(bool save);
    void SplitAddressPairs();

private:
    std::unique_ptr<Ui::PathSplitterWindow> ui;
    ConfigStore& store_;
};
