#pragma once
// A directory tree window over fixture folders: $HOME is a temporary folder (the root 我的文档),
// the ini is a file in it, and the list loader of the file list fills a model.

#include "batch/run/FileListAccess.h"
#include "browser/tree/TreeFtpSites.h"
#include "browser/tree/TreeNodeKind.h"
#include "browser/ui/tree/DirectoryTreeWindow.h"
#include "browser/ui/tree/TreeViewDriver.h"
#include "core/config/ConfigStore.h"
#include "core/secrets/SecretStore.h"
#include "net/ftp/NetworkFtpBackend.h"
#include "support/TempDir.h"
#include "support/widgets/ListTestKit.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTreeWidget>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>

namespace treetest {

namespace fs = std::filesystem;

inline Text PathText(const fs::path& path)
{
    return Text::FromFsName(path.string());
}

class TreeWindowFixture {
public:
    TreeWindowFixture()
    {
        savedHome_ = std::getenv("HOME") ? std::getenv("HOME") : "";
        home = dir / "home";
        fs::create_directories(home / ".config");
        setenv("HOME", home.c_str(), 1);
        setenv("XDG_CONFIG_HOME", (home / ".config").c_str(), 1);
        program = dir / "program";
        fs::create_directories(program);
        ini = dir / "tree.ini";
        InstallSecretStore(std::make_unique<MemorySecretStore>());
        loader.SetOptionsSource([] { return ListLoadOptions(); });
    }
    ~TreeWindowFixture()
    {
        window.reset();
        store.reset();
        setenv("HOME", savedHome_.c_str(), 1);
        unsetenv("XDG_CONFIG_HOME");
        InstallSecretStore(nullptr);
    }

    // Creates the window afresh over the ini (the previous one saves its settings first).
    DirectoryTreeWindow& Open(bool commandLineHasPaths = false)
    {
        window.reset();
        store = std::make_unique<ConfigStore>();
        store->Open(PathText(ini));
        DirectoryTreeWindow::StartOptions options;
        options.commandLineHasPaths = commandLineHasPaths;
        options.store = store.get();
        options.programFolder = PathText(program);
        options.ftp = &ftp;
        options.run = &host.run;
        window = std::make_unique<DirectoryTreeWindow>(options);
        window->SetLoadHandler([this](const std::vector<ListSource>& sources) {
            std::vector<Text> paths;
            for (const ListSource& source : sources)
                paths.push_back(source.path);
            loadedPaths.push_back(paths);
            loader.StartLoad(sources, false);
        });
        window->resize(300, 600);
        window->show();
        return *window;
    }
    void Close()
    {
        window.reset();
        store.reset();
    }

    DirectoryTree& Model() { return window->Model(); }
    TreeViewDriver& Driver() { return window->Driver(); }

    // The node of a local path, found without ticking.
    int NodeOf(const fs::path& path)
    {
        return Model().ExpandTreeToPath(PathText(path), true) ? Driver().GetSelectedItem() : -1;
    }

    void Click(int item)
    {
        QTreeWidget* tree = window->TreeControl();
        QTreeWidgetItem* handle = Driver().ItemOf(item);
        tree->scrollToItem(handle);
        const QRect rect = tree->visualItemRect(handle);
        const QPointF at(rect.left() + rect.width() * 0.7, rect.center().y());
        QMouseEvent press(QEvent::MouseButtonPress, at, tree->viewport()->mapToGlobal(at), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QMouseEvent release(QEvent::MouseButtonRelease, at, tree->viewport()->mapToGlobal(at), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(tree->viewport(), &press);
        QApplication::sendEvent(tree->viewport(), &release);
    }

    std::vector<std::string> ListNames()
    {
        std::vector<std::string> names;
        for (int row = 0; row < model.RowCount(); ++row)
            names.push_back(model.CellText(row, kColumnName).ToUtf8());
        std::sort(names.begin(), names.end());
        return names;
    }

    listtest::RecordingHost host;
    TempDir dir;
    fs::path home;
    fs::path program;
    fs::path ini;
    FileListModel model;
    ListLoader loader{model, host.run};
    TreeFtpSites ftpSites{TreeData()};
    NetworkFtpBackend ftp{ftpSites};  // the sites' folders, as the program lists them
    std::unique_ptr<ConfigStore> store;
    std::unique_ptr<DirectoryTreeWindow> window;
    std::vector<std::vector<Text>> loadedPaths;

private:
    std::string savedHome_;
};

}  // namespace treetest
