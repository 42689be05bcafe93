#pragma once
// The panel of the column 归类: what to do with each item (move, copy, only make the folder, a
// .lnk shortcut, a .bat launcher) and the target folder's template.

#include "panels/ui/ColumnPanel.h"

#include <memory>

namespace Ui {
class ClassifyPanel;
}

class ClassifyPanel : public ColumnPanel {
    Q_OBJECT
public:
    ClassifyPanel(const PanelContext& context, QWidget* parent);
    ~ClassifyPanel() override;

    ColumnSettings Settings() const override;
    void Refresh() override;

private:
    std::unique_ptr<Ui::ClassifyPanel> ui;
};
