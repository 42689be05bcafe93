#include "core/ui/EditBoxText.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

namespace {

// toPlainText() would turn no-break spaces into blanks; the raw text only needs its paragraph
// and line separators read as line breaks.
QString RawToPlain(QString raw)
{
    raw.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    raw.replace(QChar::LineSeparator, QLatin1Char('\n'));
    return raw;
}

}  // namespace

QString ToEditText(const Text& text)
{
    QString shown = text.toQString();
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return shown;
}

Text FromEditText(const QString& text)
{
    QString stored = text;
    stored.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    stored.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return Text::FromQString(stored);
}

QString PlainTextOf(const QPlainTextEdit* edit)
{
    return RawToPlain(edit->document()->toRawText());
}

void ReplacePlainText(QPlainTextEdit* edit, const QString& text)
{
    QTextCursor cursor(edit->document());
    cursor.select(QTextCursor::Document);
    cursor.insertText(text);
    edit->setTextCursor(cursor);
}

void AppendPlainText(QPlainTextEdit* edit, const QString& text)
{
    QTextCursor cursor(edit->document());
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(text);
    edit->setTextCursor(cursor);
}

Text EditBoxText(const QWidget* editBox)
{
    if (auto* line = qobject_cast<const QLineEdit*>(editBox))
        return Text::FromQString(line->text());
    if (auto* plain = qobject_cast<const QPlainTextEdit*>(editBox))
        return FromEditText(PlainTextOf(plain));
    if (auto* rich = qobject_cast<const QTextEdit*>(editBox))
        return FromEditText(RawToPlain(rich->document()->toRawText()));
    if (auto* combo = qobject_cast<const QComboBox*>(editBox))
        return Text::FromQString(combo->currentText());
    return Text();
}

void SetEditBoxText(QWidget* editBox, const Text& text)
{
    if (auto* line = qobject_cast<QLineEdit*>(editBox))
        line->setText(text.toQString());
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(editBox))
        plain->setPlainText(ToEditText(text));
    else if (auto* rich = qobject_cast<QTextEdit*>(editBox))
        rich->setPlainText(ToEditText(text));
    else if (auto* combo = qobject_cast<QComboBox*>(editBox))
        combo->setEditText(text.toQString());
}
