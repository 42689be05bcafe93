#pragma once
// The main window's settings that other subsystems read as plain values: the extension lists of
// the built-in viewers (section 查看; the search range and the placeholder delimiters of section
// 导入导出及其他 belong to the path-list commands and the naming engine). Loaded once at start-up
// and saved when the main window goes; the UI thread writes them, readers on workers take a copy.

#include "core/text/Text.h"

class ConfigStore;

struct MainTexts {
    Text textTypes;   // 文本类型: files the text reader opens
    Text mediaTypes;  // 媒体类型: files the media player opens
    Text webTypes;    // 网页类型: web pages (UTF-8 charset honoured, titles on hover)

    static MainTexts Defaults();
};

// Each selects the section first; missing keys give the defaults. The menu checks of the
// section are the window's.
void LoadViewerTypes(ConfigStore& store, MainTexts& texts);  // 查看
void SaveViewerTypes(ConfigStore& store, const MainTexts& texts);

// The program's values, copied out under a lock.
MainTexts CurrentMainTexts();
void SetCurrentMainTexts(const MainTexts& texts);

// The section of the main window's placement (WindowGeometry.h); its other sections are in
// shell/settings/MainWindowSections.h.
Text MainWindowPlacementName();  // 主窗口状态
