#include "browser/ui/tree/DirectoryTreeWindow.h"

#include "batch/run/FailureReason.h"
#include "batch/run/PathText.h"
#include "browser/tree/IniPasswordMove.h"
#include "browser/tree/SpecialFolders.h"
#include "browser/tree/TreeNodeKind.h"
#include "browser/ui/tree/TreeImages.h"
#include "browser/ui/tree/TreeLabelDelegate.h"
#include "browser/ui/tree/TreeNodeCommands.h"
#include "browser/ui/tree/TreeNodeMenus.h"
#include "browser/ui/tree/TreeViewDriver.h"
#include "core/Globals.h"
#include "core/ProgramPaths.h"
#include "core/RunState.h"
#include "core/config/ConfigStore.h"
#include "core/files/FolderNaming.h"
#include "core/files/TypedPathBytes.h"
#include "core/secrets/SecretStore.h"
#include "core/services/Messages.h"
#include "core/services/Threads.h"
#include "core/text/TextFiles.h"
#include "core/text/TextSearch.h"
#include "ui_DirectoryTreeWindow.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QMenu>
#include <QPointer>
#include <QTreeWidget>

#include <sys/stat.h>

#include <cerrno>

namespace {

// Why a typed local path names no folder to go to; empty when it names one (or is no local path).
Text TypedFolderProblem(const Text& path)
{
    if (!path.startsWith(Text("/")))
        return {};
    struct stat st {};
    if (::stat(TypedPathBytes(path).c_str(), &st) != 0) {
        const int error = errno;
        if (error == ENOENT || error == ENOTDIR)
            return "文件夹不存在："_t + path;
        return "不能转到此文件夹："_t + path + "（"_t + FailureReasonOf(error) + "）"_t;
    }
    if (!S_ISDIR(st.st_mode))
        return "这不是文件夹："_t + path;
    return {};
}

// The items of 不显示节点 and the option each sets.
struct HideItem {
    const char* caption;
    bool TreeDisplayOptions::*flag;
    bool filter;  // a folder filter (else a root)
};

const HideItem kHideItems[] = {
    {"我的文档", &TreeDisplayOptions::hideHome, false},
    {"系统夹", &TreeDisplayOptions::hideSystemRoot, false},
    {"虚拟夹", &TreeDisplayOptions::hideVirtualRoot, false},
    {"FTP  夹", &TreeDisplayOptions::hideFtpRoot, false},
    {"隐藏文件夹", &TreeDisplayOptions::hideHiddenFolders, true},
    {"系统文件夹", &TreeDisplayOptions::hideSystemFolders, true},
    {"只读文件夹", &TreeDisplayOptions::hideReadOnlyFolders, true},
};

}  // namespace

DirectoryTreeWindow::DirectoryTreeWindow(const StartOptions& options, QWidget* parent)
    : QWidget(parent),
      ui(std::make_unique<Ui::DirectoryTreeWindow>()),
      driver_(std::make_unique<TreeViewDriver>()),
      nodes_(std::make_unique<DirectoryTreeNodes>(*driver_)),
      store_(options.store ? *options.store : ConfigObject()),
      run_(options.run),
      programFolder_(options.programFolder.empty() ? FsPathTextInFolders(ProgramFolder())
                                                   : options.programFolder)
{
    ui->setupUi(this);
    model_ = std::make_unique<DirectoryTree>(*nodes_, TreeData(), options_, *this, options.ftp);
    BuildTreeMenu();
    commands_ = new TreeNodeCommands(*this);
    nodeMenus_ = new TreeNodeMenus(*this, *commands_, menu_);
    OnTreeWindowCreated(options.commandLineHasPaths);
}

bool DirectoryTreeWindow::TaskHoldsRun() const
{
    return run_ && run_->TaskHoldsRun();
}

DirectoryTreeWindow::~DirectoryTreeWindow()
{
    SaveLoadTreeConfig(true);
}

QTreeWidget* DirectoryTreeWindow::TreeControl() const
{
    return ui->树型框;
}

void DirectoryTreeWindow::OnTreeWindowCreated(bool commandLineHasPaths)
{
    SaveLoadTreeConfig(false);

    QTreeWidget* tree = ui->树型框;
    driver_->Attach(tree);
    driver_->SetImageList(DirectoryTreeImages(tree->style()));
    driver_->EnableCheckBoxes();
    driver_->SetItemsEditable(true);
    tree->setItemDelegate(new TreeLabelDelegate(*this, tree));
    // Deep nodes keep their whole caption: the column is as wide as the widest shown caption and
    // the tree scrolls sideways, instead of cutting captions to "…".
    tree->header()->setStretchLastSection(false);
    tree->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    tree->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    tree->installEventFilter(this);
    tree->viewport()->installEventFilter(this);
    connect(tree, &QTreeWidget::currentItemChanged, this,
            [this] { OnSelectionChanged(driver_->SelectingFromCode() ? 0 : inputCause_); });
    connect(tree, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item) { OnItemChanged(item); });
    connect(tree, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* item) { OnItemExpanded(item); });

    model_->BuildTreeRoots(true);
    if (options_.goToLastPath && PathExists(start_.startFolder) && !commandLineHasPaths)
        model_->ExpandTreeToPath(start_.startFolder);
}

void DirectoryTreeWindow::SaveLoadTreeConfig(bool save)
{
    if (save) {
        SaveTreeConfig(store_, TreeData(), options_, model_->SelectedPath());
        return;
    }
    LoadTreeConfig(store_, programFolder_, TreeData(), options_, start_);
    MoveIniPasswordsToStore();
    ApplyTreeNodeFilters(true);
    SyncMenuChecks();
}

