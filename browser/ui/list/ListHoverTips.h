#pragma once
// The tip of the file list: when the mouse rests on a row, the information read from inside its
// file (HoverInfo). The file is read again only when the row under the mouse changes; holding
// Ctrl keeps the tip that is showing; beside the rows the last tip stays; remote rows show none,
// folders only the note of a name that is not UTF-8.

#include "browser/list/HoverInfo.h"

#include <QObject>

#include <functional>

class FileListModel;
class QTableView;
class TagEngine;

class ListHoverTips : public QObject {
    Q_OBJECT
public:
    // `options` is asked at each new row (the window's current settings).
    // Song tags are read with `tags`, which outlives the tips.
    ListHoverTips(QTableView* view, FileListModel& model, const TagEngine& tags,
                  std::function<HoverInfoOptions()> options);

    // The tip text of a row (ShowItemInfo's reading, without the tip itself), after the line that
    // tells a name that is not UTF-8.
    Text RowInfo(int row) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QTableView* view_;
    FileListModel& model_;
    const TagEngine& tags_;
    std::function<HoverInfoOptions()> options_;
    int lastRow_ = -1;
    Text lastText_;
};
