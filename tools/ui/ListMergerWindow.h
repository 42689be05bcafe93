#pragma once
// The window 列表替换合并器: groups of lines fill the "*" marks of a one-line template. The
// template and the groups are restored when the window opens and stored when it is destroyed.

#include "core/text/Text.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class ConfigStore;

namespace Ui {
class ListMergerWindow;
}

class ListMergerWindow : public QWidget {
    Q_OBJECT
public:
    // fileNames gives the 名称 column of the main window's file list, in row order.
    ListMergerWindow(ConfigStore& store, std::function<std::vector<Text>()> fileNames,
                     QWidget* owner = nullptr);
    ~ListMergerWindow() override;  // saves the settings

    // Loads (false) or saves (true) the template and the groups.
    void PersistListMergerSettings(bool save);
    void MergeLists();

private:
    void AddGroup();
    void RemoveSelectedGroup();
    void ClearGroups();
    void ShowGroup(int index);
    void OnListEdited();
    void RenumberFrom(int index);

    std::unique_ptr<Ui::ListMergerWindow> ui;
    ConfigStore& store_;
    std::function<std::vector<Text>()> fileNames_;
    std::vector<Text> groups_;  // MergerGroups
};
