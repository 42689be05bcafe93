#pragma once
// The panel of the column 曲目x: per-field writing of music tags, converting tag texts, and
// copying between the tag versions of MP3 files.

#include "panels/ui/ColumnPanel.h"

#include <memory>

namespace Ui {
class TagEditPanel;
}
class CommonFileDialog;

class TagEditPanel : public ColumnPanel {
    Q_OBJECT
public:
    TagEditPanel(const PanelContext& context, QWidget* parent);
    ~TagEditPanel() override;

    ColumnSettings Settings() const override;
    void Refresh() override;

    // Fills the year list and the genre list in the tag engine's genre language; the genre box
    // shows the name at the position it showed before (the first name when none was chosen).
    // Called again when the main window changes the genre language.
    void FillLists();

protected:
    void PrepareControls() override { FillLists(); }

private:
    void KeepOneTagVersion(QWidget* clicked);
    void PickAlbumPicture();
    void PickLyrics();

    std::unique_ptr<Ui::TagEditPanel> ui;
    CommonFileDialog* lyricsDialog_;
    CommonFileDialog* pictureDialog_;
};
