#include "core/ui/ControlItems.h"

#include "core/text/TextSplit.h"

#include <QComboBox>
#include <QListWidget>
#include <QTreeWidget>

#include <algorithm>
#include <vector>

namespace {

const Text kFieldSeparator("{G}");
const Text kItemSeparator("{H}");

Text Number(long long value)
{
    return Text::FromBytes(std::to_string(value));
}

// A stored integer field: optional blanks and sign, then digits; anything else reads as 0.
int ParseInt32(const Text& field)
{
    const std::string& s = field.bytes();
    std::size_t i = 0;
    while (i < s.size() && s[i] == ' ')
        ++i;
    const bool negative = i < s.size() && s[i] == '-';
    if (i < s.size() && (s[i] == '-' || s[i] == '+'))
        ++i;
    long long value = 0;
    for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i)
        value = (value * 10 + (s[i] - '0')) & 0xFFFFFFFFLL;
    return static_cast<int>(static_cast<std::uint32_t>(negative ? -value : value));
}

Text Bool(bool value)
{
    return value ? "真"_t : "假"_t;
}

// Each item of the text as its list of fields, padded to `fieldCount`.
std::vector<std::vector<Text>> Items(const Text& text, int fieldCount)
{
    std::vector<std::vector<Text>> items;
    for (const Text& piece : SplitText(text, kItemSeparator)) {
        std::vector<Text> fields;
        SplitToPaddedArray(fields, piece, kFieldSeparator, fieldCount);
        items.push_back(std::move(fields));
    }
    return items;
}

void AppendItem(Text& text, const std::vector<Text>& fields)
{
    if (!text.empty())
        text += kItemSeparator;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0)
            text += kFieldSeparator;
        text += fields[i];
    }
}

Text ListItemsText(QListWidget* list, Text& text, bool restore, bool withTicks)
{
    if (!restore) {
        for (int i = 0; i < list->count(); ++i) {
            const QListWidgetItem* item = list->item(i);
            std::vector<Text> fields{Text::FromQString(item->text()),
                                     Number(item->data(kItemValueRole).toInt())};
            if (withTicks)
                fields.push_back(Bool(item->checkState() == Qt::Checked));
            AppendItem(text, fields);
        }
        return text;
    }
    list->clear();
    for (const std::vector<Text>& fields : Items(text, withTicks ? 3 : 2)) {
        auto* item = new QListWidgetItem(fields[0].toQString(), list);
        item->setData(kItemValueRole, ParseInt32(fields[1]));
        if (withTicks) {
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(IsTrueText(fields[2]) ? Qt::Checked : Qt::Unchecked);
        }
    }
    return Text();
}

void CollectTreeItems(QTreeWidgetItem* item, std::vector<QTreeWidgetItem*>& order)
{
    order.push_back(item);
    for (int i = 0; i < item->childCount(); ++i)
        CollectTreeItems(item->child(i), order);
}

}  // namespace

Text ControlTag(const QObject* control)
{
    return Text::FromQString(control->property("tag").toString());
}

void SetControlTag(QObject* control, const Text& tag)
{
    control->setProperty("tag", tag.toQString());
}

int ColorToNumber(const QColor& color)
{
    return color.red() | (color.green() << 8) | (color.blue() << 16);
}

QColor ColorFromNumber(int number)
{
    return QColor(number & 0xFF, (number >> 8) & 0xFF, (number >> 16) & 0xFF);
}

Text ComboItemsText(QComboBox* combo, Text& text, bool restore)
{
    if (!restore) {
        for (int i = 0; i < combo->count(); ++i)
            AppendItem(text, {Text::FromQString(combo->itemText(i)),
                              Number(combo->itemData(i, kItemValueRole).toInt())});
        return text;
    }
    combo->clear();
    for (const std::vector<Text>& fields : Items(text, 2))
        combo->addItem(fields[0].toQString(), ParseInt32(fields[1]));
    return Text();
}

Text ListBoxItemsText(QListWidget* list, Text& text, bool restore)
{
    return ListItemsText(list, text, restore, false);
}

Text CheckListItemsText(QListWidget* list, Text& text, bool restore)
{
    return ListItemsText(list, text, restore, true);
}

Text TreeItemsText(QTreeWidget* tree, Text& text, bool restore)
{
    if (!restore) {
        std::vector<QTreeWidgetItem*> order;
        for (int i = 0; i < tree->topLevelItemCount(); ++i)
            CollectTreeItems(tree->topLevelItem(i), order);
        for (QTreeWidgetItem* item : order) {
            const auto parentAt = std::find(order.begin(), order.end(), item->parent());
            const long long parent = item->parent() ? parentAt - order.begin() : -1;
            AppendItem(text,
                       {Number(parent), Text::FromQString(item->text(0)),
                        Number(item->data(0, kItemImageRole).toInt()),
                        Number(item->data(0, kItemSelectedImageRole).toInt()),
                        Number(item->data(0, kItemValueRole).toInt()), Bool(item->font(0).bold()),
                        Number(item->data(0, Qt::CheckStateRole).isValid() ? item->checkState(0) + 1 : 0),
                        Bool(item->isExpanded())});
        }
        return text;
    }
    tree->clear();
    const std::vector<std::vector<Text>> items = Items(text, 8);
    std::vector<QTreeWidgetItem*> added;
    for (const std::vector<Text>& fields : items) {
        const int parent = ParseInt32(fields[0]);
        QTreeWidgetItem* item = parent >= 0 && parent < static_cast<int>(added.size())
                                    ? new QTreeWidgetItem(added[parent])
                                    : new QTreeWidgetItem(tree);
        item->setText(0, fields[1].toQString());
        item->setData(0, kItemImageRole, ParseInt32(fields[2]));
        item->setData(0, kItemSelectedImageRole, ParseInt32(fields[3]));
        item->setData(0, kItemValueRole, ParseInt32(fields[4]));
        if (IsTrueText(fields[5])) {
            QFont font = item->font(0);
            font.setBold(true);
            item->setFont(0, font);
        }
        const int checkState = ParseInt32(fields[6]);
        if (checkState >= 1 && checkState <= 3)
            item->setCheckState(0, static_cast<Qt::CheckState>(checkState - 1));
        added.push_back(item);
    }
    // Expanding needs the children in place.
    for (std::size_t i = 0; i < added.size(); ++i)
        added[i]->setExpanded(IsTrueText(items[i][7]));
    return Text();
}
