#pragma once
// The shared information and input dialog: shows a long read-only text, or asks the user for a
// text with tools to restore, clear, paste and import files. Texts given and returned break
// lines with CR LF.

#include "core/text/Text.h"

#include <QDialog>
#include <QSizeF>

#include <memory>
#include <optional>
#include <string>
#include <vector>

class QPlainTextEdit;
namespace Ui {
class InfoInputDialog;
}

struct InfoDialogOptions {
    int inputStyle = 0;  // 1: the text is read-only
    int maximised = 0;   // non-zero: opens maximised
    int width = 0;       // wanted size of the text area in pixels; 0 keeps the form's size
    int height = 0;
    int scrollBars = 0;   // non-zero: no line wrapping, both scroll bars
    int margin = 0;       // spacing of the layout; 0 or less means 5
    int fileButtons = 0;  // 1 shows the import of file contents, 2 of file paths, 3 both
};

// Shows the dialog modally and returns whether OK was pressed.
// - heading: nullopt shows no heading; an empty one shows "请输入数据：" when asking for input,
//   "以下为信息详情：" when only informing.
// - caption: the window title; empty gives "输入：" or "信息：".
// - result: given (input mode), it receives the entered text on OK and stays untouched
//   otherwise; nullptr shows the text for information only.
// Returns false at once, showing nothing, while the dialog is already open.
bool ShowInfoInputDialog(const Text& body, const std::optional<Text>& heading = std::nullopt,
                         const Text& caption = Text(), QWidget* owner = nullptr, Text* result = nullptr,
                         const InfoDialogOptions& options = {});

// Edits the content of an edit control (see EditBoxText.h) in the dialog, owned by the control's
// window, and writes the result back on OK. An empty caption gives "输入".
void EditTextInDialog(QWidget* editBox, const Text& heading, const Text& caption = Text());

// Asks for files and appends, for each in the dialog's order, its content (as contents: the
// bytes up to the first zero byte, no decoding) or its path at the end of the edit box. Pieces
// are separated by a line break, and one goes first unless the edit box was empty. A file that
// cannot be read adds the empty text.
void ImportFilesIntoEditBox(bool asContents, QPlainTextEdit* editBox);
// The appending part of ImportFilesIntoEditBox, for files already chosen.
// The files are their paths' bytes; a path is shown as the list shows it.
void AppendFilesToEditBox(bool asContents, QPlainTextEdit* editBox, const std::vector<std::string>& files);

// What one call of ShowInfoInputDialog asked for.
struct InfoDialogRequest {
    Text heading;
    Text caption;
    Text body;
    int inputStyle = 0;
    QSizeF size;
    bool infoMode = true;
    int scrollBars = 0;
    int margin = 0;
    int maximised = 0;
    int fileButtons = 0;
};

class InfoInputDialog : public QDialog {
    Q_OBJECT
public:
    InfoInputDialog(const InfoDialogRequest& request, QWidget* owner);
    ~InfoInputDialog() override;

    bool accepted() const { return accepted_; }
    const Text& result() const { return result_; }

    // The close check: asks before edits are thrown away, in input mode only.
    void reject() override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void ApplyRequest();
    void SizeAndPlace();
    // The heading box's height at `boxWidth`: enough for every line of the heading as the box
    // wraps it, never less than the byte estimate (HeadingTextHeight) with the box's margins.
    int HeadingHeight(const Text& heading, int boxWidth);
    bool BodyChanged() const;
    void Accept();
    void Restore();
    void Paste();

    std::unique_ptr<Ui::InfoInputDialog> ui;
    InfoDialogRequest request_;
    QSizeF charSize_;
    int margin_ = 5;
    bool accepted_ = false;
    Text result_;
};
