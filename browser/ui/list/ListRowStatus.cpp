#include "browser/ui/list/ListRowStatus.h"

#include "browser/list/FileListModel.h"

#include <QLabel>

#include <string>

Text RowPositionText(int currentRow, int rowCount)
{
    return Text::FromBytes(std::to_string(currentRow + 1) + ":" + std::to_string(rowCount));
}

Text ThousandsText(std::uint64_t value)
{
    std::string digits = std::to_string(value);
    for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3)
        digits.insert(static_cast<size_t>(at), 1, ',');
    return Text::FromBytes(digits);
}

void ShowRowStatus(const FileListModel& model, int currentRow, QLabel* positionPane, QLabel* valuePane)
{
    const bool valid = currentRow >= 0 && currentRow < model.RowCount();
    if (positionPane)
        positionPane->setText(RowPositionText(valid ? currentRow : -1, model.RowCount()).toQString());
    if (valuePane)
        valuePane->setText(ThousandsText(valid ? model.ItemValue(currentRow) : 0).toQString());
}
