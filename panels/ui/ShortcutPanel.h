#pragma once
// The panel of the column 快捷: each detail of a shortcut that has its box ticked is rewritten.

#include "panels/ui/ColumnPanel.h"

#include <memory>

namespace Ui {
class ShortcutPanel;
}

class ShortcutPanel : public ColumnPanel {
    Q_OBJECT
public:
    ShortcutPanel(const PanelContext& context, QWidget* parent);
    ~ShortcutPanel() override;

    ColumnSettings Settings() const override;
    void Refresh() override;

private:
    std::unique_ptr<Ui::ShortcutPanel> ui;
};
