#pragma once
// The panel of the column 常用: a new main name and extension, and the numbering parameters.

#include "panels/ui/ColumnPanel.h"

#include <memory>

namespace Ui {
class CommonPanel;
}

class CommonPanel : public ColumnPanel {
    Q_OBJECT
public:
    CommonPanel(const PanelContext& context, QWidget* parent);
    ~CommonPanel() override;

    ColumnSettings Settings() const override;

    void Refresh() override;

private:
    void OnChangeMainNameClicked();
    void OnMainNameModeChosen();

    std::unique_ptr<Ui::CommonPanel> ui;
};
