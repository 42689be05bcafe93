#pragma once
// The panel of the column 创建: files or folders, and where they come from: lists A and B, a
// template up to a limit, or absolute paths. The two lists and the files' content are held by
// their buttons and edited in the input dialog.

#include "panels/ui/ColumnPanel.h"

#include <memory>

namespace Ui {
class CreatePanel;
}
class QAbstractButton;

class CreatePanel : public ColumnPanel {
    Q_OBJECT
public:
    CreatePanel(const PanelContext& context, QWidget* parent);
    ~CreatePanel() override;

    ColumnSettings Settings() const override;
    void Refresh() override;

private:
    // The input dialog over the text the button holds; OK keeps the entered text. True on OK.
    bool EditHeldText(QAbstractButton* button, const Text& heading);

    std::unique_ptr<Ui::CreatePanel> ui;
};
