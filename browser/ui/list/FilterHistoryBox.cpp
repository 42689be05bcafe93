#include "browser/ui/list/FilterHistoryBox.h"

#include "browser/list/FilterHistory.h"

#include <QComboBox>
#include <QSignalBlocker>

FilterHistoryBox::FilterHistoryBox(QComboBox* box, FilterHistory* history)
    : QObject(box), box_(box), history_(history)
{
    box_->setEditable(true);
    box_->setInsertPolicy(QComboBox::NoInsert);
    connect(history_, &FilterHistory::Changed, this, &FilterHistoryBox::Refill);
    connect(box_, &QComboBox::activated, this, &FilterHistoryBox::OnActivated);
    Refill();
}

void FilterHistoryBox::Refill()
{
    const QSignalBlocker blocker(box_);
    const QString text = box_->currentText();
    box_->clear();
    for (const Text& entry : history_->Texts())
        box_->addItem(entry.toQString());
    box_->addItem(FilterHistory::SeparatorItem().toQString());
    box_->addItem(FilterHistory::ClearAllItem().toQString());
    box_->setCurrentIndex(-1);
    box_->setEditText(text);
}

void FilterHistoryBox::OnActivated(int index)
{
    const QString picked = box_->itemText(index);
    if (picked == FilterHistory::ClearAllItem().toQString()) {
        history_->Clear();
        box_->setEditText(QString());
    } else if (picked == FilterHistory::SeparatorItem().toQString()) {
        box_->setEditText(QString());
    }
}
