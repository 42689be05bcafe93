#pragma once
// The popup tree of placeholders (树型框元符): a panel's placeholder button shows it over the main
// window, its bottom left corner at the button's top left; a name picked with the mouse (a click
// that selects it, or a double-click) is inserted into the button's edit box at the caret as
// left delimiter + name + right delimiter, replacing the selection. Picking "全部元符" rebuilds
// the tree from the store; the keyboard moves without inserting. The tree hides when it loses
// the focus.
//
// It is built from the store on its first showing only, so names the manager added appear after
// a rebuild.

#include <QPointer>
#include <QTreeWidget>

class PlaceholderStore;

class PlaceholderPopupTree : public QTreeWidget {
    Q_OBJECT
public:
    PlaceholderPopupTree(PlaceholderStore& store, QWidget* parent);

    // Shows the tree for `editBox` with its bottom left corner at `anchor` (parent coordinates),
    // kept inside the parent.
    void ShowFor(QPoint anchor, QWidget* editBox);
    void Rebuild();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void Pick(QTreeWidgetItem* item);

    PlaceholderStore& store_;
    QPointer<QWidget> target_;
    bool mousePicking_ = false;
};

// Replaces the selection of an edit box (QLineEdit or QPlainTextEdit) with `text`, or inserts it
// at the caret.
void InsertIntoEditBox(QWidget* editBox, const QString& text);
