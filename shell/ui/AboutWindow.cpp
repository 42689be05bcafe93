#include "shell/ui/AboutWindow.h"

#include "core/ui/OwnedWindow.h"
#include "shell/ui/MainTrayIcon.h"
#include "ui_AboutWindow.h"

#include <QMouseEvent>

AboutWindow::AboutWindow(QWidget* parent)
    : QWidget(parent, OwnedWindowFlags()), ui(std::make_unique<Ui::AboutWindow>())
{
    ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    ui->图片框1->setPixmap(ProgramIcon().pixmap(64, 64));
    ui->图片框1->installEventFilter(this);
}

AboutWindow::~AboutWindow() = default;

void AboutWindow::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        close();  // deleted later, after this press has been handled
    QWidget::mousePressEvent(event);
}

bool AboutWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ui->图片框1 && event->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        close();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

AboutWindow* OpenAboutWindow(QWidget* mainWindow)
{
    auto* window = new AboutWindow(mainWindow);
    window->show();
    return window;
}
