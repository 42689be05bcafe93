#pragma once
// The panel of the column 替换: plain or regular-expression replacement in the name, or in the
// whole path (the file then moves or is copied to the new path).

#include "panels/ui/ColumnPanel.h"

#include <memory>

namespace Ui {
class ReplacePanel;
}

class ReplacePanel : public ColumnPanel {
    Q_OBJECT
public:
    ReplacePanel(const PanelContext& context, QWidget* parent);
    ~ReplacePanel() override;

    void Refresh() override;
    // 替换路径 is ticked: the execute toolbar's name-part and move buttons do not apply.
    bool ReplacesPath() const;

private:
    std::unique_ptr<Ui::ReplacePanel> ui;
};
