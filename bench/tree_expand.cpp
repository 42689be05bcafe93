// Expanding a folder node with 10,000 sub-folders in the directory tree: the first expansion
// reads the sub-folders, tests each for sub-folders of its own (the "+"), inserts them into the
// tree widget in one batch and lays the tree out. Every 10th sub-folder has a folder inside.
//
// Run: build/bench/bench_tree_expand [count]   (offscreen; prints the time of each round)

#include "browser/tree/DirectoryTree.h"
#include "browser/tree/SubFolders.h"
#include "browser/tree/TreeNodeKind.h"
#include "browser/ui/tree/TreeViewDriver.h"
#include "platform/FsPath.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <sys/stat.h>

#include <cstdio>
#include <string>

namespace {

class QuietHost : public DirectoryTreeHost {
public:
    void StartListLoad(const std::vector<ListSource>&) override {}
};

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int count = argc > 1 ? std::stoi(argv[1]) : 10000;

    QTemporaryDir dir;
    const std::string root = dir.path().toStdString() + "/big";
    mkdir(root.c_str(), 0755);
    for (int i = 0; i < count; ++i) {
        const std::string folder = root + "/folder " + std::to_string(i);
        mkdir(folder.c_str(), 0755);
        if (i % 10 == 0)
            mkdir((folder + "/inner").c_str(), 0755);
    }

    QTreeWidget tree;
    tree.setHeaderHidden(true);
    tree.setUniformRowHeights(true);
    tree.resize(300, 800);
    tree.show();
    TreeViewDriver driver;
    driver.Attach(&tree);
    driver.EnableCheckBoxes();
    DirectoryTreeData data;
    TreeDisplayOptions options;
    QuietHost host;
    DirectoryTreeNodes nodes(driver);
    DirectoryTree model(nodes, data, options, host);

    std::printf("expanding a folder of %d sub-folders\n", count);
    for (int round = 1; round <= 3; ++round) {
        data.virtualFolders = {{Text::FromFsName(root), Text("big")}};
        model.BuildTreeRoots(true);
        const int virtualRoot = model.FindRootNode(TreeNodeKind::VirtualRoot);
        model.LoadNodeIfUnexpanded(virtualRoot);
        driver.Expand(virtualRoot);
        const int entry = driver.GetChildItems(virtualRoot).at(0);
        QApplication::processEvents();

        QElapsedTimer clock;
        clock.start();
        model.LoadNodeIfUnexpanded(entry);
        driver.Expand(entry);
        driver.EnsureVisible(driver.GetChildItems(entry).back());
        QApplication::processEvents();
        const qint64 ms = clock.elapsed();

        // The file-system part alone: the listing and the sub-folder test of every child.
        clock.restart();
        int withPlus = 0;
        for (const std::string& name : ListSubFolders(root, options.HiddenAttributeMask()))
            withPlus += HasSubFolders(JoinFsPath(root, name)) ? 1 : 0;
        const qint64 readMs = clock.elapsed();
        std::printf(
            "round %d: %lld ms (of which reading the folders %lld ms; %d with a \"+\"), %d items in the "
            "tree\n",
            round, static_cast<long long>(ms), static_cast<long long>(readMs), withPlus, driver.GetCount());
    }
    return 0;
}
