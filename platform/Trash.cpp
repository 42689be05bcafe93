#include "platform/Trash.h"

#include <QFile>

bool MoveToTrash(const std::string& fsPath)
{
    return QFile::moveToTrash(QString::fromStdString(fsPath));
}
