#pragma once
// What every column panel shares: its settings text gathered and applied through its field
// list, the loader that restores it from section 栏目 (and the column's schemes from section
// 方案) when the panel is created, the saver that writes both back when the panel is hidden or
// destroyed, and the automatic-preview request that its controls raise.
//
// A panel class sets up its form, connects its handlers, implements Refresh (its enabling rules)
// and Settings (its column's record, read from its ui members); CreateColumnPanel then runs the
// loader.

#include "batch/run/ColumnSettings.h"
#include "batch/run/Columns.h"
#include "core/text/Text.h"
#include "panels/ColumnRegistry.h"
#include "panels/PanelFields.h"

#include <QWidget>

#include <functional>
#include <string>

class BatchServices;
class ColumnSchemeLists;
class ConfigStore;
class QAbstractButton;

// Where the panels keep their settings, and the services their runs use; all must outlive every
// panel.
struct PanelContext {
    ConfigStore* store = nullptr;
    ColumnSchemeLists* schemes = nullptr;
    BatchServices* services = nullptr;
    // The real bytes of the file list's current local row; empty when there is none (or no list).
    std::function<std::string()> currentRowPath = {};
    // Opens the path splitter tool (文件地址拆分器) over the main window.
    std::function<void()> openPathSplitter = {};
};

class ColumnPanel : public QWidget {
    Q_OBJECT
public:
    ColumnPanel(ColumnId column, const PanelContext& context, QWidget* parent);
    ~ColumnPanel() override;  // saves

    ColumnId Column() const { return info_.column; }
    const ColumnInfo& Info() const { return info_; }

    Text GatherSettings() const;
    // Writes the text into the controls (PanelLoading held, no handler runs), then Refresh.
    void ApplySettings(const Text& text);

    // Loader: prepares the controls, applies the stored text (the form's values when the key is
    // missing) and loads the column's schemes.
    void Load();
    // Saver: the settings text under the column's key, the column's schemes.
    void Save();

    // The scheme last chosen in the scheme bar for this panel (0-based).
    int SchemeIndex() const { return schemeIndex_; }
    void SetSchemeIndex(int index) { schemeIndex_ = index; }

    // The column's settings record as the controls show it, for a run.
    virtual ColumnSettings Settings() const = 0;

    // The enabling and relabelling rules; runs after every apply.
    virtual void Refresh() {}

signals:
    // A control changed: the function panel starts an automatic preview when that is on.
    void AutoPreviewWanted();
    // A placeholder button was clicked: the popup tree should open at `position` (panel
    // coordinates of the button) and insert into `editBox`.
    void PlaceholderTreeWanted(QPoint position, QWidget* editBox);
    // A control that the execute toolbar's buttons depend on changed.
    void ExecuteToolbarStateChanged();

protected:
    const PanelContext& Context() const { return context_; }
    // Fills lists and formats that the form does not fix (columns that prepare first).
    virtual void PrepareControls() {}
    // True while settings are applied: handlers leave the controls alone then.
    bool Filling() const { return filling_; }
    // The current local row's path (real bytes), empty when there is none.
    std::string CurrentRowPath() const
    {
        return context_.currentRowPath ? context_.currentRowPath() : std::string();
    }
    void TriggerAutoPreview();

    // Handler shapes: the automatic preview only, or the rules first and then the preview. Check
    // boxes react to state changes, buttons to clicks, combo boxes to selection changes, edit
    // boxes to text changes.
    void TriggerOnChange(QWidget* control);
    void RefreshAndTriggerOnChange(QWidget* control);
    void ConnectPlaceholderButton(QAbstractButton* button, QWidget* editBox);

    void hideEvent(QHideEvent* event) override;

private:
    void OnChange(QWidget* control, std::function<void()> handler);

    const ColumnInfo& info_;
    const PanelFieldList& fields_;
    PanelContext context_;
    int schemeIndex_ = 0;
    bool filling_ = false;
};

// The field list of a column that has a panel; an empty list otherwise.
const PanelFieldList& FieldListOrEmpty(ColumnId column);
