#include "browser/ui/list/ListSortControls.h"

#include "browser/list/FileListModel.h"

#include <QApplication>
#include <QFrame>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QTableView>

ListSortControls::ListSortControls(RunState& run, QTableView* view, FileListModel* model, QFrame* popup,
                                   QListWidget* kinds, QLineEdit* numberIndex,
                                   std::function<int()> popupColumn)
    : QObject(view),
      run_(run),
      model_(model),
      popup_(popup),
      kinds_(kinds),
      numberIndex_(numberIndex),
      popupColumn_(std::move(popupColumn))
{
    view->setSortingEnabled(false);  // the header's sign is the title's, not Qt's indicator
    view->horizontalHeader()->setSectionsClickable(true);
    connect(view->horizontalHeader(), &QHeaderView::sectionClicked, this, &ListSortControls::SortByHeader);

    kinds_->clear();
    for (int kind = 0; kind < kSortKindCount; ++kind) {
        auto* item = new QListWidgetItem(SortKindCaption(static_cast<SortKind>(kind)).toQString(), kinds_);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    // Picking a kind selects it; the focus coming in only makes a row current, which sorts nothing.
    connect(kinds_, &QListWidget::itemSelectionChanged, this, [this] {
        if (!kinds_->selectedItems().isEmpty())
            OnSortKindSelected(kinds_->currentRow());
    });
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
        if (old == kinds_ && now != numberIndex_)
            popup_->hide();
    });
}

void ListSortControls::SortByHeader(int column)
{
    if (column >= 0 && column < kListColumnCount)
        SortFileList(run_, *model_, state_, static_cast<ListColumn>(column), std::nullopt);
}

void ListSortControls::OnSortKindSelected(int kind)
{
    if (kind < 0 || kind >= kSortKindCount)
        return;
    for (int i = 0; i < kinds_->count(); ++i)
        kinds_->item(i)->setCheckState(i == kind ? Qt::Checked : Qt::Unchecked);
    const int column = popupColumn_();
    if (column < 0 || column >= kListColumnCount)
        return;
    SortFileList(run_, *model_, state_, static_cast<ListColumn>(column), static_cast<SortKind>(kind),
                 numberIndex_->text().trimmed().toInt());
}
