// The file types of a save dialog and the name of the new file agree: the name proposed selects
// the type it belongs to, another type chosen gives the name that type's extension, and a name
// typed without an extension gets the chosen type's (the default suffix where the type takes
// every file). What is written then is what its name says.
#include "core/ui/FolderDialog.h"

#include "ui_FolderDialog.h"

#include <QRegularExpression>

namespace {

bool TakesEveryFile(const QString& pattern)
{
    return pattern == QStringLiteral("*") || pattern == QStringLiteral("*.*");
}

// "png" of "*.png"; empty for a pattern that names no one extension ("*", "a*.txt", "*.t?t").
QString ExtensionOfPattern(const QString& pattern)
{
    static const QRegularExpression plain(QStringLiteral("^\\*\\.([^*?\\[\\]./]+)$"));
    const QRegularExpressionMatch match = plain.match(pattern);
    return match.hasMatch() ? match.captured(1) : QString();
}

// The last part of a path or name, where its extension is.
QString LastPart(const QString& name)
{
    return name.mid(name.lastIndexOf(QLatin1Char('/')) + 1);
}

}  // namespace

QString FolderDialog::ChosenTypeExtension() const
{
    const QStringList patterns = ui->组合框文件类型->currentData().toStringList();
    for (const QString& pattern : patterns)
        if (TakesEveryFile(pattern))
            return QString();
    for (const QString& pattern : patterns)
        if (const QString extension = ExtensionOfPattern(pattern); !extension.isEmpty())
            return extension;
    return QString();
}

bool FolderDialog::TypeTakesName(int index, const QString& name) const
{
    const QStringList patterns = ui->组合框文件类型->itemData(index).toStringList();
    const QString last = LastPart(name);
    return std::any_of(patterns.begin(), patterns.end(), [&](const QString& pattern) {
        return TakesEveryFile(pattern) ||
               QRegularExpression(QRegularExpression::wildcardToRegularExpression(pattern),
                                  QRegularExpression::CaseInsensitiveOption)
                   .match(last)
                   .hasMatch();
    });
}

void FolderDialog::ChooseTypeOfName(const QString& name)
{
    QComboBox* types = ui->组合框文件类型;
    if (types->count() == 0 || TypeTakesName(types->currentIndex(), name))
        return;
    for (int i = 0; i < types->count(); ++i) {
        if (TypeTakesName(i, name)) {
            types->setCurrentIndex(i);
            return;
        }
    }
}

void FolderDialog::FileTypeChosen()
{
    // The name typed so far takes the extension of the type chosen; a name without one gets it
    // when it is saved.
    if (choice_ != Choice::NewFile)
        return;
    QLineEdit* box = ui->编辑框文件夹;
    const QString name = box->text();
    const QString extension = ChosenTypeExtension();
    const qsizetype slash = name.lastIndexOf(QLatin1Char('/'));
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (extension.isEmpty() || dot <= slash + 1 || TypeTakesName(ui->组合框文件类型->currentIndex(), name))
        return;
    box->setText(name.left(dot + 1) + extension);
}

std::string FolderDialog::WithTypeExtension(const std::string& fsPath) const
{
    const std::size_t slash = fsPath.rfind('/');
    const std::string name = fsPath.substr(slash == std::string::npos ? 0 : slash + 1);
    const std::size_t dot = name.rfind('.');
    const QString shownName = QString::fromUtf8(name);
    if (dot != std::string::npos && dot > 0) {
        // An extension of one of the listed types is the user's choice of format; another one
        // is part of the name when the chosen type has an extension of its own.
        for (int i = 0; i < ui->组合框文件类型->count(); ++i) {
            const QStringList patterns = ui->组合框文件类型->itemData(i).toStringList();
            const bool everyFile = std::any_of(patterns.begin(), patterns.end(), TakesEveryFile);
            if (!everyFile && TypeTakesName(i, shownName))
                return fsPath;
        }
        if (ChosenTypeExtension().isEmpty())
            return fsPath;
    }
    QString extension = ChosenTypeExtension();
    if (extension.isEmpty())
        extension = defaultSuffix_;
    if (extension.isEmpty())
        return fsPath;
    std::string withExtension = fsPath;
    withExtension += '.';
    withExtension += Text::FromQString(extension).ToFsName();
    return withExtension;
}
