#pragma once
// The panel of the column 转换: a part cut out of the name, then its spaces, letter case, width,
// script, pinyin and numerals converted.

#include "panels/ui/ColumnPanel.h"

#include <memory>

namespace Ui {
class ConvertPanel;
}

class ConvertPanel : public ColumnPanel {
    Q_OBJECT
public:
    ConvertPanel(const PanelContext& context, QWidget* parent);
    ~ConvertPanel() override;

    ColumnSettings Settings() const override;
    void Refresh() override;

private:
    std::unique_ptr<Ui::ConvertPanel> ui;
};
