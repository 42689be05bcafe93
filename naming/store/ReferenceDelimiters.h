#pragma once
// The marks around a placeholder name in a template ("[" and "]" unless the user changed them).
// Program-wide settings read by every expansion, possibly on a worker, and changed on the UI
// thread by the reference format window; reads and writes are guarded.
//
// Stored in section "导入导出及其他", keys "元符.左符" and "元符.右符"; the default applies only
// to a missing key, a stored empty value stays empty.

#include "core/text/Text.h"

class ConfigStore;

struct ReferenceDelimiters {
    Text left = Text("[");
    Text right = Text("]");
};

ReferenceDelimiters CurrentDelimiters();
void SetDelimiters(const ReferenceDelimiters& delimiters);

// With the main settings: load when the main window is created, save when it is destroyed.
// Both select the section "导入导出及其他" of the configuration.
void LoadDelimiters(ConfigStore& config);
void SaveDelimiters(ConfigStore& config);
