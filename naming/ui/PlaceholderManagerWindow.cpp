#include "naming/ui/PlaceholderManagerWindow.h"

#include "core/services/Messages.h"
#include "core/text/TextSplit.h"
#include "core/ui/OwnedWindow.h"
#include "naming/store/PlaceholderPersistence.h"
#include "naming/store/PlaceholderRoots.h"
#include "naming/store/PlaceholderStore.h"
#include "naming/store/PlaceholderTreeLayout.h"
#include "naming/store/ReferenceDelimiters.h"
#include "naming/ui/PlaceholderTree.h"
#include "ui_PlaceholderManagerWindow.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>

#include <string>

namespace {

constexpr int kValueColumn = 1;
constexpr int kTypeColumn = 2;
constexpr int kHelpColumn = 3;

const Text& BoolType()
{
    static const Text type = "真假"_t;
    return type;
}

Text CategoryDescription(const Text& caption)
{
    struct Entry {
        const char* caption;
        const char* text;
    };
    static const Entry entries[] = {
        {"文件名称", "磁盘地址中的各部分字符串"},
        {"摘要序列", "计算数据的浓缩特征并返回一组用于标识该数据唯一性的序列号"},
        {"数值数量", "与数量、数值有关的一些功能"},
        {"随机字符", "特定类型字串的随机内容的指定数量组合"},
        {"时间日期", "日期时间点，如文件时间、系统时间"},
        {"综合功能", "一些尚未归类的元符功能"},
        {"媒体信息", "图片、音乐、视频等媒体格式的内部信息"},
        {"提取文本", "提取文本文件中的某部分文本"},
    };
    for (const Entry& e : entries)
        if (caption == Text::FromUtf8(e.caption))
            return Text::FromUtf8(e.text);
    return "由用户反馈功能需求，作者根据个人定制完成的元符都放置在本节点下"_t;
}

// A value as the grid shows it: numbers as their whole value, booleans as 真 or 假.
Text Normalised(const Text& value, const Text& type)
{
    if (type == "数字"_t)
        return Text::FromBytes(std::to_string(LeadingInteger(value)));
    if (type == BoolType())
        return IsTrueText(value) ? "真"_t : "假"_t;
    return value;
}

QString TipOf(const Text& text)
{
    return text.toQString().replace(QStringLiteral("　"), QStringLiteral("\n"));
}

}  // namespace

PlaceholderManagerWindow::PlaceholderManagerWindow(PlaceholderStore& store, ConfigStore& config,
                                                   QWidget* owner)
    : QWidget(owner, OwnedWindowFlags()),
      ui(std::make_unique<Ui::PlaceholderManagerWindow>()),
      store_(store),
      config_(config)
{
    ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    ui->表->verticalHeader()->hide();
    ui->表->horizontalHeader()->setStretchLastSection(true);
    ui->表->installEventFilter(this);

    treeMenu_ = new QMenu(this);
    treeMenu_->setObjectName(QStringLiteral("树菜单"));
    const auto add = [this](QMenu* menu, const char* name, const char* caption, auto handler) {
        QAction* action = menu->addAction(QString::fromUtf8(caption));
        action->setObjectName(QString::fromUtf8(name));
        connect(action, &QAction::triggered, this, handler);
        return action;
    };
    add(treeMenu_, "添加新元符", "添加新元符(将继承该元符参数)", [this] { AddDerived(); });
    treeMenu_->addSeparator();
    add(treeMenu_, "复制元符", "复制元符(可传送他人粘贴)", [this] { CopyDefinition(false); });
    add(treeMenu_, "追加复制元符", "追加复制元符(剪贴板已有内容+当前元符配置串)",
        [this] { CopyDefinition(true); });
    add(treeMenu_, "粘贴元符", "粘贴元符(注意粘贴在同根元符下,可批量粘贴)", [this] { PasteDefinitions(); });
    treeMenu_->addSeparator();
    add(treeMenu_, "删除元符", "删除元符", [this] { DeleteDerived(); });
    add(treeMenu_, "清空本层元符", "清空本层元符", [this] { ClearLayer(); });
    treeMenu_->addSeparator();
    add(treeMenu_, "复制元符名称", "复制元符名称", [this] { CopyReference(); });

    gridMenu_ = new QMenu(this);
    gridMenu_->setObjectName(QStringLiteral("表菜单"));
    add(gridMenu_, "表复制", "复制", [this] {
        if (const QTableWidgetItem* item = ui->表->currentItem())
            QApplication::clipboard()->setText(item->text());
    });
    add(gridMenu_, "表粘贴", "粘贴", [this] {
        if (QTableWidgetItem* item = ui->表->currentItem())
            item->setText(QApplication::clipboard()->text());  // stored by the change
    });

    connect(ui->树型框元符, &QTreeWidget::currentItemChanged, this, [this] { OnTreeSelection(); });
    connect(ui->树型框元符, &QWidget::customContextMenuRequested, this,
            &PlaceholderManagerWindow::ShowTreeMenu);
    connect(ui->表, &QWidget::customContextMenuRequested, this, &PlaceholderManagerWindow::ShowGridMenu);
    connect(ui->表, &QTableWidget::cellDoubleClicked, this, &PlaceholderManagerWindow::OnCellDoubleClicked);
    connect(ui->表, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (!filling_ && item->column() == kValueColumn)
            StoreRow(item->row());
    });

    BuildPlaceholderTree(ui->树型框元符, *store_.TakeSnapshot());
    ui->树型框元符->setCurrentItem(ui->树型框元符->topLevelItem(0));
}

