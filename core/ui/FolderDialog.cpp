#include "core/ui/FolderDialog.h"

#include "core/files/FolderNaming.h"
#include "core/files/TypedPathBytes.h"
#include "platform/FsPath.h"
#include "ui_FolderDialog.h"

#include <QApplication>
#include <QFileIconProvider>
#include <QMessageBox>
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

// The item's folder: itself, or the folder of a file.
QTreeWidgetItem* FolderItemOf(QTreeWidgetItem* item)
{
    return item && !item->data(0, kIsFolderRole).toBool() && item->parent() ? item->parent() : item;
}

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
    : FolderDialog(owner, title, includeFiles ? Choice::FolderOrFile : Choice::Folder)
{
}

FolderDialog::FolderDialog(QWidget* owner, const Text& title, Choice choice)
    : QDialog(owner), ui(std::make_unique<Ui::FolderDialog>()), choice_(choice)
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("BrowseForFolderDialog"));
    setWindowTitle(title.toQString());
    ui->按钮框->button(QDialogButtonBox::Ok)->setText(QStringLiteral("确定"));
    ui->按钮框->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("取消"));
    if (choice_ == Choice::File || choice_ == Choice::Files || choice_ == Choice::NewFile)
        ui->标签文件夹->setText(QStringLiteral("文件名："));
    ui->标签文件类型->hide();
    ui->组合框文件类型->hide();
    connect(ui->按钮框, &QDialogButtonBox::accepted, this, &FolderDialog::accept);
    connect(ui->按钮框, &QDialogButtonBox::rejected, this, &FolderDialog::reject);
    QTreeWidget* tree = ui->文件夹树;
    if (choice_ == Choice::Files)
        tree->setSelectionMode(QAbstractItemView::ExtendedSelection);
    connect(tree, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* item) { FillFolder(item); });
    connect(tree, &QTreeWidget::currentItemChanged, this, [this] { ShowSelectedPath(); });
    connect(tree, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) {
        if (!item->data(0, kIsFolderRole).toBool())
            accept();
    });
    connect(ui->组合框文件类型, &QComboBox::currentIndexChanged, this, [this](int index) {
        patterns_.clear();
        const QStringList patterns = ui->组合框文件类型->itemData(index).toStringList();
        for (const QString& pattern : patterns)
            if (pattern != QStringLiteral("*") && pattern != QStringLiteral("*.*"))
                patterns_.emplace_back(QRegularExpression::wildcardToRegularExpression(pattern),
                                       QRegularExpression::CaseInsensitiveOption);
        if (patterns_.size() != static_cast<std::size_t>(patterns.size()))
            patterns_.clear();  // one of them takes every file
        Refill();
    });

    auto* root = new QTreeWidgetItem(tree, QStringList{QStringLiteral("/")});
    root->setData(0, kFsPathRole, QByteArray("/"));
    root->setData(0, kShownPathRole, QStringLiteral("/"));
    root->setData(0, kIsFolderRole, true);
    root->setIcon(0, QFileIconProvider().icon(QAbstractFileIconProvider::Folder));
    root->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
}

FolderDialog::~FolderDialog() = default;

void FolderDialog::SetFileTypes(const Text& filter, int index)
{
    const QStringList parts = filter.toQString().split(QLatin1Char('|'));
    QSignalBlocker quiet(ui->组合框文件类型);
    ui->组合框文件类型->clear();
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns = parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts);
        for (QString& pattern : patterns)
            pattern = pattern.trimmed();
        ui->组合框文件类型->addItem(parts[i], patterns);
    }
    const bool shown = ui->组合框文件类型->count() > 0;
    ui->标签文件类型->setVisible(shown);
    ui->组合框文件类型->setVisible(shown);
    if (!shown)
        return;
    ui->组合框文件类型->setCurrentIndex(-1);
    quiet.unblock();
    ui->组合框文件类型->setCurrentIndex(index >= 1 && index <= ui->组合框文件类型->count() ? index - 1 : 0);
}

bool FolderDialog::Lists(const QString& caption) const
{
    if (patterns_.empty())
        return true;
    return std::any_of(patterns_.begin(), patterns_.end(),
                       [&](const QRegularExpression& pattern) { return pattern.match(caption).hasMatch(); });
}

