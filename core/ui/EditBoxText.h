#pragma once
// Text in and out of edit controls. Stored and returned texts break lines with CR LF; Qt's edit
// boxes use LF, so every crossing converts here.

#include "core/text/Text.h"

#include <QString>

class QPlainTextEdit;
class QWidget;

// A stored text as an edit box shows it (CR LF becomes LF).
QString ToEditText(const Text& text);
// An edit box's text as the program stores it (LF becomes CR LF).
Text FromEditText(const QString& text);

// The content of a QPlainTextEdit, exactly as typed (no blank or symbol replaced), in LF form.
QString PlainTextOf(const QPlainTextEdit* edit);
// Replaces the whole content as one step the user can undo.
void ReplacePlainText(QPlainTextEdit* edit, const QString& text);
// Appends at the end as one step the user can undo.
void AppendPlainText(QPlainTextEdit* edit, const QString& text);

// The content of an edit control: QLineEdit, QPlainTextEdit, QTextEdit (as plain text), or the
// edit text of a QComboBox. Other widgets give the empty text.
Text EditBoxText(const QWidget* editBox);
// Sets the content of one of those controls; other widgets are left alone.
void SetEditBoxText(QWidget* editBox, const Text& text);
