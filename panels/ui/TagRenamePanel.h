#pragma once
// The panel of the column 曲目: new names of audio files from their music tags through a template;
// two rows of tag-field buttons insert "<field>" into it.

#include "panels/ui/ColumnPanel.h"

#include <memory>

namespace Ui {
class TagRenamePanel;
}

class TagRenamePanel : public ColumnPanel {
    Q_OBJECT
public:
    TagRenamePanel(const PanelContext& context, QWidget* parent);
    ~TagRenamePanel() override;

    ColumnSettings Settings() const override;

protected:
    // Builds the twenty tag-field buttons from the hidden template button.
    void PrepareControls() override;

private:
    std::unique_ptr<Ui::TagRenamePanel> ui;
    bool buttonsBuilt_ = false;
};
