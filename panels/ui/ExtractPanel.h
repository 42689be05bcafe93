#pragma once
// The panel of the column 提取: a piece of each file's content (between two markers, a whole
// line, a regular-expression match, or characters at a position; one page each) tidied, cut
// again and made the new name, optionally inside a template.

#include "panels/ui/ColumnPanel.h"

#include <memory>

namespace Ui {
class ExtractPanel;
}

class ExtractPanel : public ColumnPanel {
    Q_OBJECT
public:
    ExtractPanel(const PanelContext& context, QWidget* parent);
    ~ExtractPanel() override;

    ColumnSettings Settings() const override;
    void Refresh() override;

private:
    std::unique_ptr<Ui::ExtractPanel> ui;
};
