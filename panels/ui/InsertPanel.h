#pragma once
// The panel of the column 插入: a string inserted at a character position, and optionally every
// new name forced to one length.

#include "panels/ui/ColumnPanel.h"

#include <memory>

namespace Ui {
class InsertPanel;
}

class InsertPanel : public ColumnPanel {
    Q_OBJECT
public:
    InsertPanel(const PanelContext& context, QWidget* parent);
    ~InsertPanel() override;

    ColumnSettings Settings() const override;
    void Refresh() override;

private:
    std::unique_ptr<Ui::InsertPanel> ui;
};
