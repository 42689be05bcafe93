// The folder dialog on a big folder, beside the program's directory tree on the same folder and
// the file list loading the same files, for scripts/bench.sh (bench/compare_dialog.py). Each
// side runs in a process of its own (offscreen), so that its memory is its own; each step is the
// time the UI thread is held, from the call to the end of the repaint that follows it.
//
//     bench_folder_dialog folders FOLDER COUNT   makes FOLDER with COUNT sub-folders
//     bench_folder_dialog dialog FOLDER          the folder dialog: opened on FOLDER's folder,
//                                                FOLDER unfolded, its last child selected, F5 (as
//                                                it is, then with a folder made and one removed),
//                                                a second dialog opened on the last child
//     bench_folder_dialog tree FOLDER            the directory tree: the same steps (F5 is its 刷新)
//     bench_folder_dialog files FOLDER           the file dialog of 直接选择多个文件 opened on
//                                                FOLDER (its files listed)
//
// Each side prints one line of key=value: the steps' milliseconds, the items the tree shows, the
// resident memory before the first step (rss_before_kb), its peak during the steps (peak_kb),
// and the resident memory once the dialog is closed (rss_closed_kb).

#include "browser/tree/DirectoryTree.h"
#include "browser/tree/TreeNodeKind.h"
#include "browser/ui/tree/TreeViewDriver.h"
#include "core/ui/FolderDialog.h"
#include "platform/FsPath.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QTreeWidget>

#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

namespace {

long StatusKb(const char* key)
{
    std::ifstream status("/proc/self/status");
    const std::size_t length = std::strlen(key);
    for (std::string line; std::getline(status, line);)
        if (line.compare(0, length, key) == 0)
            return std::stol(line.substr(length));
    return -1;
}

// Resets the peak (VmHWM) to the memory resident now, so that the peak of the steps is theirs.
void ResetPeak()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}

// The milliseconds `step` and the repaint after it hold the UI thread.
double TimedMs(const std::function<void()>& step)
{
    QElapsedTimer clock;
    clock.start();
    step();
    QApplication::processEvents();
    return static_cast<double>(clock.nsecsElapsed()) / 1e6;
}

// Every 10th folder holds one of its own; every other name is Chinese, as a user's folders are.
int MakeFolders(const std::string& root, int count)
{
    if (::mkdir(root.c_str(), 0755) != 0)
        return 1;
    for (int i = 0; i < count; ++i) {
        const std::string folder = root + (i % 2 ? "/文件夹 " : "/folder ") + std::to_string(i);
        if (::mkdir(folder.c_str(), 0755) != 0)
            return 1;
        if (i % 10 == 0 && ::mkdir((folder + "/inner").c_str(), 0755) != 0)
            return 1;
    }
    return 0;
}

QAction* RefreshAction(QTreeWidget* tree)
{
    for (QAction* action : tree->actions())
        if (action->shortcut() == QKeySequence(Qt::Key_F5))
            return action;
    return nullptr;
}

int Fail(const char* what)
{
    std::fprintf(stderr, "bench_folder_dialog: %s\n", what);
    return 1;
}

FolderTreeItem* Current(QTreeWidget* tree)
{
    return tree->currentItem() ? AsFolderTreeItem(tree->currentItem()) : nullptr;
}

int RunDialog(const std::string& big)
{
    const long before = StatusKb("VmRSS:");
    ResetPeak();
    auto dialog = std::make_unique<FolderDialog>(nullptr, "请选择一个文件夹"_t, FolderDialog::Choice::Folder);
    QTreeWidget* tree = dialog->findChild<QTreeWidget*>(QStringLiteral("文件夹树"));
    const double open = TimedMs([&] {
        dialog->SelectFsPath(big);
        dialog->resize(960, 640);
        dialog->show();
    });
    FolderTreeItem* folder = Current(tree);
    if (!folder || folder->FsPath() != big)
        return Fail("the big folder is not selected");
    const double unfold = TimedMs([&] { folder->setExpanded(true); });
    const int children = folder->childCount();
    if (children == 0)
        return Fail("unfolding shows nothing");
    const std::string last = AsFolderTreeItem(folder->child(children - 1))->FsPath();
    const double select = TimedMs([&] { dialog->SelectFsPath(last); });
    if (!Current(tree) || Current(tree)->FsPath() != last)
        return Fail("its last child is not selected");
    QAction* refresh = RefreshAction(tree);
    if (!refresh)
        return Fail("no F5");
    const double f5 = TimedMs([&] { refresh->trigger(); });
    if (!Current(tree) || Current(tree)->FsPath() != last || folder->childCount() != children)
        return Fail("F5 lost the selection or items");
    // A folder made and one removed meanwhile (the first child, with its own folder inside, moved
    // out of the big folder and back after).
    const std::string made = big + "/新的 folder";
    const std::string removed = AsFolderTreeItem(folder->child(0))->FsPath();
    const std::string kept = FsFolderOf(big) + "/moved away meanwhile";
    if (::mkdir(made.c_str(), 0755) != 0 || ::rename(removed.c_str(), kept.c_str()) != 0)
        return Fail("cannot change the folder");
    const double f5Changed = TimedMs([&] { refresh->trigger(); });
    const bool changedRight =
        folder->childCount() == children && Current(tree) && Current(tree)->FsPath() == last;
    ::rmdir(made.c_str());
    ::rename(kept.c_str(), removed.c_str());
    if (!changedRight)
        return Fail("F5 after a change went wrong");
    const long peak = StatusKb("VmHWM:");
    dialog.reset();
    QApplication::processEvents();
    const long closed = StatusKb("VmRSS:");

    // Opened on the last child of the big folder, as a preset in it.
    auto again = std::make_unique<FolderDialog>(nullptr, "请选择一个文件夹"_t, FolderDialog::Choice::Folder);
    const double preset = TimedMs([&] {
        again->SelectFsPath(last);
        again->resize(960, 640);
        again->show();
    });
    QTreeWidget* againTree = again->findChild<QTreeWidget*>(QStringLiteral("文件夹树"));
    if (!Current(againTree) || Current(againTree)->FsPath() != last)
        return Fail("the preset is not selected");
    std::printf(
        "open_ms=%.3f unfold_ms=%.3f select_ms=%.3f f5_ms=%.3f f5_changed_ms=%.3f preset_ms=%.3f items=%d "
        "rss_before_kb=%ld peak_kb=%ld rss_closed_kb=%ld\n",
        open, unfold, select, f5, f5Changed, preset, children, before, peak, closed);
    return 0;
}

