#include "core/secrets/KeyringGivenUpNotice.h"

#include "core/services/Messages.h"

#include <QCoreApplication>

Text KeyringGivenUpText()
{
    return "系统密钥环没有应答，FTP 密码只在本次运行中保存。"_t;
}

void ShowKeyringGivenUpNotice()
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app) {
        ShowMessage(KeyringGivenUpText(), kButtonsOk | kIconInformation);
        return;
    }
    QMetaObject::invokeMethod(
        app, [] { ShowMessage(KeyringGivenUpText(), kButtonsOk | kIconInformation); }, Qt::QueuedConnection);
}
