#pragma once
// The text reader 文本阅览器: shows a text file page by page, with page navigation, script and
// code-page conversion of the shown page, font and colours, and a typing animation. Files are read
// on a worker (a bounded head of the file), so a huge file never holds up the window. Closing
// hides the window and keeps it for the next preview; its settings live in section 文本查看器.

#include "core/text/Text.h"

#include <QTimer>
#include <QWidget>

#include <cstdint>
#include <memory>
#include <string>

class ConfigStore;
struct TextHead;

namespace Ui {
class TextReaderWindow;
}

class TextReaderWindow : public QWidget {
    Q_OBJECT
public:
    TextReaderWindow(ConfigStore& store, QWidget* owner);
    ~TextReaderWindow() override;

    // Shows the window and starts reading the file; the page appears when the read is done.
    // `fsPath` is the file's real name, `path` its text.
    void OpenInTextViewer(const std::string& fsPath, const Text& path);
    // Whether the last requested file is shown (no read pending).
    bool Loaded() const { return pendingRead_ == shownRead_; }

    void PersistTextViewerSettings(bool save);
    int64_t CurrentPage() const { return currentPage_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void WireControls();
    void SetTooltips();
    void OnTextRead(uint64_t read, const std::shared_ptr<TextHead>& head);
    void PaginateTextViewer();
    void ShowTextViewerPageNumber(bool showPage);
    void ShowTextViewerPage(int64_t page, bool setPage);
    void StepPage(int delta);
    void OnPageBoxEdited();
    void OnFontBoxEdited();
    void OnBlockSizeChanged(int value);
    void ZoomFont(bool enlarge);
    void ApplyTextStyle();
    void ApplyFontSize();
    void FillFontNames();
    void StartOrPauseTyping();
    void StopTyping();
    void OnTypingTick();
    void PlaceTypingPanel();

    std::unique_ptr<Ui::TextReaderWindow> ui;
    ConfigStore& store_;
    QTimer typingTimer_;  // 时钟打字
    Text path_;
    Text text_;
    Text encodingLabel_;
    int64_t characterCount_ = 0;
    Text readError_;  // why the shown file could not be read; empty when it was
    int64_t pageCount_ = 1;
    int64_t blockSize_ = 5000;
    int64_t currentPage_ = 1;
    int fontSize_ = 11;
    int zoomStep_ = 3;
    Text typingSource_;
    int64_t typedCount_ = 0;
    Qt::WindowStates lastWindowState_ = Qt::WindowNoState;
    uint64_t pendingRead_ = 0;  // the newest read asked for; older answers are dropped
    uint64_t shownRead_ = 0;
    QPoint panelGrip_;  // where the typing panel was grabbed
};
