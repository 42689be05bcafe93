#pragma once
// The panel of the column 删除: the characters on one side of an anchor (a text or a position)
// are deleted and a replacement put in their place.

#include "panels/ui/ColumnPanel.h"

#include <memory>

namespace Ui {
class DeletePanel;
}

class DeletePanel : public ColumnPanel {
    Q_OBJECT
public:
    DeletePanel(const PanelContext& context, QWidget* parent);
    ~DeletePanel() override;

    ColumnSettings Settings() const override;
    void Refresh() override;

private:
    std::unique_ptr<Ui::DeletePanel> ui;
};
