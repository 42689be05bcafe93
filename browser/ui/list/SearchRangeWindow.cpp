#include "browser/ui/list/SearchRangeWindow.h"

#include "core/ui/OwnedWindow.h"
#include "ui_SearchRangeWindow.h"

#include <QMouseEvent>

SearchRangeWindow::SearchRangeWindow(NameSearchRange& range, std::function<void()> importNames,
                                     QWidget* owner)
    : QWidget(owner, OwnedWindowFlags()),
      ui(std::make_unique<Ui::SearchRangeWindow>()),
      range_(range),
      importNames_(std::move(importNames))
{
    ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(size());
    ui->编辑框左->setText(range_.prefix.toQString());
    ui->编辑框右->setText(range_.suffix.toQString());
    connect(ui->按钮完成, &QPushButton::clicked, this, [this] {
        StoreRange();
        hide();
        importNames_();
        close();
    });
    ui->按钮完成->installEventFilter(this);
}

SearchRangeWindow::~SearchRangeWindow() = default;

void SearchRangeWindow::StoreRange()
{
    range_.prefix = Text::FromQString(ui->编辑框左->text());
    range_.suffix = Text::FromQString(ui->编辑框右->text());
}

bool SearchRangeWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ui->按钮完成 && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
        StoreRange();
        close();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