void DirectoryTreeWindow::MoveIniPasswordsToStore()
{
    std::map<Text, Text> passwords = CopyIniPasswords(TreeData());
    if (passwords.empty())
        return;
    QPointer<DirectoryTreeWindow> window(this);
    StartThread([window, passwords = std::move(passwords)](std::intptr_t) {
        std::vector<Text> kept = WriteIniPasswordsToStore(passwords, SecretStoreObject());
        QCoreApplication* app = QCoreApplication::instance();
        if (kept.empty() || !app)
            return;
        QMetaObject::invokeMethod(
            app,
            [window, kept = std::move(kept)] {
                if (window)
                    ForgetMovedIniPasswords(window->store_, TreeData(), kept);
            },
            Qt::QueuedConnection);
    });
}

void DirectoryTreeWindow::ApplyTreeNodeFilters(bool noRebuild)
{
    // The mask is read from the options whenever folders are listed; only the rebuild is left.
    if (!noRebuild)
        model_->BuildTreeRoots(false);
}

void DirectoryTreeWindow::BuildTreeMenu()
{
    menu_ = new QMenu("目录树"_t.toQString(), this);
    menu_->setObjectName(QStringLiteral("目录树"));
    QMenu* hide = menu_->addMenu("不显示节点"_t.toQString());
    hide->setObjectName(QStringLiteral("不显示节点"));
    for (const HideItem& item : kHideItems) {
        if (item.flag == &TreeDisplayOptions::hideHiddenFolders)
            hide->addSeparator();
        QAction* action = hide->addAction(QString::fromUtf8(item.caption));
        action->setObjectName(QString::fromUtf8(item.caption));
        action->setCheckable(true);
        const HideItem* entry = &item;
        connect(action, &QAction::triggered, this, [this, entry](bool on) {
            options_.*(entry->flag) = on;
            if (entry->filter)
                ApplyTreeNodeFilters(false);
            else
                model_->BuildTreeRoots(false);
        });
    }
    QAction* goToLast = menu_->addAction("启动时转到上次路径"_t.toQString());
    goToLast->setObjectName(QStringLiteral("启动时转到上次路径"));
    goToLast->setCheckable(true);
    connect(goToLast, &QAction::triggered, this, [this](bool on) { options_.goToLastPath = on; });
    QMenu* save = menu_->addMenu("保存配置"_t.toQString());
    save->setObjectName(QStringLiteral("保存配置"));
    QAction* saveNow = save->addAction("立即执行"_t.toQString());
    saveNow->setObjectName(QStringLiteral("立即执行"));
    connect(saveNow, &QAction::triggered, this, [this] {
        SaveLoadTreeConfig(true);
        ShowMessage("保存配置完毕！"_t);
    });
    QAction* explain = save->addAction("这什么意思？"_t.toQString());
    explain->setObjectName(QStringLiteral("这什么意思"));
    connect(explain, &QAction::triggered, this, [] {
        ShowMessage(
            "目录树的一些节点的改动操作需要记录到配置文件里，比如虚拟夹、FTP 站点以及目录树的其他设置。"
            "这些在程序正常退出时会自动保存；如果程序被强制结束、崩溃或者断电，上次保存之后的改动就会丢失。"
            "手动保存一下，可以防止这种情况。"_t,
            kIconInformation);
    });
}

void DirectoryTreeWindow::SyncMenuChecks()
{
    for (const HideItem& item : kHideItems)
        if (auto* action = menu_->findChild<QAction*>(QString::fromUtf8(item.caption)))
            action->setChecked(options_.*(item.flag));
    if (auto* action = menu_->findChild<QAction*>(QStringLiteral("启动时转到上次路径")))
        action->setChecked(options_.goToLastPath);
}

void DirectoryTreeWindow::SetLoadHandler(std::function<void(const std::vector<ListSource>&)> handler)
{
    loadHandler_ = std::move(handler);
}

void DirectoryTreeWindow::SetLoadOnSelectSource(std::function<bool()> source)
{
    loadOnSelect_ = std::move(source);
}

void DirectoryTreeWindow::StartListLoad(const std::vector<ListSource>& sources)
{
    if (!sources.empty() && loadHandler_)
        loadHandler_(sources);
}

void DirectoryTreeWindow::LoadTickedFolders()
{
    StartListLoad(model_->TickedFolderSources());
}

void DirectoryTreeWindow::Beep()
{
    QApplication::beep();
}

void DirectoryTreeWindow::FinishRefresh()
{
    setEnabled(true);
    ui->树型框->setFocus();
}

std::optional<Text> DirectoryTreeWindow::GoToTypedPath(const Text& typed)
{
    // A typed "\" is a separator too (only where it is a character, not a GBK trail byte).
    const Text path = ExpandTypedHome(ReplaceText(typed, Text("\\"), Text("/")));
    // A typo must not list the nearest folder that exists: the tree and the list stay as they were.
    if (const Text problem = TypedFolderProblem(path); !problem.empty()) {
        Beep();
        ShowStatus(problem);
        return std::nullopt;
    }
    if (!model_->ExpandTreeToPath(path)) {
        Beep();
        ShowStatus("目录树中找不到此路径："_t + path);
        return std::nullopt;
    }
    // The path already shown is read again too (after an undo the list may hold only some rows).
    model_->TickSingleTreeNode(driver_->GetSelectedItem(), !loadOnSelect_ || loadOnSelect_());
    return model_->SelectedPath();
}
