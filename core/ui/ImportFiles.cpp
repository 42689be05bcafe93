// The import of file contents or paths into an edit box of the information and input dialog.
#include "core/services/Threads.h"
#include "core/ui/EditBoxText.h"
#include "core/ui/FileDialogs.h"
#include "core/ui/InfoInputDialog.h"

#include <QFile>
#include <QPlainTextEdit>

namespace {

// The file's bytes up to the first zero byte, taken as text; the empty text when unreadable.
Text FileContentAsText(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Text();
    QByteArray bytes = file.readAll();
    const qsizetype zero = bytes.indexOf('\0');
    if (zero >= 0)
        bytes.truncate(zero);
    return Text::FromBytes(bytes.toStdString());
}

}  // namespace

void AppendFilesToEditBox(bool asContents, QPlainTextEdit* editBox, const QStringList& files)
{
    const bool wasEmpty = editBox->document()->isEmpty();
    for (qsizetype i = 0; i < files.size(); ++i) {
        QString piece = asContents ? ToEditText(FileContentAsText(files[i])) : files[i];
        if (i > 0 || !wasEmpty)
            piece.prepend(QLatin1Char('\n'));
        AppendPlainText(editBox, piece);
        ProcessPendingEvents();
    }
}

void ImportFilesIntoEditBox(bool asContents, QPlainTextEdit* editBox)
{
    const Text title = "选择多个文件，将导入其"_t + (asContents ? "文件内容"_t : "文件路径"_t);
    const QStringList files = ChooseFilesToOpen(editBox->window(), title,
                                                "文本文件|*.txt;*.text;*.ini;*.htm;*.html|全部文件|*.*"_t);
    AppendFilesToEditBox(asContents, editBox, files);
}
