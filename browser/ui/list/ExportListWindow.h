#pragma once
// The window 导出列表: rows of the file list written as text into a file (按钮导出) or onto the
// clipboard (a right click on 按钮导出). Its options are read when it opens and stored when it is
// destroyed (section 导出窗口). A write that fails is reported with its reason; 导出完毕 is shown
// only for a file that was written whole.

#include "browser/list/ListExport.h"

#include <QWidget>

#include <memory>
#include <string>

class CommonFileDialog;
class ConfigStore;
class FileListModel;
class QTableView;

namespace Ui {
class ExportListWindow;
}

class ExportListWindow : public QWidget {
    Q_OBJECT
public:
    // The rows and their selection come from `list` (the main window's 列表框) showing `model`.
    ExportListWindow(ConfigStore& store, QTableView* list, FileListModel& model, QWidget* owner = nullptr);
    ~ExportListWindow() override;  // saves the settings

    // The folder of the list (its bytes): a place of the file dialog, where it starts at first.
    void SetListFolder(const std::string& fsFolder);
    // Loads (false) or saves (true) the options.
    void SaveLoadExportSettings(bool save);
    void UpdateExportOptionStates();
    ExportOptions Options() const;
    void OnExportToFile();
    void OnExportToClipboard();
    // Exports to the file at `path`, or to the clipboard for an empty path; false when a file
    // could not be written (the message has been shown).
    // To the file at `fsPath` (its bytes; shown as `path`), or to the clipboard when empty.
    bool ExportList(const Text& path, const std::string& fsPath);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void SetTooltips();

    std::unique_ptr<Ui::ExportListWindow> ui;
    ConfigStore& store_;
    QTableView* list_;
    FileListModel& model_;
    CommonFileDialog* dialog_;
    bool exporting_ = false;
};

// OnMenuExport (功能 > 导出..., and 高级.. of the list's menu): opens the window, owned by `owner`
// and not modal; it destroys itself when closed.
ExportListWindow* OpenExportWindow(ConfigStore& store, QTableView* list, FileListModel& model,
                                   QWidget* owner);