PlaceholderManagerWindow::~PlaceholderManagerWindow()
{
    PersistPlaceholderStore(store_, config_, 1);
}

QTreeWidgetItem* PlaceholderManagerWindow::RootItemOfSelection() const
{
    QTreeWidgetItem* item = ui->树型框元符->currentItem();
    if (item && ItemKind(item) == PlaceholderItemKind::Derived)
        return item->parent();
    return item;
}

void PlaceholderManagerWindow::OnTreeSelection()
{
    const QTreeWidgetItem* item = ui->树型框元符->currentItem();
    if (!item)
        return;
    const PlaceholderItemKind kind = ItemKind(item);
    if (kind == PlaceholderItemKind::Root || kind == PlaceholderItemKind::Derived) {
        slot_ = ItemSlot(item);
        index_ = ItemDefinition(item);
        ShowDefinition();
    } else {
        slot_ = -1;
        index_ = -1;
        ShowCategory(item);
    }
}

void PlaceholderManagerWindow::SetRow(int row, const Text& name, const Text& value, const Text& type,
                                      const Text& help)
{
    const Text texts[] = {name, value, type, help};
    for (int column = 0; column < 4; ++column) {
        auto* cell = new QTableWidgetItem(texts[column].toQString());
        cell->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
        cell->setToolTip(TipOf(row == 0 ? value : help));
        ui->表->setItem(row, column, cell);
    }
    if (row > 0) {
        ui->表->item(row, kValueColumn)->setForeground(QColor(255, 0, 0));
        ui->表->item(row, kTypeColumn)->setTextAlignment(Qt::AlignCenter);
    }
    ui->表->item(row, kTypeColumn)->setForeground(QColor(0, 0, 255));
    ui->表->item(row, kHelpColumn)->setForeground(QColor(0, 128, 0));
}

void PlaceholderManagerWindow::ShowDefinition()
{
    filling_ = true;
    working_ = store_.Definition(slot_, index_);
    const RootCatalogue& catalogue = CatalogueOf(slot_);
    rows_.assign(1, NameRow(index_ == 0));
    rows_.insert(rows_.end(), catalogue.rows.begin(), catalogue.rows.end());
    if (working_.size() < rows_.size())
        working_.resize(rows_.size());
    ui->表->clearSpans();
    ui->表->setRowCount(static_cast<int>(rows_.size()) + 1);
    SetRow(0, "功能"_t, catalogue.description, Text(), Text());
    ui->表->setSpan(0, kValueColumn, 1, 3);
    ui->表->item(0, kValueColumn)->setForeground(QColor(0, 128, 0));
    for (size_t k = 0; k < rows_.size(); ++k) {
        const ParameterRow& row = rows_[k];
        if (k > 0)
            working_[k] = Normalised(working_[k], row.type);  // reaches the store with the next edit
        const int r = static_cast<int>(k) + 1;
        SetRow(r, row.name, working_[k], row.type, row.help);
        const bool editable = row.type != BoolType() && (k > 0 || index_ > 0);
        if (editable)
            ui->表->item(r, kValueColumn)
                ->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsEditable);
    }
    filling_ = false;
}

