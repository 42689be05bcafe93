#pragma once
// The one-time notice of the first start: shown once per configuration file, marked as shown
// (key 首次启动已提示2020年12月21日 of section 全局设置) before the box opens, so a crash while it
// is open never shows it twice.  The key keeps its dated name because settings files carry it;
// the notice itself is undated.

#include "core/text/Text.h"

class ConfigStore;

Text FirstStartNoticeTitle();
// The notice; `iniPath` is the settings file a user edits to see it again.
Text FirstStartNoticeText(const Text& iniPath);

// Shows the notice through ShowMessage unless the key says it was shown; returns whether it
// was shown now.
bool ShowFirstStartNoticeOnce(ConfigStore& store);
