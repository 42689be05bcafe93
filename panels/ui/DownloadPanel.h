#pragma once
// The panel of the column 下载: a fixed list of addresses or one address whose "*" runs from a
// start to an end value, the folder the files are saved to and the pause after each file.

#include "panels/ui/ColumnPanel.h"

#include <memory>

namespace Ui {
class DownloadPanel;
}

class DownloadPanel : public ColumnPanel {
    Q_OBJECT
public:
    DownloadPanel(const PanelContext& context, QWidget* parent);
    ~DownloadPanel() override;

    ColumnSettings Settings() const override;

    void Refresh() override;

private:
    std::unique_ptr<Ui::DownloadPanel> ui;
};