void PlaceholderManagerWindow::ShowCategory(const QTreeWidgetItem* item)
{
    filling_ = true;
    working_.clear();
    rows_.clear();
    ui->表->clearSpans();
    ui->表->setRowCount(1);
    const Text caption = Text::FromQString(item->text(0));
    const Text description =
        ItemKind(item) == PlaceholderItemKind::All
            ? "元符也叫元变量，是一个用于引用动态数据的符号组合。　元符引用格式：元符名称#  如：全路径#"_t
            : CategoryDescription(caption);
    SetRow(0, "功能"_t, description, Text(), Text());
    ui->表->setSpan(0, kValueColumn, 1, 3);
    filling_ = false;
}

bool PlaceholderManagerWindow::IsValueCell(int row, int column) const
{
    if (column != kValueColumn || row < 1 || row > static_cast<int>(rows_.size()))
        return false;
    return row > kNameRow || index_ > 0;
}

void PlaceholderManagerWindow::StoreRow(int row)
{
    const int k = row - 1;
    if (slot_ < 0 || k < 0 || k >= static_cast<int>(working_.size()) || !IsValueCell(row, kValueColumn))
        return;
    working_[static_cast<size_t>(k)] = Text::FromQString(ui->表->item(row, kValueColumn)->text());
    store_.ReplaceDefinition(slot_, index_, working_);
    if (index_ > 0)
        if (QTreeWidgetItem* item = ui->树型框元符->currentItem())
            item->setText(0, working_[0].toQString());
    // Shown again as stored, normalised; after the editor has let go of the cell.
    QMetaObject::invokeMethod(
        this,
        [this, slot = slot_, index = index_] {
            if (slot == slot_ && index == index_)
                ShowDefinition();
        },
        Qt::QueuedConnection);
}

void PlaceholderManagerWindow::OnCellDoubleClicked(int row, int column)
{
    // A boolean flips on every attempt to edit it.
    if (!IsValueCell(row, column) || rows_[static_cast<size_t>(row - 1)].type != BoolType())
        return;
    QTableWidgetItem* cell = ui->表->item(row, column);
    cell->setText(IsTrueText(Text::FromQString(cell->text())) ? QStringLiteral("假") : QStringLiteral("真"));
}

