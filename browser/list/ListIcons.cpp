#include "browser/list/ListIcons.h"

#include "core/text/PathParts.h"
#include "platform/QtPath.h"

#include <QImageReader>
#include <QMimeDatabase>
#include <QPixmap>

#include <utility>

namespace {

QIcon ThemeIcon(const QString& name, const QString& fallback)
{
    QIcon icon = QIcon::fromTheme(name);
    return icon.isNull() ? QIcon::fromTheme(fallback) : icon;
}

// A picture file's own icon. A path Qt holds is loaded by the icon when it is drawn; any other is
// read now, every size the file holds, while its descriptor is open.
QIcon IconOfFile(const std::string& fsPath)
{
    const platform::QtPath file(fsPath);
    if (platform::QtCanHoldPath(fsPath))
        return QIcon(file.FileName());
    QIcon icon;
    QImageReader reader(file.FileName());
    do {
        const QImage image = reader.read();
        if (!image.isNull())
            icon.addPixmap(QPixmap::fromImage(image));
    } while (reader.jumpToNextImage());
    return icon;
}

}  // namespace

void ListIcons::SetMode(ListIconMode mode)
{
    mode_ = mode;
    byExtension_.clear();
    folder_ = QIcon();
}

int ListIcons::IconSize() const
{
    switch (mode_) {
        case ListIconMode::System32:
            return 32;
        case ListIconMode::BuiltIn24:
            return 24;
        default:
            return 16;
    }
}

void ListIcons::SetFallback(FallbackSource source)
{
    fallback_ = std::move(source);
    byExtension_.clear();
    folder_ = QIcon();
}

QIcon ListIcons::FolderIcon() const
{
    if (folder_.isNull())
        folder_ = QIcon::fromTheme(QStringLiteral("folder"));
    if (folder_.isNull() && fallback_)
        folder_ = fallback_(true);
    return folder_;
}

QIcon ListIcons::FileIcon(const QString& extension) const
{
    const auto found = byExtension_.constFind(extension);
    if (found != byExtension_.constEnd())
        return *found;
    QIcon icon;
    if (!extension.isEmpty()) {
        const QList<QMimeType> types = QMimeDatabase().mimeTypesForFileName(QStringLiteral("x.") + extension);
        if (!types.isEmpty())
            icon = ThemeIcon(types.first().iconName(), types.first().genericIconName());
    }
    if (icon.isNull())
        icon = QIcon::fromTheme(QStringLiteral("text-x-generic"));
    if (icon.isNull() && fallback_)
        icon = fallback_(false);
    byExtension_.insert(extension, icon);
    return icon;
}

QIcon ListIcons::IconFor(const FileRow& row) const
{
    if (row.isParentEntry)
        return QIcon();
    if (row.isFolder)
        return FolderIcon();
    if (mode_ == ListIconMode::BuiltIn24)
        return FileIcon(QString());
    const QString extension = ExtensionOf(row.name, true).toQString().toLower();
    if (!row.isRemote && extension == QStringLiteral("ico")) {
        const QIcon own = IconOfFile(row.FsPath());
        if (!own.isNull())
            return own;
    }
    return FileIcon(extension);
}
