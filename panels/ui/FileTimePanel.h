#pragma once
// The panel of the column 时间x: which of the three times to set, and to what. Each row's "√"
// takes the computer's time; the "√" above them the three times of the list's current file.
// A right click on a picker switches it between spin buttons and a drop-down calendar.

#include "panels/ui/ColumnPanel.h"

#include <memory>

namespace Ui {
class FileTimePanel;
}
class QDateTimeEdit;

class FileTimePanel : public ColumnPanel {
    Q_OBJECT
public:
    FileTimePanel(const PanelContext& context, QWidget* parent);
    ~FileTimePanel() override;

    ColumnSettings Settings() const override;
    void Refresh() override;

protected:
    void PrepareControls() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The three times of the current row's file into the pickers; nothing changes when they
    // cannot be read.
    void ReadCurrentRowTimes();

    std::unique_ptr<Ui::FileTimePanel> ui;
};