bool PlaceholderManagerWindow::eventFilter(QObject* watched, QEvent* event)
{
    // While a cell is edited its keys go to the editor, not to the grid.
    if (watched == ui->表 && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const int row = ui->表->currentRow();
        const int column = ui->表->currentColumn();
        if (key->key() == Qt::Key_Delete && key->modifiers() == Qt::NoModifier && IsValueCell(row, column)) {
            ui->表->item(row, column)->setText(QString());
            return true;
        }
        if ((key->key() == Qt::Key_F2 || key->key() == Qt::Key_Space) && IsValueCell(row, column) &&
            rows_[static_cast<size_t>(row - 1)].type == BoolType()) {
            OnCellDoubleClicked(row, column);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void PlaceholderManagerWindow::ShowTreeMenu(const QPoint& at)
{
    QTreeWidgetItem* item = ui->树型框元符->currentItem();
    if (!item ||
        (ItemKind(item) != PlaceholderItemKind::Root && ItemKind(item) != PlaceholderItemKind::Derived))
        return;
    const bool derived = ItemKind(item) == PlaceholderItemKind::Derived;
    treeMenu_->findChild<QAction*>(QStringLiteral("删除元符"))->setEnabled(derived);
    treeMenu_->findChild<QAction*>(QStringLiteral("清空本层元符"))
        ->setEnabled(derived || item->childCount() > 0);
    treeMenu_->popup(ui->树型框元符->viewport()->mapToGlobal(at));
}

void PlaceholderManagerWindow::ShowGridMenu(const QPoint& at)
{
    const int row = ui->表->currentRow();
    const int column = ui->表->currentColumn();
    if (row < 0 || column < 1)
        return;
    gridMenu_->findChild<QAction*>(QStringLiteral("表粘贴"))
        ->setEnabled(row > kNameRow && column == kValueColumn && IsValueCell(row, column));
    gridMenu_->popup(ui->表->viewport()->mapToGlobal(at));
}

void PlaceholderManagerWindow::AddDerived()
{
    QTreeWidgetItem* rootItem = RootItemOfSelection();
    if (slot_ < 0 || !rootItem)
        return;
    PlaceholderDefinition copy = store_.Definition(slot_, index_);
    const int position = store_.DefinitionCount(slot_) + 1;  // counted from 1, as the name shows
    copy[0] = copy[0] + Text::FromBytes(std::to_string(position));
    if (!store_.AddDefinition(slot_, copy))
        return;
    AddDerivedItem(rootItem, slot_, position - 1, copy[0]);
    ui->树型框元符->currentItem()->setExpanded(true);
    ui->树型框元符->scrollToItem(ui->树型框元符->currentItem());
    ui->表->setCurrentCell(kNameRow, kValueColumn);
}

void PlaceholderManagerWindow::CopyDefinition(bool append)
{
    if (slot_ < 0)
        return;
    Text text;
    for (int row = kNameRow; row < ui->表->rowCount(); ++row) {
        if (!text.empty())
            text += Text("|*|");
        text += Text::FromQString(ui->表->item(row, kValueColumn)->text());
    }
    QClipboard* clipboard = QApplication::clipboard();
    clipboard->setText(append ? clipboard->text() + QStringLiteral("\r\n") + text.toQString()
                              : text.toQString());
    ShowStatus(
        "已复制该元符配置信息，信息是文本串格式，您可以将它通过QQ等方式传送给他人，在同样的根元符下粘贴，就会自动新建该元符及集成其参数设置"_t);
}

void PlaceholderManagerWindow::PasteDefinitions()
{
    QTreeWidgetItem* rootItem = RootItemOfSelection();
    if (slot_ < 0 || !rootItem)
        return;
    const int itemCount = static_cast<int>(store_.Definition(slot_, 0).size());
    QString clip = QApplication::clipboard()->text();
    clip.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    if (clip.isEmpty())
        return;
    for (const QString& line : clip.split(QLatin1Char('\n'))) {
        PlaceholderDefinition items;
        SplitToPaddedArray(items, Text::FromQString(line), Text("|*|"), itemCount);
        if (items.empty())
            items.resize(static_cast<size_t>(itemCount));
        if (!store_.AddDefinition(slot_, items))
            return;
        AddDerivedItem(rootItem, slot_, store_.DefinitionCount(slot_) - 1, items[0]);
    }
    ui->树型框元符->currentItem()->setExpanded(true);
}

void PlaceholderManagerWindow::DeleteDerived()
{
    QTreeWidgetItem* item = ui->树型框元符->currentItem();
    if (!item || ItemKind(item) != PlaceholderItemKind::Derived)
        return;
    if (ShowMessage("确定要删除当前元符【"_t + Text::FromQString(item->text(0)) + "】吗？"_t,
                    kButtonsOkCancel) != kButtonOk)
        return;
    const int slot = ItemSlot(item);
    const int index = ItemDefinition(item);
    if (!store_.RemoveDefinition(slot, index))
        return;
    QTreeWidgetItem* root = item->parent();
    for (int i = root->indexOfChild(item) + 1; i < root->childCount(); ++i)
        SetItemDefinition(root->child(i), ItemDefinition(root->child(i)) - 1);
    QTreeWidgetItem* next = ui->树型框元符->itemBelow(item);
    delete item;
    ui->树型框元符->setCurrentItem(next ? next : root);
}

void PlaceholderManagerWindow::ClearLayer()
{
    QTreeWidgetItem* root = RootItemOfSelection();
    if (slot_ < 0 || !root)
        return;
    if (ShowMessage("确定要清空根元符【"_t + Text::FromQString(root->text(0)) +
                        "】下的全部衍生元符吗？请对此举慎重而行！"_t,
                    kButtonsOkCancel) != kButtonOk)
        return;
    store_.ReplaceSlot(slot_, std::vector<PlaceholderDefinition>{store_.Definition(slot_, 0)});
    ui->树型框元符->setCurrentItem(root);
    qDeleteAll(root->takeChildren());
}

void PlaceholderManagerWindow::CopyReference()
{
    const QTreeWidgetItem* item = ui->树型框元符->currentItem();
    if (!item)
        return;
    const ReferenceDelimiters marks = CurrentDelimiters();
    QApplication::clipboard()->setText(marks.left.toQString() + item->text(0) + marks.right.toQString());
}
