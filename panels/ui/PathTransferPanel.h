#pragma once
// The panel of the column 路径: source paths and their new paths, one a line, side by side, and
// move or copy. Unlike the other panels it keeps its settings text only when it is destroyed;
// while hidden its boxes keep what was typed.

#include "panels/ui/ColumnPanel.h"

#include <memory>

namespace Ui {
class PathTransferPanel;
}

class PathTransferPanel : public ColumnPanel {
    Q_OBJECT
public:
    PathTransferPanel(const PanelContext& context, QWidget* parent);
    ~PathTransferPanel() override;

    ColumnSettings Settings() const override;
    void Refresh() override;

protected:
    void hideEvent(QHideEvent* event) override;

private:
    std::unique_ptr<Ui::PathTransferPanel> ui;
};
