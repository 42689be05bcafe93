#include "browser/ui/tree/TreeViewDriver.h"

#include "browser/tree/TreeItemData.h"

#include <QAbstractItemModel>
#include <QPalette>
#include <QTreeWidget>

namespace {

constexpr int kImageRole = Qt::UserRole + 1;
constexpr int kSelectedImageRole = Qt::UserRole + 2;
constexpr int kValueRole = Qt::UserRole + 3;

Text TrimSpaces(const QString& text)
{
    Text t = Text::FromQString(text);
    std::string& b = t.bytes();
    const size_t first = b.find_first_not_of(' ');
    if (first == std::string::npos)
        return Text();
    b = b.substr(first, b.find_last_not_of(' ') - first + 1);
    return t;
}

}  // namespace

TreeViewDriver::~TreeViewDriver()
{
    Detach();
}

void TreeViewDriver::Detach()
{
    for (const auto& connection : connections_)
        QObject::disconnect(connection);
    connections_.clear();
    tree_ = nullptr;
    items_.clear();
    levels_.clear();
    numbers_.clear();
    stale_ = true;
}

bool TreeViewDriver::Attach(QWidget* window)
{
    auto* tree = qobject_cast<QTreeWidget*>(window);
    if (!tree)
        return false;
    Detach();
    tree_ = tree;
    QAbstractItemModel* model = tree->model();
    auto changedShape = [this] { stale_ = true; };
    auto removed = [this] {
        stale_ = true;
        removed_ = true;
    };
    connections_.push_back(QObject::connect(model, &QAbstractItemModel::rowsInserted, tree, changedShape));
    connections_.push_back(QObject::connect(model, &QAbstractItemModel::rowsMoved, tree, changedShape));
    connections_.push_back(QObject::connect(model, &QAbstractItemModel::layoutChanged, tree, removed));
    connections_.push_back(QObject::connect(model, &QAbstractItemModel::rowsAboutToBeRemoved, tree, removed));
    connections_.push_back(QObject::connect(model, &QAbstractItemModel::rowsRemoved, tree, removed));
    connections_.push_back(QObject::connect(model, &QAbstractItemModel::modelAboutToBeReset, tree, removed));
    connections_.push_back(QObject::connect(model, &QAbstractItemModel::modelReset, tree, removed));
    connections_.push_back(QObject::connect(tree, &QObject::destroyed, [this] {
        tree_ = nullptr;
        items_.clear();
        levels_.clear();
        numbers_.clear();
    }));
    Rebuild();
    return true;
}

void TreeViewDriver::SetImageList(std::vector<QIcon> images)
{
    images_ = std::move(images);
    iconCache_.clear();
}

void TreeViewDriver::EnableCheckBoxes()
{
    checkBoxes_ = true;
}

void TreeViewDriver::EnableTrackSelect()
{
    if (!tree_)
        return;
    tree_->setMouseTracking(true);
    tree_->viewport()->setAttribute(Qt::WA_Hover, true);
}

void TreeViewDriver::Refresh()
{
    Rebuild();
}

void TreeViewDriver::Rebuild()
{
    items_.clear();
    levels_.clear();
    numbers_.clear();
    stale_ = false;
    removed_ = false;
    if (!tree_)
        return;
    std::vector<std::pair<QTreeWidgetItem*, int>> pending;
    for (int i = tree_->topLevelItemCount() - 1; i >= 0; --i)
        pending.emplace_back(tree_->topLevelItem(i), 1);
    while (!pending.empty()) {
        const auto [item, level] = pending.back();
        pending.pop_back();
        numbers_.emplace(item, static_cast<int>(items_.size()));
        items_.push_back(item);
        levels_.push_back(level);
        for (int c = item->childCount() - 1; c >= 0; --c)
            pending.emplace_back(item->child(c), level + 1);
    }
}

void TreeViewDriver::EnsureNumbers()
{
    if (removed_ || (stale_ && autoRefresh_))
        Rebuild();
}

