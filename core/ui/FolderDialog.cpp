#include "core/ui/FolderDialog.h"

#include "core/files/FolderNaming.h"
#include "core/ui/FolderDialogEnvironment.h"
#include "platform/FsPath.h"
#include "ui_FolderDialog.h"

#include <QAction>
#include <QPushButton>
#include <QStyle>

#include <malloc.h>
#include <sys/stat.h>

#include <algorithm>

namespace {

QString ShownPathOf(const std::string& fsPath)
{
    return fsPath == "/" ? QStringLiteral("/") : FsPathTextInFolders(fsPath).toQString();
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
    ui->按钮框->button(QDialogButtonBox::Ok)
        ->setText(choice_ == Choice::NewFile ? QStringLiteral("保存")
                  : ChoosesFiles()           ? QStringLiteral("打开")
                                             : QStringLiteral("确定"));
    ui->按钮框->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("取消"));
    if (ChoosesFiles())
        ui->标签文件夹->setText(QStringLiteral("文件名："));
    ui->标签文件类型->hide();
    ui->组合框文件类型->hide();
    const int iconSize = style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, this);
    ui->标签提示图标->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(iconSize));
    ClearProblem();
    connect(ui->按钮框, &QDialogButtonBox::accepted, this, &FolderDialog::accept);
    connect(ui->按钮框, &QDialogButtonBox::rejected, this, &FolderDialog::reject);

    reader_.includeFiles = ListsFiles();
    reader_.showHidden = FolderDialogShowsHidden();
    reader_.listsFile = [this](const QString& caption) {
        return patterns_.empty() ||
               std::any_of(patterns_.begin(), patterns_.end(), [&](const QRegularExpression& pattern) {
                   return pattern.match(caption).hasMatch();
               });
    };

    QTreeWidget* tree = Tree();
    if (choice_ == Choice::Files)
        tree->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Unfolding a folder reads it again: what was made or removed meanwhile shows.
    connect(tree, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* item) {
        AsFolderTreeItem(item)->NoteExpanded(true);
        if (selecting_)
            return;
        int error = 0;
        KeepSelectionWhile([&] { error = reader_.Reread(AsFolderTreeItem(item)); });
        if (error != 0)
            ShowProblem("不能读取此文件夹："_t + FolderDialogFailureReason(error));
    });
    connect(tree, &QTreeWidget::itemCollapsed, this,
            [](QTreeWidgetItem* item) { AsFolderTreeItem(item)->NoteExpanded(false); });
    connect(tree, &QTreeWidget::currentItemChanged, this, [this] {
        ClearProblem();
        ShowSelectedPath();
    });
    if (choice_ == Choice::Files)
        connect(tree, &QTreeWidget::itemSelectionChanged, this, &FolderDialog::ShowSelectedPath);
    connect(tree, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) {
        if (!AsFolderTreeItem(item)->IsFolder())
            accept();
    });
    connect(tree, &QTreeWidget::itemChanged, this, &FolderDialog::NameEdited);
    connect(tree->itemDelegate(), &QAbstractItemDelegate::closeEditor, this, &FolderDialog::NamingEnded);
    connect(ui->编辑框文件夹, &QLineEdit::textEdited, this, &FolderDialog::ClearProblem);
    connect(ui->组合框文件类型, &QComboBox::currentIndexChanged, this, [this](int index) {
        patterns_.clear();
        const QStringList patterns = ui->组合框文件类型->itemData(index).toStringList();
        for (const QString& pattern : patterns)
            if (pattern != QStringLiteral("*") && pattern != QStringLiteral("*.*"))
                patterns_.emplace_back(QRegularExpression::wildcardToRegularExpression(pattern),
                                       QRegularExpression::CaseInsensitiveOption);
        if (patterns_.size() != static_cast<std::size_t>(patterns.size()))
            patterns_.clear();  // one of them takes every file
        RereadAll();
        FileTypeChosen();
    });

    WireFolderCommands();
    AddPlaces();
}

FolderDialog::~FolderDialog()
{
    // The items of a big folder (100,000 of them) go back to the system as the dialog closes, not
    // kept by the allocator until the program ends.
    Tree()->clear();
    ::malloc_trim(0);
}

void FolderDialog::WireFolderCommands()
{
    // The new folder, the hidden switch and reading again, also from the tree's menu.
    QTreeWidget* tree = Tree();
    connect(ui->按钮新建文件夹, &QPushButton::clicked, this, &FolderDialog::MakeNewFolder);
    ui->选择框显示隐藏项->setChecked(reader_.showHidden);
    connect(ui->选择框显示隐藏项, &QCheckBox::toggled, this, &FolderDialog::SetShowHidden);
    auto* newFolder = new QAction(QStringLiteral("新建文件夹"), tree);
    connect(newFolder, &QAction::triggered, this, &FolderDialog::MakeNewFolder);
    auto* showHidden = new QAction(QStringLiteral("显示隐藏项"), tree);
    showHidden->setCheckable(true);
    showHidden->setChecked(reader_.showHidden);
    showHidden->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_H));
    showHidden->setShortcutContext(Qt::WindowShortcut);
    connect(showHidden, &QAction::toggled, ui->选择框显示隐藏项, &QCheckBox::setChecked);
    connect(ui->选择框显示隐藏项, &QCheckBox::toggled, showHidden, &QAction::setChecked);
    auto* refresh = new QAction(QStringLiteral("刷新"), tree);
    refresh->setShortcut(QKeySequence(Qt::Key_F5));
    refresh->setShortcutContext(Qt::WindowShortcut);
    connect(refresh, &QAction::triggered, this, [this] {
        ClearProblem();
        RereadAll();
    });
    tree->addActions({newFolder, showHidden, refresh});
}

