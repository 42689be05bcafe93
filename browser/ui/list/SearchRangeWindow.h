#pragma once
// The small window 设置搜索范围: the texts put before and after each name of a search by names.
// 完成 clicked stores them, closes the window and asks for a names file to search; 完成
// right-clicked stores them and closes the window.

#include "browser/list/NameSearch.h"

#include <QWidget>

#include <functional>
#include <memory>

namespace Ui {
class SearchRangeWindow;
}

class SearchRangeWindow : public QWidget {
    Q_OBJECT
public:
    // Edits `range`, which outlives the window; `importNames` is the names-file search.
    SearchRangeWindow(NameSearchRange& range, std::function<void()> importNames, QWidget* owner);
    ~SearchRangeWindow() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void StoreRange();

    std::unique_ptr<Ui::SearchRangeWindow> ui;
    NameSearchRange& range_;
    std::function<void()> importNames_;
};