bool TreeViewDriver::Valid(int n)
{
    EnsureNumbers();
    return tree_ && n >= 0 && n < static_cast<int>(items_.size());
}

QTreeWidgetItem* TreeViewDriver::ItemOf(int n)
{
    return Valid(n) ? items_[n] : nullptr;
}

int TreeViewDriver::ItemNumberOfHandle(const QTreeWidgetItem* item)
{
    EnsureNumbers();
    const auto found = numbers_.find(item);
    return found == numbers_.end() ? 0 : found->second + 1;
}

int TreeViewDriver::GetCount()
{
    EnsureNumbers();
    return static_cast<int>(items_.size());
}

int TreeViewDriver::GetIndentLevel(int n)
{
    return Valid(n) ? levels_[n] : 0;
}

Text TreeViewDriver::GetItemText(int n)
{
    return Valid(n) ? TrimSpaces(items_[n]->text(0)) : Text();
}

int TreeViewDriver::GetItemImage(int n)
{
    return Valid(n) ? items_[n]->data(0, kImageRole).toInt() : -1;
}

int TreeViewDriver::GetItemSelectedImage(int n)
{
    return Valid(n) ? items_[n]->data(0, kSelectedImageRole).toInt() : -1;
}

int TreeViewDriver::GetItemData(int n)
{
    return Valid(n) ? items_[n]->data(0, kValueRole).toInt() : 0;
}

bool TreeViewDriver::SetItemText(int n, const Text& text)
{
    if (!Valid(n))
        return false;
    items_[n]->setText(0, text.toQString());
    return true;
}

bool TreeViewDriver::SetItemImage(int n, int image)
{
    if (!Valid(n))
        return false;
    items_[n]->setData(0, kImageRole, image);
    items_[n]->setIcon(0, IconFor(image, items_[n]->data(0, kSelectedImageRole).toInt()));
    return true;
}

bool TreeViewDriver::SetItemSelectedImage(int n, int image)
{
    if (!Valid(n))
        return false;
    items_[n]->setData(0, kSelectedImageRole, image);
    items_[n]->setIcon(0, IconFor(items_[n]->data(0, kImageRole).toInt(), image));
    return true;
}

bool TreeViewDriver::SetItemData(int n, int value)
{
    if (!Valid(n))
        return false;
    items_[n]->setData(0, kValueRole, value);
    return true;
}

int TreeViewDriver::GetParentItem(int n)
{
    if (!Valid(n) || !items_[n]->parent())
        return -1;
    return ItemNumberOfHandle(items_[n]->parent()) - 1;
}

std::vector<int> TreeViewDriver::GetChildItems(int n)
{
    std::vector<int> children;
    if (n < 0) {
        EnsureNumbers();
        if (!tree_)
            return children;
        for (int i = 0; i < tree_->topLevelItemCount(); ++i)
            children.push_back(ItemNumberOfHandle(tree_->topLevelItem(i)) - 1);
        return children;
    }
    if (!Valid(n))
        return children;
    // A child's number is the one after the previous child's whole subtree.
    QTreeWidgetItem* parent = items_[n];
    const int count = parent->childCount();
    children.reserve(count);
    int next = n + 1;
    const int level = levels_[n] + 1;
    for (int c = 0; c < count && next < static_cast<int>(items_.size()); ++c) {
        children.push_back(next);
        ++next;
        while (next < static_cast<int>(items_.size()) && levels_[next] > level)
            ++next;
    }
    return children;
}

int TreeViewDriver::ItemHasChildren(int n)
{
    return Valid(n) ? items_[n]->childCount() : 0;
}

bool TreeViewDriver::IsExpanded(int n)
{
    return Valid(n) && items_[n]->isExpanded();
}

void TreeViewDriver::Expand(int n)
{
    if (Valid(n))
        items_[n]->setExpanded(true);
}

void TreeViewDriver::Collapse(int n)
{
    if (Valid(n))
        items_[n]->setExpanded(false);
}

