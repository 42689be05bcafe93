#include "core/ui/FileDialogs.h"

#include "core/files/FolderNaming.h"
#include "core/files/TypedPathBytes.h"
#include "core/ui/FolderDialog.h"
#include "platform/FsPath.h"

#include <QWidget>

namespace {

OpenFilesChooser gChooser;
std::string gLastFolder;  // of the last files chosen to open or save

// The folder of the last choice; none at first (the dialog starts in the list's folder or home).
std::string StartFolder()
{
    return gLastFolder;
}

std::vector<std::string> Choose(QWidget* owner, const Text& title, const Text& filter,
                                FolderDialog::Choice choice, const std::string& at,
                                const std::string& listFsFolder = std::string(), const Text& name = Text())
{
    FolderDialog dialog(owner, title, choice);
    dialog.SetFileTypes(filter);
    dialog.SetListFolder(listFsFolder);
    dialog.SelectFsPath(at.empty() ? StartFolder() : at);
    dialog.ProposeName(name);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    if (!dialog.ChosenFsPaths().empty())
        gLastFolder = FsFolderOf(dialog.ChosenFsPath());
    return dialog.ChosenFsPaths();
}

}  // namespace

QString QtFileFilter(const Text& filter)
{
    const QStringList parts = filter.toQString().split(QLatin1Char('|'));
    QStringList entries;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns = parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts);
        for (QString& pattern : patterns) {
            pattern = pattern.trimmed();
            if (pattern == QStringLiteral("*.*"))
                pattern = QStringLiteral("*");
        }
        entries << parts[i] + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
    }
    return entries.join(QStringLiteral(";;"));
}

std::vector<std::string> ChooseFilesToOpen(QWidget* owner, const Text& title, const Text& filter,
                                           const FileDialogStart& start)
{
    if (gChooser)
        return gChooser(owner, title.toQString(), QtFileFilter(filter));
    return Choose(owner, title, filter, FolderDialog::Choice::Files, start.folder, start.listFolder);
}

std::string ChooseFileToOpen(QWidget* owner, const Text& title, const Text& filter,
                             const std::string& initialFsPath)
{
    const std::vector<std::string> chosen =
        Choose(owner, title, filter, FolderDialog::Choice::File, initialFsPath);
    return chosen.empty() ? std::string() : chosen.front();
}

std::string ChooseFileToSave(QWidget* owner, const Text& title, const Text& filter, const Text& name)
{
    const std::vector<std::string> chosen =
        Choose(owner, title, filter, FolderDialog::Choice::NewFile, std::string(), std::string(), name);
    return chosen.empty() ? std::string() : chosen.front();
}

OpenFilesChooser SetOpenFilesChooser(OpenFilesChooser chooser)
{
    std::swap(gChooser, chooser);
    return chooser;
}

CommonFileDialog::CommonFileDialog(QWidget* window, const QString& name) : QObject(window)
{
    setObjectName(name);
}

bool CommonFileDialog::Open()
{
    FolderDialog dialog(qobject_cast<QWidget*>(parent()), title,
                        kind == Kind::Save ? FolderDialog::Choice::NewFile : FolderDialog::Choice::File);
    dialog.SetFileTypes(filter, filterIndex);
    dialog.SetDefaultSuffix(defaultSuffix);
    dialog.SetListFolder(listFsFolder);
    // The folder and the name are texts as the user typed them or the list showed them; a whole
    // path names its own folder.
    const bool wholePath = fileName.startsWith(Text("/"));
    const std::string proposed = wholePath ? TypedPathBytes(fileName) : std::string();
    dialog.SelectFsPath(wholePath                ? FsFolderOf(proposed)
                        : !initialFolder.empty() ? TypedPathBytes(initialFolder)
                                                 : StartFolder());
    if (wholePath && kind == Kind::Open)
        dialog.SelectFsPath(proposed);
    else if (wholePath)
        dialog.ProposeName(fileName.substr(fileName.rfind('/') + 1));
    else
        dialog.ProposeName(fileName);
    if (dialog.exec() != QDialog::Accepted || dialog.ChosenFsPath().empty())
        return false;
    fsPath = dialog.ChosenFsPath();
    fileName = FsPathTextInFolders(fsPath);
    gLastFolder = FsFolderOf(fsPath);
    return true;
}

bool FileDialogWrapper::OpenWith(const FileDialogSettings& settings)
{
    if (!dialog_)
        return false;
    if (settings.title)
        dialog_->title = *settings.title;
    if (settings.fileName)
        dialog_->fileName = *settings.fileName;
    if (settings.filter)
        dialog_->filter = *settings.filter;
    if (settings.filterIndex)
        dialog_->filterIndex = *settings.filterIndex;
    if (settings.initialFolder)
        dialog_->initialFolder = *settings.initialFolder;
    if (settings.defaultSuffix)
        dialog_->defaultSuffix = *settings.defaultSuffix;
    return dialog_->Open();
}

bool FileDialogWrapper::OpenWithAll(const FileDialogSettings& settings)
{
    return OpenWith({settings.title.value_or(Text()), settings.fileName.value_or(Text()),
                     settings.filter.value_or(Text()), settings.filterIndex.value_or(0),
                     settings.initialFolder.value_or(Text()), settings.defaultSuffix.value_or(Text())});
}

Text FileDialogWrapper::SelectedPath() const
{
    return dialog_ ? dialog_->fileName : Text();
}
