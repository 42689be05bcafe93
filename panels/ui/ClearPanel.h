#pragma once
// The panel of the column 清除: which characters leave the names, by preset classes ticked in a
// check list, by typed characters or by their codes. Selecting a class shows its characters in
// the status bar; the links tick, clear or invert the whole list and explain the three sets.

#include "panels/ui/ColumnPanel.h"

#include <memory>

namespace Ui {
class ClearPanel;
}

class ClearPanel : public ColumnPanel {
    Q_OBJECT
public:
    ClearPanel(const PanelContext& context, QWidget* parent);
    ~ClearPanel() override;

    ColumnSettings Settings() const override;
    void Refresh() override;

protected:
    // Fills the check list with the 36 preset classes, none ticked.
    void PrepareControls() override;

private:
    // Sets every tick through `tick` (old state in, new state out); no preview follows.
    void SetAllTicks(bool (*tick)(bool));
    void ShowClassInStatus(int item);

    std::unique_ptr<Ui::ClearPanel> ui;
    bool settingTicks_ = false;
};

// What the status bar shows for preset `item` (0-based): a fixed sentence for 半角字符, 全角字符 and
// 汉字, the characters of the class's code set for every other class.
Text ClearPresetStatusText(int item);
