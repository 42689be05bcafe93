#include "core/ui/FolderDialog.h"

#include "core/files/FolderNaming.h"
#include "core/files/TypedPathBytes.h"
#include "platform/FsPath.h"
#include "ui_FolderDialog.h"

#include <QApplication>
#include <QFileIconProvider>
#include <QPushButton>

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <vector>

namespace {

// What an item of the tree keeps: its path's bytes, its path as it shows, whether it was read.
constexpr int kFsPathRole = Qt::UserRole;
constexpr int kShownPathRole = Qt::UserRole + 1;
constexpr int kFilledRole = Qt::UserRole + 2;
constexpr int kIsFolderRole = Qt::UserRole + 3;

std::string FsPathOf(const QTreeWidgetItem* item)
{
    return item->data(0, kFsPathRole).toByteArray().toStdString();
}

bool IsFolder(const std::string& fsPath)
{
    struct stat info {};
    return ::stat(fsPath.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

struct Entry {
    std::string name;
    bool isFolder = false;
};

// The items of a folder that the dialog lists, and the folder's naming from all of its names.
std::vector<Entry> ReadEntries(const std::string& fsFolder, bool includeFiles, FolderNaming& naming)
{
    std::vector<Entry> entries;
    DIR* folder = ::opendir(fsFolder.c_str());
    if (!folder)
        return entries;
    FolderNamingScan scan;
    while (const dirent* entry = ::readdir(folder)) {
        const std::string name = entry->d_name;
        if (name == "." || name == "..")
            continue;
        scan.Add(name);
        if (name.starts_with("."))
            continue;
        const bool isFolder =
            entry->d_type == DT_DIR || ((entry->d_type == DT_UNKNOWN || entry->d_type == DT_LNK) &&
                                        IsFolder(JoinFsPath(fsFolder, name)));
        if (isFolder || includeFiles)
            entries.push_back({name, isFolder});
    }
    ::closedir(folder);
    naming = scan.Result();
    return entries;
}

}  // namespace

FolderDialog::FolderDialog(QWidget* owner, const Text& title, bool includeFiles)
    : QDialog(owner), ui(std::make_unique<Ui::FolderDialog>()), includeFiles_(includeFiles)
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("BrowseForFolderDialog"));
    setWindowTitle(title.toQString());
    ui->按钮框->button(QDialogButtonBox::Ok)->setText(QStringLiteral("确定"));
    ui->按钮框->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("取消"));
    connect(ui->按钮框, &QDialogButtonBox::accepted, this, &FolderDialog::accept);
    connect(ui->按钮框, &QDialogButtonBox::rejected, this, &FolderDialog::reject);
    QTreeWidget* tree = ui->文件夹树;
    connect(tree, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* item) { FillFolder(item); });
    connect(tree, &QTreeWidget::currentItemChanged, this, [this] { ShowSelectedPath(); });
    connect(tree, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) {
        if (!item->data(0, kIsFolderRole).toBool())
            accept();
    });

    auto* root = new QTreeWidgetItem(tree, QStringList{QStringLiteral("/")});
    root->setData(0, kFsPathRole, QByteArray("/"));
    root->setData(0, kShownPathRole, QStringLiteral("/"));
    root->setData(0, kIsFolderRole, true);
    root->setIcon(0, QFileIconProvider().icon(QAbstractFileIconProvider::Folder));
    root->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
}

FolderDialog::~FolderDialog() = default;

void FolderDialog::FillFolder(QTreeWidgetItem* folder)
{
    if (folder->data(0, kFilledRole).toBool())
        return;
    folder->setData(0, kFilledRole, true);
    const std::string fsFolder = FsPathOf(folder);
    FolderNaming naming = FolderNaming::Utf8;
    std::vector<Entry> entries = ReadEntries(fsFolder, includeFiles_, naming);
    struct Shown {
        Entry entry;
        QString caption;
    };
    std::vector<Shown> shown;
    shown.reserve(entries.size());
    for (Entry& entry : entries) {
        const QString caption = FsNameText(entry.name, nullptr, naming).toQString();
        shown.push_back({std::move(entry), caption});
    }
    // Folders first, then files, each by their names as they show.
    std::sort(shown.begin(), shown.end(), [](const Shown& a, const Shown& b) {
        if (a.entry.isFolder != b.entry.isFolder)
            return a.entry.isFolder;
        return QString::compare(a.caption, b.caption, Qt::CaseInsensitive) < 0;
    });
    const QString parentShown = folder->data(0, kShownPathRole).toString();
    const QIcon folderIcon = QFileIconProvider().icon(QAbstractFileIconProvider::Folder);
    const QIcon fileIcon = QFileIconProvider().icon(QAbstractFileIconProvider::File);
    for (const Shown& item : shown) {
        auto* child = new QTreeWidgetItem(folder, QStringList{item.caption});
        const std::string fsPath = JoinFsPath(fsFolder, item.entry.name);
        child->setData(0, kFsPathRole, QByteArray::fromStdString(fsPath));
        child->setData(0, kShownPathRole,
                       parentShown.endsWith(QLatin1Char('/'))
                           ? parentShown + item.caption
                           : parentShown + QLatin1Char('/') + item.caption);
        child->setData(0, kIsFolderRole, item.entry.isFolder);
        child->setIcon(0, item.entry.isFolder ? folderIcon : fileIcon);
        if (item.entry.isFolder)
            child->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
    }
    if (folder->childCount() == 0)
        folder->setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicatorWhenChildless);
}

QTreeWidgetItem* FolderDialog::ChildNamed(QTreeWidgetItem* folder, const std::string& name)
{
    FillFolder(folder);
    const std::string fsPath = JoinFsPath(FsPathOf(folder), name);
    for (int i = 0; i < folder->childCount(); ++i)
        if (FsPathOf(folder->child(i)) == fsPath)
            return folder->child(i);
    return nullptr;
}

void FolderDialog::SelectFsPath(const std::string& fsPath)
{
    QTreeWidgetItem* item = ui->文件夹树->topLevelItem(0);
    std::size_t from = 0;
    while (from < fsPath.size()) {
        std::size_t slash = fsPath.find('/', from);
        if (slash == std::string::npos)
            slash = fsPath.size();
        if (slash > from) {
            QTreeWidgetItem* child = ChildNamed(item, fsPath.substr(from, slash - from));
            if (!child)
                break;
            item->setExpanded(true);
            item = child;
        }
        from = slash + 1;
    }
    ui->文件夹树->setCurrentItem(item);
    ui->文件夹树->scrollToItem(item);
}

void FolderDialog::ShowSelectedPath()
{
    const QTreeWidgetItem* item = ui->文件夹树->currentItem();
    ui->编辑框文件夹->setText(item ? item->data(0, kShownPathRole).toString() : QString());
}

void FolderDialog::accept()
{
    const QTreeWidgetItem* item = ui->文件夹树->currentItem();
    const QString typed = ui->编辑框文件夹->text();
    if (item && typed == item->data(0, kShownPathRole).toString()) {
        chosen_ = FsPathOf(item);
    } else {
        // A typed path: a name that shows decoded is found by how it shows.
        const std::string fsPath = TypedPathBytes(Text::FromQString(typed));
        struct stat info {};
        if (!typed.startsWith(QLatin1Char('/')) || ::stat(fsPath.c_str(), &info) != 0 ||
            (!includeFiles_ && !S_ISDIR(info.st_mode))) {
            QApplication::beep();
            return;
        }
        chosen_ = fsPath;
    }
    QDialog::accept();
}
