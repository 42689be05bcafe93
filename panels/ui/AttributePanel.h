#pragma once
// The panel of the column 属性: the four attributes every item gets, and whether the boxes mirror
// the attributes of the list's current row.

#include "panels/ui/ColumnPanel.h"

#include <memory>

namespace Ui {
class AttributePanel;
}

class AttributePanel : public ColumnPanel {
    Q_OBJECT
public:
    AttributePanel(const PanelContext& context, QWidget* parent);
    ~AttributePanel() override;

    ColumnSettings Settings() const override;

    // The list's current row changed to a local item with these attributes (read-only 1, hidden
    // 2, system 4, archive 32): the boxes show them while 选择框反映参数 is ticked.
    void MirrorAttributes(int attributes);

private:
    std::unique_ptr<Ui::AttributePanel> ui;
};