void TreeViewDriver::EnsureVisible(int n)
{
    QTreeWidgetItem* item = ItemOf(n);
    if (!item)
        return;
    for (QTreeWidgetItem* up = item->parent(); up; up = up->parent())
        if (!up->isExpanded())
            up->setExpanded(true);
    // Expanding may have read children; the item itself stays valid.
    if (tree_)
        tree_->scrollToItem(item);
}

bool TreeViewDriver::IsChecked(int n)
{
    return Valid(n) && items_[n]->data(0, Qt::CheckStateRole).isValid() &&
           items_[n]->checkState(0) != Qt::Unchecked;
}

bool TreeViewDriver::SetChecked(int n, bool ticked)
{
    if (!Valid(n))
        return false;
    items_[n]->setCheckState(0, ticked ? Qt::Checked : Qt::Unchecked);
    return true;
}

std::vector<int> TreeViewDriver::GetCheckedItems()
{
    EnsureNumbers();
    std::vector<int> positions;
    for (size_t i = 0; i < items_.size(); ++i) {
        const QVariant state = items_[i]->data(0, Qt::CheckStateRole);
        if (state.isValid() && state.toInt() != Qt::Unchecked)
            positions.push_back(static_cast<int>(i) + 1);
    }
    return positions;
}

int TreeViewDriver::GetSelectedItem()
{
    if (!tree_ || !tree_->currentItem())
        return -1;
    return ItemNumberOfHandle(tree_->currentItem()) - 1;
}

void TreeViewDriver::SelectItem(int n)
{
    QTreeWidgetItem* item = ItemOf(n);
    if (!tree_ || (!item && n != -1))
        return;
    selectingFromCode_ = true;
    tree_->setCurrentItem(item);
    selectingFromCode_ = false;
}

int TreeViewDriver::SetBold(int n)
{
    if (!Valid(n))
        return 0;
    QFont font = items_[n]->font(0);
    font.setBold(true);
    items_[n]->setFont(0, font);
    return 1;
}

int TreeViewDriver::ClearBold(int n)
{
    if (!Valid(n))
        return 0;
    QFont font = items_[n]->font(0);
    font.setBold(false);
    items_[n]->setFont(0, font);
    return 1;
}

QIcon TreeViewDriver::IconFor(int image, int selectedImage) const
{
    const int count = static_cast<int>(images_.size());
    if (image < 0 || image >= count)
        return QIcon();
    if (selectedImage == image || selectedImage < 0 || selectedImage >= count)
        return images_[image];
    auto& icon = iconCache_[{image, selectedImage}];
    if (icon.isNull()) {
        icon = images_[image];
        for (const QSize& size : images_[selectedImage].availableSizes())
            icon.addPixmap(images_[selectedImage].pixmap(size), QIcon::Selected);
    }
    return icon;
}

QTreeWidgetItem* TreeViewDriver::MakeItem(const TreeItemSpec& spec) const
{
    auto* item = new QTreeWidgetItem();
    item->setText(0, spec.caption.toQString());
    item->setData(0, kImageRole, spec.image);
    item->setData(0, kSelectedImageRole, spec.selectedImage);
    item->setData(0, kValueRole, spec.value);
    item->setIcon(0, IconFor(spec.image, spec.selectedImage));
    Qt::ItemFlags flags = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    if (checkBoxes_)
        flags |= Qt::ItemIsUserCheckable;
    if (editable_)
        flags |= Qt::ItemIsEditable;
    item->setFlags(flags);
    if (checkBoxes_)
        item->setCheckState(0, Qt::Unchecked);
    if (spec.placeholder)
        item->addChild(MakeItem(TreeItemSpec{PlaceholderCaption(), 0, 0, 0, false}));
    return item;
}

