#include "core/ui/QtUiHost.h"

#include "core/services/Threads.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QMetaObject>
#include <QThread>

namespace {

// The icon that the button-set number asks for: a caller may name one (16 stop, 32 question,
// 48 warning); otherwise every box shows the information icon.
QMessageBox::Icon IconFor(int buttons)
{
    switch (buttons & 0x30) {
        case 0x10:
            return QMessageBox::Critical;
        case 0x20:
            return QMessageBox::Question;
        case 0x30:
            return QMessageBox::Warning;
        default:
            return QMessageBox::Information;
    }
}

}  // namespace

QtUiHost::QtUiHost() = default;

QtUiHost::~QtUiHost()
{
    if (InstalledUiHost() == this)
        InstallUiHost(nullptr);
}

void QtUiHost::SetStatusPane(QLabel* pane)
{
    statusPane_ = pane;
}

int QtUiHost::ShowMessage(const Text& text, int buttons, const Text& title)
{
    if (QThread::currentThread() == thread())
        return ShowMessageNow(text, buttons, title);
    int answer = kButtonOk;
    QMetaObject::invokeMethod(
        this, [&] { answer = ShowMessageNow(text, buttons, title); }, Qt::BlockingQueuedConnection);
    return answer;
}

void QtUiHost::ShowStatus(const Text& text)
{
    if (QThread::currentThread() == thread()) {
        ShowStatusNow(text);
        return;
    }
    QMetaObject::invokeMethod(
        this, [this, text] { ShowStatusNow(text); }, Qt::QueuedConnection);
}

int QtUiHost::ShowMessageNow(const Text& text, int buttons, const Text& title)
{
    QMessageBox box(IconFor(buttons), title.toQString(), text.toQString());
    box.setWindowModality(Qt::ApplicationModal);
    switch (buttons & 0x0F) {
        case kButtonsOkCancel:
            box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
            break;
        case kButtonsYesNo:
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
            break;
        default:
            box.setStandardButtons(QMessageBox::Ok);
            break;
    }
    box.setObjectName(QStringLiteral("ShowMessageBox"));
    box.exec();
    switch (box.standardButton(box.clickedButton())) {
        case QMessageBox::Cancel:
            return kButtonCancel;
        case QMessageBox::Yes:
            return kButtonYes;
        case QMessageBox::No:
            return kButtonNo;
        case QMessageBox::Ok:
            return kButtonOk;
        default:
            // Closed without a button (Escape, window close): the box's escape answer.
            return (buttons & 0x0F) == kButtonsYesNo      ? kButtonNo
                   : (buttons & 0x0F) == kButtonsOkCancel ? kButtonCancel
                                                          : kButtonOk;
    }
}

void QtUiHost::ShowStatusNow(const Text& text)
{
    if (!statusPane_)
        return;
    // The pane is one line: line breaks show as spaces there; the tip keeps the text whole.
    const QString whole = text.toQString();
    QString shown = whole;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    shown.replace(QLatin1Char('\n'), QLatin1Char(' ')).replace(QLatin1Char('\r'), QLatin1Char(' '));
    statusPane_->setText(shown);
    statusPane_->setToolTip(whole);
}
