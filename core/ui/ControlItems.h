#pragma once
// The parts of a control's state that persistence reads and writes beyond Qt's own properties,
// and the item list texts that hold all items of a list control in one value.
//
// Item list texts: items in the control's order joined by "{H}", each item's fields joined by
// "{G}"; numbers are 32-bit integers in decimal, booleans "真"/"假".
// - combo form and list form: text {G} value
// - check list form: text {G} value {G} ticked
// - tree form: parent {G} text {G} image {G} selected image {G} value {G} bold {G} check state
//   {G} expanded, items in pre-order; parent is the position of the parent item in that order,
//   counted from 0, and -1 for a top-level item; check state 0 means no check box, 1 unchecked,
//   2 partly checked, 3 checked.
// Restoring splits the text the same way; a missing field counts as empty (numbers 0), and an
// item whose parent position does not name an earlier item becomes a top-level item.

#include "core/text/Text.h"

#include <QColor>
#include <Qt>

class QComboBox;
class QListWidget;
class QObject;
class QTreeWidget;

// The number attached to an item of a combo box, list or tree (an int in this role).
constexpr int kItemValueRole = Qt::UserRole;
// A tree item's image and selected image: indices into the tree's image list (ints).
constexpr int kItemImageRole = Qt::UserRole + 1;
constexpr int kItemSelectedImageRole = Qt::UserRole + 2;

// The text property every control has: the dynamic property "tag" (a QString, settable in the
// form). "禁止保存" keeps a control out of saving; "字节集方式" stores its value as a byte value.
Text ControlTag(const QObject* control);
void SetControlTag(QObject* control, const Text& tag);

// A colour as the stored number: red in the low byte, then green, then blue.
int ColorToNumber(const QColor& color);
QColor ColorFromNumber(int number);

// With restore false, appends the control's items to `text` ("{H}" first when text is not empty)
// and returns it. With restore true, empties the control, fills it from `text` and returns "".
Text ComboItemsText(QComboBox* combo, Text& text, bool restore);
Text ListBoxItemsText(QListWidget* list, Text& text, bool restore);
Text CheckListItemsText(QListWidget* list, Text& text, bool restore);
Text TreeItemsText(QTreeWidget* tree, Text& text, bool restore);
