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

    ColumnSettings Settings() const override;

    void Refresh() override;

private:
    std::unique_ptr<Ui::ReplacePanel> ui;
};
