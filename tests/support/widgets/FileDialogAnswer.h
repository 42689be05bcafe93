#pragma once
// Answers the program's file dialog (core/ui/FolderDialog.h) as a user does: the path typed in
// its box as the list shows it (a name in GBK decoded), then 确定.

#include "core/files/FolderNaming.h"
#include "core/ui/FolderDialog.h"

#include "support/widgets/ModalHelpers.h"

#include <QLineEdit>
#include <QMessageBox>
#include <QMetaObject>
#include <QPushButton>

#include <gtest/gtest.h>

#include <string>

// Types the item at `fsPath` (its bytes) as it shows and confirms; false when `modal` is no file
// dialog. With `replacing`, the question whether to replace the existing file is answered yes.
inline bool AnswerFileDialog(QWidget* modal, const std::string& fsPath, bool replacing = false)
{
    auto* dialog = qobject_cast<FolderDialog*>(modal);
    if (!dialog)
        return false;
    auto* box = dialog->findChild<QLineEdit*>(QStringLiteral("编辑框文件夹"));
    if (!box)
        return false;
    box->setText(FsPathTextInFolders(fsPath).toQString());
    if (replacing)
        WhenOpen(
            [] {
                return static_cast<QWidget*>(qobject_cast<QMessageBox*>(QApplication::activeModalWidget()));
            },
            [](QWidget* question) {
                static_cast<QMessageBox*>(question)->button(QMessageBox::Yes)->click();
            });
    QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
    return true;
}
