#pragma once
// The in-place editor of the directory tree's captions: asks the window whether an item may be
// edited and lets the window decide whether the edited text becomes the caption. A drive's
// editor starts with the bare label instead of the caption.

#include <QStyledItemDelegate>

class DirectoryTreeWindow;

class TreeLabelDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    TreeLabelDelegate(DirectoryTreeWindow& window, QObject* parent);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    // Ends the edit of a drive's label whether it was committed or cancelled.
    void destroyEditor(QWidget* editor, const QModelIndex& index) const override;

private:
    int ItemNumber(const QModelIndex& index) const;

    DirectoryTreeWindow& window_;
};
