#pragma once
// The panel of the column 通配: a wildcard pattern and the new name built from what its "*"
// matched. No control depends on another.

#include "panels/ui/ColumnPanel.h"

#include <memory>

namespace Ui {
class WildcardPanel;
}

class WildcardPanel : public ColumnPanel {
    Q_OBJECT
public:
    WildcardPanel(const PanelContext& context, QWidget* parent);
    ~WildcardPanel() override;

    ColumnSettings Settings() const override;

private:
    std::unique_ptr<Ui::WildcardPanel> ui;
};

// The example that the "？" button shows.
Text WildcardExampleText();