QTreeWidget* FolderDialog::Tree() const
{
    return ui->文件夹树;
}

FolderTreeItem* FolderDialog::Current() const
{
    QTreeWidgetItem* item = Tree()->currentItem();
    return item ? AsFolderTreeItem(item) : nullptr;
}

FolderTreeItem* FolderDialog::CurrentFolder() const
{
    FolderTreeItem* item = Current();
    return item && !item->IsFolder() && item->parent() ? AsFolderTreeItem(item->parent()) : item;
}

void FolderDialog::AddPlaces()
{
    for (const FolderPlace& place : FolderDialogPlaces()) {
        // A place's own picture, else the dialog's one folder icon.
        auto* item = new FolderTreeItem(place.caption.toQString(), place.fsPath, ShownPathOf(place.fsPath),
                                        true, place.icon.isNull() ? &reader_.FolderIcon() : nullptr);
        if (!place.icon.isNull())
            item->setIcon(0, place.icon);
        item->setData(0, Qt::UserRole, static_cast<int>(place.kind));
        item->setToolTip(0, item->ShownPath());
        Tree()->addTopLevelItem(item);
    }
}

void FolderDialog::SetListFolder(const std::string& fsFolder)
{
    struct stat info {};
    if (fsFolder.empty() || ::stat(fsFolder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
        return;
    const QString shown = ShownPathOf(fsFolder);
    const QString name = fsFolder == "/" ? shown : shown.section(QLatin1Char('/'), -1);
    auto* item =
        new FolderTreeItem(QStringLiteral("列表文件夹 (") + name + QLatin1Char(')'), fsFolder, shown, true);
    item->setData(0, Qt::UserRole, static_cast<int>(FolderPlace::Kind::ListFolder));
    item->setIcon(0, style()->standardIcon(QStyle::SP_DirOpenIcon));
    item->setToolTip(0, shown);
    // After the home folder, before 我的电脑.
    int at = Tree()->topLevelItemCount();
    for (int i = 0; i < Tree()->topLevelItemCount(); ++i)
        if (Tree()->topLevelItem(i)->data(0, Qt::UserRole).toInt() ==
            static_cast<int>(FolderPlace::Kind::Computer))
            at = std::min(at, i);
    Tree()->insertTopLevelItem(at, item);
}

FolderTreeItem* FolderDialog::DefaultPlace() const
{
    FolderTreeItem* home = nullptr;
    for (int i = 0; i < Tree()->topLevelItemCount(); ++i) {
        auto* place = AsFolderTreeItem(Tree()->topLevelItem(i));
        const auto kind = static_cast<FolderPlace::Kind>(place->data(0, Qt::UserRole).toInt());
        if (kind == FolderPlace::Kind::ListFolder)
            return place;
        if (kind == FolderPlace::Kind::Home && !home)
            home = place;
    }
    return home ? home : AsFolderTreeItem(Tree()->topLevelItem(0));
}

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

void FolderDialog::SetShowHidden(bool shown)
{
    if (shown == reader_.showHidden)
        return;
    reader_.showHidden = shown;
    RememberFolderDialogShowsHidden(shown);
    ClearProblem();
    RereadAll();
}

void FolderDialog::RereadAll()
{
    KeepSelectionWhile([this] {
        for (int i = 0; i < Tree()->topLevelItemCount(); ++i)
            reader_.RereadFilled(AsFolderTreeItem(Tree()->topLevelItem(i)));
    });
}

void FolderDialog::KeepSelectionWhile(const std::function<void()>& reread)
{
    const FolderTreeItem* current = Current();
    const std::string at = current ? current->FsPath() : std::string();
    reread();
    // The item selected is gone (removed, hidden, another type): not a neighbour, but the
    // nearest folder above it.
    const FolderTreeItem* now = Current();
    if (!at.empty() && (!now || now->FsPath() != at))
        SelectPath(at);
}

FolderTreeItem* FolderDialog::ChildNamed(FolderTreeItem* folder, const std::string& name)
{
    const bool readBefore = folder->Filled();
    reader_.Fill(folder);
    FolderTreeItem* child = folder->ChildNamed(name);
    // Made since the folder was read, or a hidden one revealed since: the folder is read again.
    struct stat info {};
    if (!child && readBefore && reader_.Lists(folder->FsPath(), name) &&
        ::lstat(JoinFsPath(folder->FsPath(), name).c_str(), &info) == 0) {
        reader_.Reread(folder);
        child = folder->ChildNamed(name);
    }
    return child;
}

void FolderDialog::SelectFsPath(const std::string& fsPath)
{
    // Where a caller asks the dialog to go shows, hidden or not (a remembered folder may lie in
    // a hidden one).
    reader_.Reveal(fsPath);
    SelectPath(fsPath);
}

void FolderDialog::SelectPath(const std::string& fsPath)
{
    // The place nearest to the path: the one that covers most of it ("/" covers nothing).
    FolderTreeItem* item = nullptr;
    std::size_t covered = 0;
    for (int i = 0; i < Tree()->topLevelItemCount(); ++i) {
        auto* place = AsFolderTreeItem(Tree()->topLevelItem(i));
        const std::size_t length = place->FsPath() == "/" ? 0 : place->FsPath().size();
        if (IsFsPathAtOrBelow(fsPath, place->FsPath()) && (!item || length > covered)) {
            item = place;
            covered = length;
        }
    }
    if (!item)
        item = DefaultPlace();
    if (!item)
        return;
    selecting_ = true;
    if (IsFsPathAtOrBelow(fsPath, item->FsPath())) {
        std::size_t from = item->FsPath() == "/" ? 1 : item->FsPath().size() + 1;
        while (from < fsPath.size()) {
            std::size_t slash = fsPath.find('/', from);
            if (slash == std::string::npos)
                slash = fsPath.size();
            if (slash > from) {
                FolderTreeItem* child = ChildNamed(item, fsPath.substr(from, slash - from));
                if (!child)
                    break;
                item->setExpanded(true);
                item = child;
            }
            from = slash + 1;
        }
    }
    // A file dialog opened on a folder shows its files.
    if (ChoosesFiles() && item->IsFolder()) {
        reader_.Fill(item);
        item->setExpanded(true);
    }
    selecting_ = false;
    Tree()->setCurrentItem(item);
    Tree()->scrollToItem(item);
}

void FolderDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Laid out only now: the selected item is brought into view where the user can see it.
    if (QTreeWidgetItem* item = Tree()->currentItem())
        Tree()->scrollToItem(item, QAbstractItemView::PositionAtCenter);
    if (choice_ == Choice::NewFile) {
        ui->编辑框文件夹->setFocus();
        // The name without its extension is selected, to be typed over.
        const int dot = ui->编辑框文件夹->text().lastIndexOf(QLatin1Char('.'));
        ui->编辑框文件夹->setSelection(0, dot > 0 ? dot : ui->编辑框文件夹->text().size());
    }
}

void FolderDialog::ProposeName(const Text& name)
{
    if (name.empty())
        return;
    proposedName_ = name.toQString();
    if (choice_ == Choice::NewFile) {
        ui->编辑框文件夹->setText(proposedName_);
        ChooseTypeOfName(proposedName_);
        return;
    }
    const FolderTreeItem* folder = CurrentFolder();
    const QString shown = folder ? folder->ShownPath() : QStringLiteral("/");
    ui->编辑框文件夹->setText(shown.endsWith(QLatin1Char('/')) ? shown + proposedName_
                                                               : shown + QLatin1Char('/') + proposedName_);
}

void FolderDialog::ShowSelectedPath()
{
    const FolderTreeItem* item = Current();
    if (choice_ == Choice::NewFile) {
        // The name stays while folders are chosen; a file clicked is the one to write.
        if (item && !item->IsFolder())
            ui->编辑框文件夹->setText(item->text(0));
        return;
    }
    const QString picked = PickedNamesText();
    ui->编辑框文件夹->setText(!picked.isEmpty() ? picked : item ? item->ShownPath() : QString());
}

QString FolderDialog::PickedNamesText() const
{
    if (choice_ != Choice::Files)
        return QString();
    std::vector<const FolderTreeItem*> files;
    for (QTreeWidgetItem* selected : Tree()->selectedItems())
        if (const FolderTreeItem* item = AsFolderTreeItem(selected); !item->IsFolder())
            files.push_back(item);
    if (files.size() < 2)
        return QString();
    // As desktop dialogs show them: "a" "b"; files of several folders by their whole paths.
    const bool oneFolder = std::all_of(files.begin(), files.end(), [&](const FolderTreeItem* file) {
        return file->parent() == files.front()->parent();
    });
    QStringList quoted;
    for (const FolderTreeItem* file : files)
        quoted << QLatin1Char('"') + (oneFolder ? file->text(0) : file->ShownPath()) + QLatin1Char('"');
    return quoted.join(QLatin1Char(' '));
}

void FolderDialog::ShowProblem(const Text& problem)
{
    ui->标签提示->setText(problem.toQString());
    ui->标签提示->show();
    ui->标签提示图标->show();
}

void FolderDialog::ClearProblem()
{
    ui->标签提示->clear();
    ui->标签提示->hide();
    ui->标签提示图标->hide();
}

const std::string& FolderDialog::ChosenFsPath() const
{
    static const std::string none;
    return chosen_.empty() ? none : chosen_.front();
}
