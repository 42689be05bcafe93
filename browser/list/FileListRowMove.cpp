// Moving rows of the list model within the list (rows dragged to another place).
#include "browser/list/FileListModel.h"

#include <algorithm>

int FileListModel::MoveRowsBefore(std::vector<int> rows, int target)
{
    const int count = RowCount();
    std::erase_if(rows, [count](int row) { return row < 0 || row >= count; });
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    if (rows.empty() || target < 0 || target > count)
        return -1;

    // The new order as old indices: the moved rows go in front of the target row.
    std::vector<char> moving(static_cast<size_t>(count), 0);
    for (const int row : rows)
        moving[static_cast<size_t>(row)] = 1;
    std::vector<int> order;
    order.reserve(static_cast<size_t>(count));
    for (int i = 0; i <= count; ++i) {
        if (i == target)
            order.insert(order.end(), rows.begin(), rows.end());
        if (i < count && !moving[static_cast<size_t>(i)])
            order.push_back(i);
    }
    const int first = static_cast<int>(std::find(order.begin(), order.end(), rows.front()) - order.begin());
    bool unchanged = true;
    for (int i = 0; i < count && unchanged; ++i)
        unchanged = order[static_cast<size_t>(i)] == i;
    if (unchanged)
        return first;

    emit layoutAboutToBeChanged();
    std::vector<char> preview(static_cast<size_t>(count), 0);
    for (const int row : previewRows_.Marked())
        preview[static_cast<size_t>(row)] = 1;
    std::vector<FileRow> old;
    old.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        old.push_back(std::move(rows_[static_cast<size_t>(i)]));
    rows_.clear();
    previewRows_.Clear();
    std::vector<int> newIndexOf(static_cast<size_t>(count));
    for (int k = 0; k < count; ++k) {
        const int from = order[static_cast<size_t>(k)];
        newIndexOf[static_cast<size_t>(from)] = k;
        rows_.push_back(std::move(old[static_cast<size_t>(from)]));
        previewRows_.Insert(static_cast<size_t>(k), preview[static_cast<size_t>(from)] != 0);
    }
    const QModelIndexList persistent = persistentIndexList();
    for (const QModelIndex& index : persistent)
        changePersistentIndex(index,
                              this->index(newIndexOf[static_cast<size_t>(index.row())], index.column()));
    emit layoutChanged();
    return first;
}
