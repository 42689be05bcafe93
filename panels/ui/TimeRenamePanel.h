#pragma once
// The panel of the column 时间 (时间设计器): new names from a time (the system's, or the file's
// creation, modification or access time) through a template of time elements. Two rows of token
// buttons insert literal characters (row 1) or "<element>" (row 2) into the template.
//
// 单值模式 is read by the run but not kept in the settings text: it keeps what the user gave it
// while the program runs.

#include "panels/ui/ColumnPanel.h"

#include <memory>

namespace Ui {
class TimeRenamePanel;
}

class TimeRenamePanel : public ColumnPanel {
    Q_OBJECT
public:
    TimeRenamePanel(const PanelContext& context, QWidget* parent);
    ~TimeRenamePanel() override;

    ColumnSettings Settings() const override;
    void Refresh() override;

protected:
    // Builds the two rows of token buttons from the hidden template button.
    void PrepareControls() override;

private:
    std::unique_ptr<Ui::TimeRenamePanel> ui;
    bool buttonsBuilt_ = false;
};
