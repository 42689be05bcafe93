#include "browser/ui/list/ListNameEditor.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTableView>

namespace {

// Enter and Escape end the edit here: a line edit passes them on, and the list would take Enter
// for opening the row.
class EndKeys : public QObject {
public:
    EndKeys(QLineEdit* editor, std::function<void(bool accepted)> end) : QObject(editor), end_(std::move(end))
    {
        editor->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Escape || key == Qt::Key_Return || key == Qt::Key_Enter) {
                end_(key != Qt::Key_Escape);
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void(bool)> end_;
};

}  // namespace

ListNameEditor::~ListNameEditor()
{
    if (editor_)
        editor_->deleteLater();
}

void ListNameEditor::Open(QTableView* view, int row, const Text& name)
{
    if (editor_)
        End(true);
    row_ = row;
    QWidget* viewport = view->viewport();
    auto* editor = new QLineEdit(viewport);
    editor_ = editor;
    editor->setText(name.toQString());
    QRect cell = view->visualRect(view->model()->index(row, 0));
    cell.setWidth(std::max(cell.width(), 160));
    editor->setGeometry(cell.adjusted(0, -2, 0, 2));
    editor->selectAll();
    QObject::connect(editor, &QLineEdit::editingFinished, editor, [this] { End(true); });
    new EndKeys(editor, [this](bool accepted) { End(accepted); });
    editor->show();
    editor->setFocus();
}

void ListNameEditor::End(bool accepted)
{
    QLineEdit* editor = editor_;
    if (!editor)
        return;
    editor_.clear();
    const Text edited = accepted ? Text::FromQString(editor->text()) : Text();
    editor->hide();  // the hide may end editing again: editor_ is already cleared
    editor->deleteLater();
    if (QWidget* view = editor->parentWidget())
        view->setFocus();
    finish_(row_, edited);
}
