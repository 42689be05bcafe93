#include "panels/ui/TokenButtons.h"

#include <QLineEdit>
#include <QToolButton>

std::vector<QToolButton*> CopyButtonRow(QToolButton* model, const std::vector<Text>& captions, int left,
                                        int top, const QString& nameSuffix)
{
    std::vector<QToolButton*> row;
    int x = left;
    for (const Text& caption : captions) {
        auto* button = new QToolButton(model->parentWidget());
        button->setText(caption.toQString());
        button->setObjectName(QStringLiteral("按钮") + caption.toQString() + nameSuffix);
        button->setFont(model->font());
        button->setFocusPolicy(Qt::NoFocus);  // the caret stays in the template box
        const int width = 8 * static_cast<int>(caption.size()) + 10;
        button->setGeometry(x, top, width, model->height());
        button->show();
        x += width;
        row.push_back(button);
    }
    return row;
}

void InsertAtCaret(QLineEdit* edit, const Text& text)
{
    edit->insert(text.toQString());
    edit->setFocus();
}
