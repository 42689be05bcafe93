#include "core/ui/FileDialogs.h"

#include <QFileDialog>
#include <QWidget>

namespace {

OpenFilesChooser gChooser;

QStringList ChooseWithQtDialog(QWidget* owner, const QString& title, const QString& filter)
{
    return QFileDialog::getOpenFileNames(owner, title, QString(), filter);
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

QStringList ChooseFilesToOpen(QWidget* owner, const Text& title, const Text& filter)
{
    const OpenFilesChooser chooser = gChooser ? gChooser : ChooseWithQtDialog;
    return chooser(owner, title.toQString(), QtFileFilter(filter));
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
    QFileDialog dialog(qobject_cast<QWidget*>(parent()), title.toQString(), initialFolder.toQString(),
                       QtFileFilter(filter));
    dialog.setAcceptMode(kind == Kind::Save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(kind == Kind::Save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setDefaultSuffix(defaultSuffix.toQString());
    const QStringList filters = dialog.nameFilters();
    if (filterIndex >= 1 && filterIndex <= filters.size())
        dialog.selectNameFilter(filters[filterIndex - 1]);
    if (!fileName.empty())
        dialog.selectFile(fileName.toQString());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    fileName = Text::FromQString(dialog.selectedFiles().first());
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
