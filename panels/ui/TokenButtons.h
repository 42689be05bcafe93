#pragma once
// Rows of small buttons copied from a hidden template button of a panel's form, each inserting a
// token into a template edit box (the tag fields of 曲目, the time tokens of 时间).

#include "core/text/Text.h"

#include <QString>

#include <functional>
#include <vector>

class QLineEdit;
class QToolButton;
class QWidget;

// One row: a copy of `model` per caption, packed from `left` at `top`, each 8 pixels per byte of
// its caption (in the stored code page) plus 10 wide and as high as the model; named "按钮" plus
// the caption plus `nameSuffix`. Returns the buttons in order.
std::vector<QToolButton*> CopyButtonRow(QToolButton* model, const std::vector<Text>& captions, int left,
                                        int top, const QString& nameSuffix = QString());

// Replaces the edit box's selection (or inserts at its caret) with `text` and gives it the focus.
void InsertAtCaret(QLineEdit* edit, const Text& text);
