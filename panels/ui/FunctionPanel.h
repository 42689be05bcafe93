#pragma once
// The function panel (功能面板): hosts the shown column panel at its top left corner, the scheme
// bar 方案框 under it and the execute toolbar 工具条执行 along its bottom edge, and keeps the run
// options of every batch run in its menus (saved in section 面板框).
//
// The main window creates it once, gives it the file list (SetFileList), shows a column with
// ShowColumn when the function tree's choice changes and lays itself out again on LayoutWanted
// with PreferredHeight for the width it gives the panel. Automatic previews run on one worker that
// keeps only the newest request; their texts come back to the list on the UI thread.

#include "batch/run/AutoPreview.h"
#include "batch/run/BatchRunOptions.h"
#include "batch/run/RunBatch.h"
#include "panels/ui/ColumnPanel.h"

#include <QWidget>

#include <functional>
#include <map>
#include <memory>
#include <optional>

class FileListAccess;
class QAction;
class SchemeBar;
namespace Ui {
class FunctionPanel;
}

class FunctionPanel : public QWidget {
    Q_OBJECT
public:
    // The dialogs the panel opens; tests replace them.
    struct Dialogs {
        // The chosen folder's bytes, "" when cancelled; the dialog starts at a folder's bytes.
        std::function<std::string(const std::string& initialFsFolder)> pickFolder;
        // The input of 指定自动预览数..: the entered text, or nullopt when cancelled.
        std::function<std::optional<Text>(const Text& proposal)> askPreviewCount;
    };

    // Empties the run's undo record and loads section 面板框.
    explicit FunctionPanel(const PanelContext& context, QWidget* parent = nullptr);
    // Saves section 面板框 and every panel created.
    ~FunctionPanel() override;

    void SetFileList(FileListAccess* list) { fileList_ = list; }
    void SetDialogs(Dialogs dialogs) { dialogs_ = std::move(dialogs); }

    // Shows the column's panel, creating and loading it the first time; the panel shown before
    // is hidden (which saves it). Then the toolbar's buttons and the scheme bar follow the
    // column. Another column empties the 预览 texts of the one before. A column without a panel
    // yet shows a notice in its place, with 预览 and 执行 disabled; false then.
    bool ShowColumn(ColumnId column);
    ColumnPanel* CurrentPanel() const { return current_; }
    ColumnPanel* Panel(ColumnId column) const;
    // The column panel laid out for `width`, the scheme bar when shown and the toolbar.
    int PreferredHeight(int width) const;
    // Section 面板框 and the settings and schemes of every panel created (at exit).
    void SaveSettings();

    // The shown panel's settings text; empty with no panel shown.
    Text CurrentColumnSettingsText() const;
    // Applies the text to the shown panel without starting a preview, then asks for one when
    // `trigger` is set.
    void ApplyColumnSettingsText(const Text& text, bool trigger);
    void CopyColumnSettingsText();
    // Applies the clipboard's text; a text that holds no "|*|" is refused with a status message.
    void PasteColumnSettingsText();

    // The list's selection changed: the automatic preview works on the selected rows. Not while
    // another task (a folder load) holds the run, which the preview would stop.
    void OnListSelectionChanged();

    // The buttons of 工具条执行, one slot each (Qt has toggled a checkable button already).
    void Preview();
    void Execute();
    // Undoes the newest history entry (UndoNewestRun).
    void UndoNewest();
    // 主名 -> 副名 -> 全名 -> 主名.
    void CycleNameScope();
    // Without a target folder yet the folder picker opens; otherwise a preview follows.
    void ToggleMoveToFolder();
    void TogglePlaceholders();
    void ToggleSchemeBar();

    // The name-part and move buttons by the shown column.
    void UpdateExecuteToolbar();
    SchemeBar& Schemes() const { return *schemeBar_; }
    AutoPreviewWorker& PreviewWorker() const { return *worker_; }

    // Menu items.
    void CheckAutoPreview20();
    void SetAutoPreviewCount();
    void ShowPlaceholderHelp();

    // The run options as the toolbar and menus show them.
    FunctionPanelState State() const;
    // Checks menu item 主名 (1), 副名 (2) or 全名 (3), unchecks the others, sets the caption of
    // the name-part button and triggers the automatic preview.
    void ChooseNameScope(int scope);
    // The folder picker of menu item 转移目录 (it unchecks 转移 when no folder is chosen).
    void ChooseTargetFolder();
    void TriggerAutoPreview();
    // Lays out the scheme bar and then the main window.
    void LayoutSchemeBar();
    // Runs the shown column (a request built from the shown panel) over the file list.
    void StartBatch(BatchMode mode);

signals:
    // The main window lays itself out again (the panel's height changed).
    void LayoutWanted();
    void PlaceholderManagerWanted();
    void PlaceholderFormatWanted();
    void UndoViewerWanted();
    // A column panel's placeholder button: position in that panel's coordinates.
    void PlaceholderTreeWanted(QPoint position, QWidget* editBox);
    // An automatic preview's texts were written into the list.
    void AutoPreviewApplied(quint64 runId);

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The undo button follows the undo history's availability.
    void SetUndoButtonEnabled(bool enabled);
    void ConnectToolbar();
    void ConnectMenus();
    void LoadPanelSettings();
    void SavePanelSettings();
    void PlaceSchemeBar();
    // The chosen folder, shown as the caption of 转移目录 (its own name while none is chosen).
    void SetTargetFolder(const Text& folder);
    Text TargetFolderCaption() const;
    int PanelHeight(int width) const;
    void FitCurrentPanel();
    BatchRequest CurrentRequest() const;
    void ApplyPreviewResult(const AutoPreviewResult& result);

    std::unique_ptr<Ui::FunctionPanel> ui;
    PanelContext context_;
    Dialogs dialogs_;
    FileListAccess* fileList_ = nullptr;
    std::map<ColumnId, ColumnPanel*> panels_;
    std::optional<ColumnId> shownColumn_;
    ColumnPanel* current_ = nullptr;  // nullptr while the shown column has no panel
    SchemeBar* schemeBar_ = nullptr;
    std::unique_ptr<AutoPreviewWorker> worker_;
    Text targetFolder_;
    int previewCount_ = 0;  // the custom preview limit; 0: none chosen
    int undoSubscription_ = 0;
};
