#pragma once
// Filling the file list from lists: full paths (typed, or one a line in a text file) and names
// looked for in the folders ticked in the directory tree (typed, or from a text file), with the
// search range around each name. Each holds the run for its length (refused while a task holds
// it), shows the stop button and can be stopped between entries. Holding Ctrl when it starts
// keeps the rows already listed.

#include "browser/list/ListSource.h"
#include "browser/list/NameSearch.h"

#include <QObject>

#include <functional>
#include <vector>

class FileListModel;
class ListLoader;
class QWidget;

struct PathListHost {
    QWidget* window = nullptr;
    FileListModel* model = nullptr;
    ListLoader* loader = nullptr;
    std::function<std::vector<ListSource>()> tickedFolders;
    std::function<bool()> searchSubfolders;  // the check of 搜索子目录
    std::function<bool()> showNotFound;      // the check of 显示未找到列表
};

class PathListCommands : public QObject {
    Q_OBJECT
public:
    PathListCommands(PathListHost host, QObject* parent);

    NameSearchRange& Range() { return range_; }

public slots:
    // 输入路径列表 / 路径列表.
    void InputPathList();
    void ImportPathListFile();
    // 输入文件名列表(搜索目录) / 文件名列表(搜索目录).
    void InputNameListAndSearch();
    void ImportNameListAndSearch();

public:
    // Adds the existing local paths that pass the filter.
    void AddPathListText(const Text& text);
    // The search of the names in the ticked folders, with its closing status and not-found box.
    void SearchFoldersForNames(const std::vector<Text>& names);

private:
    PathListHost host_;
    NameSearchRange range_;
};
