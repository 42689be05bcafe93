// The import of file contents or paths into an edit box of the information and input dialog.
#include "core/config/AtomicFile.h"
#include "core/files/FolderNaming.h"
#include "core/services/Threads.h"
#include "core/ui/EditBoxText.h"
#include "core/ui/FileDialogs.h"
#include "core/ui/InfoInputDialog.h"

#include <QPlainTextEdit>

namespace {

// The file's bytes up to the first zero byte, taken as text; the empty text when unreadable.
Text FileContentAsText(const std::string& fsPath)
{
    std::string bytes = config::ReadWholeFile(fsPath).value_or(std::string());
    const std::size_t zero = bytes.find('\0');
    if (zero != std::string::npos)
        bytes.resize(zero);
    return Text::FromBytes(std::move(bytes));
}

}  // namespace

void AppendFilesToEditBox(bool asContents, QPlainTextEdit* editBox, const std::vector<std::string>& files)
{
    const bool wasEmpty = editBox->document()->isEmpty();
    for (std::size_t i = 0; i < files.size(); ++i) {
        QString piece = ToEditText(asContents ? FileContentAsText(files[i]) : FsPathTextInFolders(files[i]));
        if (i > 0 || !wasEmpty)
            piece.prepend(QLatin1Char('\n'));
        AppendPlainText(editBox, piece);
        ProcessPendingEvents();
    }
}

void ImportFilesIntoEditBox(bool asContents, QPlainTextEdit* editBox)
{
    const Text title = "选择多个文件，将导入其"_t + (asContents ? "文件内容"_t : "文件路径"_t);
    const std::vector<std::string> files = ChooseFilesToOpen(
        editBox->window(), title, "文本文件|*.txt;*.text;*.ini;*.htm;*.html|全部文件|*.*"_t);
    AppendFilesToEditBox(asContents, editBox, files);
}
