#pragma once
// The panel of the column 列表: the rows take, in order, the names of a list typed into the
// panel or read from a text file, optionally wrapped in a template.

#include "panels/ui/ColumnPanel.h"

#include <memory>

class CommonFileDialog;
namespace Ui {
class ListPanel;
}

class ListPanel : public ColumnPanel {
    Q_OBJECT
public:
    ListPanel(const PanelContext& context, QWidget* parent);
    ~ListPanel() override;

    ColumnSettings Settings() const override;
    void Refresh() override;

private:
    void ChooseListFile();

    std::unique_ptr<Ui::ListPanel> ui;
    CommonFileDialog* importDialog_ = nullptr;
};