void FolderDialog::FillFolder(QTreeWidgetItem* folder)
{
    if (folder->data(0, kFilledRole).toBool())
        return;
    folder->setData(0, kFilledRole, true);
    const std::string fsFolder = FsPathOf(folder);
    FolderNaming naming = FolderNaming::Utf8;
    std::vector<Entry> entries = ReadEntries(fsFolder, ListsFiles(), naming);
    struct Shown {
        Entry entry;
        QString caption;
    };
    std::vector<Shown> shown;
    shown.reserve(entries.size());
    for (Entry& entry : entries) {
        const QString caption = FsNameText(entry.name, nullptr, naming).toQString();
        if (entry.isFolder || Lists(caption))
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

void FolderDialog::Refill()
{
    // Read again with the new file type, and back to the folder that was selected.
    const QTreeWidgetItem* current = FolderItemOf(ui->文件夹树->currentItem());
    const std::string at = current ? FsPathOf(current) : std::string("/");
    QTreeWidgetItem* root = ui->文件夹树->topLevelItem(0);
    qDeleteAll(root->takeChildren());
    root->setData(0, kFilledRole, false);
    root->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
    SelectFsPath(at);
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
    // A file dialog opened on a folder shows its files.
    const bool choosesFiles =
        choice_ == Choice::File || choice_ == Choice::Files || choice_ == Choice::NewFile;
    if (choosesFiles && item->data(0, kIsFolderRole).toBool())
        item->setExpanded(true);
    ui->文件夹树->setCurrentItem(item);
    ui->文件夹树->scrollToItem(item);
}

void FolderDialog::ProposeName(const Text& name)
{
    if (name.empty())
        return;
    const QTreeWidgetItem* folder = FolderItemOf(ui->文件夹树->currentItem());
    const QString shown = folder ? folder->data(0, kShownPathRole).toString() : QStringLiteral("/");
    ui->编辑框文件夹->setText(shown.endsWith(QLatin1Char('/')) ? shown + name.toQString()
                                                               : shown + QLatin1Char('/') + name.toQString());
}

void FolderDialog::ShowSelectedPath()
{
    const QTreeWidgetItem* item = ui->文件夹树->currentItem();
    ui->编辑框文件夹->setText(item ? item->data(0, kShownPathRole).toString() : QString());
}

const std::string& FolderDialog::ChosenFsPath() const
{
    static const std::string none;
    return chosen_.empty() ? none : chosen_.front();
}

bool FolderDialog::MayReplace(const std::string& fsPath)
{
    struct stat info {};
    if (choice_ != Choice::NewFile || ::stat(fsPath.c_str(), &info) != 0)
        return true;
    const QString shown = FsPathTextInFolders(fsPath).toQString();
    return QMessageBox::question(this, windowTitle(), shown + QStringLiteral(" 已存在。\n要替换它吗？"),
                                 QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes;
}

bool FolderDialog::AcceptItems(const std::vector<QTreeWidgetItem*>& items)
{
    std::vector<std::string> chosen;
    for (const QTreeWidgetItem* item : items) {
        const bool isFolder = item->data(0, kIsFolderRole).toBool();
        const bool wanted = choice_ == Choice::Folder         ? isFolder
                            : choice_ == Choice::FolderOrFile ? true
                                                              : !isFolder;
        if (wanted)
            chosen.push_back(FsPathOf(item));
    }
    if (chosen.empty()) {
        // A folder where a file is wanted: opened, for a file of it to be chosen.
        if (items.size() == 1 && items.front()->data(0, kIsFolderRole).toBool()) {
            items.front()->setExpanded(true);
            return false;
        }
        QApplication::beep();
        return false;
    }
    if (chosen.size() == 1 && !MayReplace(chosen.front()))
        return false;
    chosen_ = std::move(chosen);
    return true;
}

bool FolderDialog::AcceptTyped(const QString& typed)
{
    // A path that shows decoded is found by how it shows; a name without a folder is in the
    // selected one.
    QString whole = typed;
    if (!whole.startsWith(QLatin1Char('/'))) {
        const QTreeWidgetItem* folder = FolderItemOf(ui->文件夹树->currentItem());
        if (ListsFiles() && folder) {
            const QString shown = folder->data(0, kShownPathRole).toString();
            whole = shown.endsWith(QLatin1Char('/')) ? shown + typed : shown + QLatin1Char('/') + typed;
        }
    }
    std::string fsPath = TypedPathBytes(Text::FromQString(whole));
    struct stat info {};
    const bool exists = ::stat(fsPath.c_str(), &info) == 0;
    if (!whole.startsWith(QLatin1Char('/'))) {
        QApplication::beep();
        return false;
    }
    if (exists && S_ISDIR(info.st_mode) && choice_ != Choice::Folder && choice_ != Choice::FolderOrFile) {
        SelectFsPath(fsPath);  // a folder typed where a file is wanted: opened
        return false;
    }
    if (choice_ == Choice::NewFile && !exists) {
        // A new file: its folder must exist; a name without an extension gets the default one.
        const std::string folder = FsFolderOf(fsPath);
        struct stat folderInfo {};
        if (::stat(folder.c_str(), &folderInfo) != 0 || !S_ISDIR(folderInfo.st_mode)) {
            QApplication::beep();
            return false;
        }
        const std::string name = fsPath.substr(folder.size() == 1 ? 1 : folder.size() + 1);
        if (name.empty()) {
            QApplication::beep();
            return false;
        }
        if (!defaultSuffix_.isEmpty() && name.find('.') == std::string::npos) {
            fsPath += "." + Text::FromQString(defaultSuffix_).ToFsName();
            if (!MayReplace(fsPath))
                return false;
        }
        chosen_ = {fsPath};
        return true;
    }
    if (!exists || (choice_ == Choice::Folder && !S_ISDIR(info.st_mode))) {
        QApplication::beep();
        return false;
    }
    if (!MayReplace(fsPath))
        return false;
    chosen_ = {fsPath};
    return true;
}

void FolderDialog::accept()
{
    QTreeWidgetItem* item = ui->文件夹树->currentItem();
    const QString typed = ui->编辑框文件夹->text();
    bool done = false;
    if (item && typed == item->data(0, kShownPathRole).toString()) {
        std::vector<QTreeWidgetItem*> items;
        if (choice_ == Choice::Files)
            for (QTreeWidgetItem* selected : ui->文件夹树->selectedItems())
                items.push_back(selected);
        if (items.empty())
            items.push_back(item);
        done = AcceptItems(items);
    } else {
        done = AcceptTyped(typed);
    }
    if (done)
        QDialog::accept();
}
