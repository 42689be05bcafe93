#include "shell/ui/MainTrayIcon.h"

#include <QCursor>
#include <QIcon>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QSystemTrayIcon>
#include <QWidget>

QIcon ProgramIcon()
{
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(QColor(0x2f, 0x6f, 0xb5));
    painter.setPen(Qt::NoPen);
    painter.drawRoundedRect(QRectF(1, 1, 30, 30), 6, 6);
    QFont font = painter.font();
    font.setBold(true);
    font.setPixelSize(22);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(pixmap.rect(), Qt::AlignCenter, QStringLiteral("Z"));
    painter.end();
    return QIcon(pixmap);
}

MainTrayIcon::MainTrayIcon(QWidget* window, QMenu* popup) : QObject(window), window_(window), popup_(popup)
{
    if (window_->windowIcon().isNull())
        window_->setWindowIcon(ProgramIcon());
    if (!QSystemTrayIcon::isSystemTrayAvailable())
        return;
    icon_ = new QSystemTrayIcon(window_->windowIcon(), this);
    icon_->setToolTip(QStringLiteral("Zelk·Brenvik\r\n单击显示或隐藏，右击弹出菜单"));
    connect(icon_, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        switch (reason) {
            case QSystemTrayIcon::Trigger:
                OnTrayIconEvent(1);
                break;
            case QSystemTrayIcon::DoubleClick:
                OnTrayIconEvent(2);
                break;
            case QSystemTrayIcon::Context:
                OnTrayIconEvent(3);
                break;
            default:
                break;
        }
    });
    icon_->show();
}

MainTrayIcon::~MainTrayIcon()
{
    if (icon_)
        icon_->hide();
}

bool MainTrayIcon::Shown() const
{
    return icon_ && icon_->isVisible();
}

void MainTrayIcon::OnTrayIconEvent(int kind)
{
    if (kind == 1) {
        // Hiding is only possible while the icon is there to bring the window back.
        if (window_->isVisible() && Shown()) {
            window_->hide();
        } else {
            window_->show();
            BringWindowToFront(window_);
        }
    } else if (kind == 3 && popup_) {
        popup_->popup(QCursor::pos());
    }
}

void BringWindowToFront(QWidget* window)
{
    if (window->isHidden())
        window->show();
    if (window->isMinimized())
        window->showNormal();
    window->raise();
    window->activateWindow();
    window->setFocus();
}