class QuietHost : public DirectoryTreeHost {
public:
    void StartListLoad(const std::vector<ListSource>&) override {}
};

int RunTree(const std::string& big)
{
    const long before = StatusKb("VmRSS:");
    ResetPeak();
    auto tree = std::make_unique<QTreeWidget>();
    tree->setHeaderHidden(true);
    tree->setUniformRowHeights(true);
    tree->resize(960, 640);
    tree->show();
    TreeViewDriver driver;
    driver.Attach(tree.get());
    driver.EnableCheckBoxes();
    DirectoryTreeData data;
    TreeDisplayOptions options;
    QuietHost host;
    DirectoryTreeNodes nodes(driver);
    DirectoryTree model(nodes, data, options, host);

    // The folder as a virtual folder of the tree, as the tree's own benchmark has it.
    data.virtualFolders = {{Text::FromFsName(big), Text("big")}};
    int entry = -1;
    const double open = TimedMs([&] {
        model.BuildTreeRoots(true);
        const int virtualRoot = model.FindRootNode(TreeNodeKind::VirtualRoot);
        model.LoadNodeIfUnexpanded(virtualRoot);
        driver.Expand(virtualRoot);
        entry = driver.GetChildItems(virtualRoot).at(0);
        driver.SelectItem(entry);
    });
    const double unfold = TimedMs([&] {
        model.LoadNodeIfUnexpanded(entry);
        driver.Expand(entry);
    });
    const int children = static_cast<int>(driver.GetChildItems(entry).size());
    if (children == 0)
        return Fail("the tree shows nothing");
    const double select = TimedMs([&] {
        const int last = driver.GetChildItems(entry).back();
        driver.SelectItem(last);
        driver.EnsureVisible(last);
    });
    const double f5 = TimedMs([&] { model.RefreshTreeNode(entry); });
    if (static_cast<int>(driver.GetChildItems(entry).size()) != children)
        return Fail("the tree's refresh lost items");
    const long peak = StatusKb("VmHWM:");
    // The tree goes to the big folder's last child as it goes to a path typed in the path bar.
    const std::string lastName = driver.GetItemText(driver.GetChildItems(entry).back()).ToFsName();
    model.BuildTreeRoots(true);
    QApplication::processEvents();
    const double preset =
        TimedMs([&] { model.ExpandTreeToPath(Text::FromFsName(JoinFsPath(big, lastName)), true); });
    if (driver.GetItemText(driver.GetSelectedItem()).ToFsName() != lastName)
        return Fail("the tree did not go to the path");
    std::printf(
        "open_ms=%.3f unfold_ms=%.3f select_ms=%.3f f5_ms=%.3f preset_ms=%.3f items=%d rss_before_kb=%ld "
        "peak_kb=%ld\n",
        open, unfold, select, f5, preset, children, before, peak);
    return 0;
}

int RunFiles(const std::string& folder)
{
    const long before = StatusKb("VmRSS:");
    ResetPeak();
    auto dialog = std::make_unique<FolderDialog>(nullptr, "选择多个文件，将导入其文件路径"_t,
                                                 FolderDialog::Choice::Files);
    QTreeWidget* tree = dialog->findChild<QTreeWidget*>(QStringLiteral("文件夹树"));
    // As 直接选择多个文件 opens it (core/ui/FileDialogs.cpp).
    const double open = TimedMs([&] {
        dialog->SetFileTypes("全部文件|*.*|文本文件|*.txt;*.text;*.ini;*.htm;*.html"_t);
        dialog->SetListFolder(std::string());
        dialog->SelectFsPath(folder);
        dialog->resize(960, 640);
        dialog->show();
    });
    FolderTreeItem* current = Current(tree);
    if (!current || current->FsPath() != folder)
        return Fail("the file dialog is not on the folder");
    const int items = current->childCount();
    const long peak = StatusKb("VmHWM:");
    dialog.reset();
    QApplication::processEvents();
    std::printf("open_ms=%.3f items=%d rss_before_kb=%ld peak_kb=%ld rss_closed_kb=%ld\n", open, items,
                before, peak, StatusKb("VmRSS:"));
    return items > 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 3 || (std::strcmp(argv[1], "folders") == 0 && argc < 4)) {
        std::fprintf(stderr, "usage: bench_folder_dialog folders FOLDER COUNT | dialog|tree|files FOLDER\n");
        return 2;
    }
    const std::string mode = argv[1];
    const std::string folder = argv[2];
    if (mode == "folders")
        return MakeFolders(folder, std::stoi(argv[3]));
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (mode == "dialog")
        return RunDialog(folder);
    if (mode == "tree")
        return RunTree(folder);
    if (mode == "files")
        return RunFiles(folder);
    return 2;
}
