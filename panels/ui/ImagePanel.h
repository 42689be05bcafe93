#pragma once
// The panel of the column 图片: scaling with a size test, cropping, a picture or text watermark,
// the output format and name, and a preview of the present settings on one picture (the list's
// current row, or the sample picture in the program's folder) in ImagePreviewWindow. The
// watermark text's font and colours are kept in hidden controls for the settings text; the font
// button and the colour pickers write them, and applying a text shows them again.

#include "batch/columns/ImageSettings.h"
#include "panels/ui/ColumnPanel.h"

#include <QPointer>

#include <memory>

namespace Ui {
class ImagePanel;
}
class ImagePreviewWindow;

class ImagePanel : public ColumnPanel {
    Q_OBJECT
public:
    ImagePanel(const PanelContext& context, QWidget* parent);
    ~ImagePanel() override;

    ColumnSettings Settings() const override;
    void Refresh() override;

    // The preview button: processes one picture and shows the result.
    void ShowImagePreview();
    ImagePreviewWindow* PreviewWindow() const;

    // The sample picture used without a current row.
    static Text SamplePictureName();

private:
    ImageColumnSettings ReadSettings() const;
    void PickWatermarkFont();
    void PickWatermarkImage();
    // The hidden font and colour controls shown on the watermark text box and the pickers.
    void ShowFontAndColours();

    std::unique_ptr<Ui::ImagePanel> ui;
    QPointer<ImagePreviewWindow> previewWindow_;
};