int TreeViewDriver::InsertItems(int parent, const std::vector<TreeItemSpec>& items, int position,
                                bool suspendRedraw)
{
    if (!tree_)
        return -1;
    if (items.empty())
        return 0;
    QTreeWidgetItem* parentItem = ItemOf(parent);
    QList<QTreeWidgetItem*> made;
    made.reserve(static_cast<qsizetype>(items.size()));
    for (const TreeItemSpec& spec : items)
        made.append(MakeItem(spec));
    const bool redraw = tree_->updatesEnabled();
    if (suspendRedraw)
        tree_->setUpdatesEnabled(false);
    if (position == kFirst) {
        if (parentItem)
            parentItem->insertChildren(0, made);
        else
            tree_->insertTopLevelItems(0, made);
    } else if (parentItem) {
        parentItem->addChildren(made);
        if (position == kSorted)
            parentItem->sortChildren(0, Qt::AscendingOrder);
    } else {
        tree_->addTopLevelItems(made);
        if (position == kSorted)
            tree_->sortItems(0, Qt::AscendingOrder);
    }
    if (suspendRedraw)
        tree_->setUpdatesEnabled(redraw);
    return 0;
}

int TreeViewDriver::InsertItem(int parent, const TreeItemSpec& item)
{
    if (!tree_)
        return -1;
    QTreeWidgetItem* parentItem = ItemOf(parent);
    QTreeWidgetItem* made = MakeItem(item);
    if (parentItem)
        parentItem->addChild(made);
    else
        tree_->addTopLevelItem(made);
    return ItemNumberOfHandle(made) - 1;
}

bool TreeViewDriver::DeleteItem(int n)
{
    QTreeWidgetItem* item = ItemOf(n);
    if (!item)
        return false;
    delete item;
    removed_ = true;
    return true;
}

void TreeViewDriver::DeleteChildren(int n)
{
    QTreeWidgetItem* item = ItemOf(n);
    if (!item || item->childCount() == 0)
        return;
    const QList<QTreeWidgetItem*> children = item->takeChildren();
    qDeleteAll(children);
    removed_ = true;
}

void TreeViewDriver::DeleteAllItems()
{
    if (!tree_)
        return;
    const bool redraw = tree_->updatesEnabled();
    tree_->setUpdatesEnabled(false);
    tree_->clear();
    tree_->setUpdatesEnabled(redraw);
    removed_ = true;
}

std::string TreeViewDriver::GetItemDataBytes()
{
    EnsureNumbers();
    TreeItemData data;
    data.Clear();
    for (size_t i = 0; i < items_.size(); ++i) {
        const QTreeWidgetItem* item = items_[i];
        TreeItemData::Record record;
        record.caption = TrimSpaces(item->text(0));
        record.image = item->data(0, kImageRole).toInt();
        record.selectedImage = item->data(0, kSelectedImageRole).toInt();
        record.value = item->data(0, kValueRole).toInt();
        record.flags = static_cast<uint8_t>((item->font(0).bold() ? 1 : 0) | (item->isExpanded() ? 2 : 0));
        const QVariant state = item->data(0, Qt::CheckStateRole);
        if (state.isValid()) {
            const int check = state.toInt();
            record.stateByte = check == Qt::Checked ? 32 : check == Qt::PartiallyChecked ? 48 : 16;
        }
        record.level = levels_[i];
        data.AppendRecord(record);
    }
    return data.GetBytes();
}

int TreeViewDriver::GetFirstVisibleItem()
{
    if (!tree_)
        return -1;
    return ItemNumberOfHandle(tree_->itemAt(1, 1)) - 1;
}

void TreeViewDriver::SetBackColor(const QColor& color)
{
    if (!tree_)
        return;
    QPalette palette = tree_->palette();
    palette.setColor(QPalette::Base, color);
    tree_->setPalette(palette);
}

QColor TreeViewDriver::GetBackColor() const
{
    return tree_ ? tree_->palette().color(QPalette::Base) : QColor();
}

void TreeViewDriver::SetTextColor(const QColor& color)
{
    if (!tree_)
        return;
    QPalette palette = tree_->palette();
    palette.setColor(QPalette::Text, color);
    tree_->setPalette(palette);
}

QColor TreeViewDriver::GetTextColor() const
{
    return tree_ ? tree_->palette().color(QPalette::Text) : QColor();
}
