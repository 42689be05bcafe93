#pragma once
// The main window's ini sections as plain records, one per section, each with its one table of
// keys (MainWindowSections.cpp). The window fills a record from its menus and controls and saves
// it, or loads it and applies it. Menu checks are keyed by the captions the menu items had when
// these sections were first written; the keys stay even if a caption changes. A load keeps the
// value a field had when its key is missing, so the window fills the record from its controls
// first.
//
// The other keys of these sections belong elsewhere: 导入导出及其他 also holds the placeholder
// delimiters (naming/store/ReferenceDelimiters) and the search range
// (browser/list/NameSearchRangeSettings); 查看 is MainTexts.

#include "core/config/SettingsSection.h"
#include "core/text/Text.h"

// 显示: the toolbar, the batch area, the list's columns and its icon size.
struct DisplaySettings {
    bool toolbar = false;
    bool batchArea = false;
    bool previewColumn = false;
    bool sizeColumn = false;
    bool typeColumn = false;
    bool attributesColumn = false;
    bool createdColumn = false;
    bool modifiedColumn = false;
    bool accessedColumn = false;
    bool icons32 = false;
    bool icons24 = false;
    bool icons16 = false;
};
SettingsSection<DisplaySettings> DisplaySettingsSection();

// 设置: what selecting and double-clicking a row do, and the desktop's send-to entry.
struct BrowseSettings {
    bool loadOnSelect = false;  // 选择即读入
    bool openItems = false;     // 打开 (else 读子列表)
    bool sendToEntry = false;   // 右键发送到
};
SettingsSection<BrowseSettings> BrowseSettingsSection();

// 导入导出及其他: the two checks of the search by names.
struct NameSearchChecks {
    bool searchSubfolders = false;
    bool showNotFoundList = false;
};
SettingsSection<NameSearchChecks> NameSearchChecksSection();

// 预览: which song tags are read first, and the language of genre names.
struct TagReadSettings {
    bool id3v1Only = false;
    bool id3v2Only = false;
    bool apev2Only = false;
    bool id3v2First = false;
    bool id3v1First = false;
    bool id3First = false;
    bool apev2First = false;
    bool genreBoth = false;
    bool genreChinese = false;
    bool genreEnglish = false;
};
SettingsSection<TagReadSettings> TagReadSettingsSection();

// 过滤: the load options, the filter engine, the filter text and its history ("[/n]" between
// texts).
struct FilterBoxSettings {
    bool subfolders = false;
    bool ignoreFolderInput = false;
    bool ignoreFileInput = false;
    bool ignoreCase = false;
    bool wholeMatch = false;
    bool invertMatch = false;
    int engineIndex = 0;
    Text filterText;
    Text history;
};
SettingsSection<FilterBoxSettings> FilterBoxSettingsSection();

// 布局: the panes' sizes, the left expander's state and the function tree's current item.
struct LayoutSettings {
    Text leftExpander;          // the expander button's tag
    int treeWidth = 0;          // the directory tree pane
    int functionTreeWidth = 0;  // the function tree
    int filterWidth = 0;        // the filter area (the layout's own value)
    int functionItem = 0;       // the function tree's current item
};
SettingsSection<LayoutSettings> LayoutSettingsSection();

// 帮助: the contact page the 求助 button offers; set by whoever distributes the program, never
// written by it.
struct HelpSettings {
    Text contactPage;  // 求助页面
};
SettingsSection<HelpSettings> HelpSettingsSection();
