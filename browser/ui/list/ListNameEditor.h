#pragma once
// The in-place edit of a row's name: an edit box over the row's 名称 cell holding the name, all
// of it selected. Enter or leaving the box ends the edit with its text, Escape with the empty
// text (cancelled); the cell itself changes only when the item was renamed.

#include "core/text/Text.h"

#include <QPointer>

#include <functional>

class QLineEdit;
class QTableView;

class ListNameEditor {
public:
    using Finish = std::function<void(int row, const Text& edited)>;
    explicit ListNameEditor(Finish finish) : finish_(std::move(finish)) {}
    ~ListNameEditor();

    void Open(QTableView* view, int row, const Text& name);
    bool IsOpen() const { return !editor_.isNull(); }

private:
    void End(bool accepted);

    Finish finish_;
    QPointer<QLineEdit> editor_;
    int row_ = -1;
};
