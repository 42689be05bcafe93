#pragma once
// The panel of the column 文本: its page (元素, 位置, 替换, 转换) chooses the edit made to each file.
// None of its controls starts an automatic preview: the column previews nothing.

#include "panels/ui/ColumnPanel.h"

#include <memory>

namespace Ui {
class TextContentPanel;
}

class TextContentPanel : public ColumnPanel {
    Q_OBJECT
public:
    TextContentPanel(const PanelContext& context, QWidget* parent);
    ~TextContentPanel() override;

    ColumnSettings Settings() const override;
    void Refresh() override;

private:
    std::unique_ptr<Ui::TextContentPanel> ui;
};
