#pragma once
// The settings a list load reads, as one plain record: a snapshot of the main window's controls
// taken on the UI thread when the load starts, so that the loader never touches a widget.

#include "core/text/Text.h"

#include <memory>

class ExtendedFilter;

// The list filter's controls: 组合框过滤 (engine), 编辑框过滤 (text) and the 过滤 menu.
struct FilterSettings {
    int engine = 0;  // 0 无过滤, 1 通常, 2 原始通配, 3 高级通配, 4 高级正则, 5 扩展过滤器...
    Text text;
    bool ignoreCase = false;  // 忽略大小写
    bool wholeMatch = false;  // 完全匹配
    bool invert = false;      // 反向匹配
    // Engine 5: the tests of the extended filter window, read when the snapshot is taken.
    std::shared_ptr<const ExtendedFilter> extended;
};

// How the list shows icons (menu 图标样式).
enum class ListIconMode { BuiltIn24, System16, System32 };

// Which optional list columns are shown (menu 显示的列); hidden columns cost nothing while loading.
struct ListColumnFlags {
    bool preview = true;     // 预览列
    bool size = true;        // 大小列
    bool type = true;        // 类型列
    bool attributes = true;  // 属性列
    bool created = true;     // 创建列
    bool modified = true;    // 修改列
    bool accessed = true;    // 访问列
    ListIconMode iconMode = ListIconMode::System16;

    bool anyTime() const { return created || modified || accessed; }
};

// Everything one load reads.
struct ListLoadOptions {
    bool recurse = false;        // 遍历子目录
    bool ignoreFolders = false;  // 忽略目录输入
    bool ignoreFiles = false;    // 忽略文件输入
    FilterSettings filter;
    ListColumnFlags columns;
};
