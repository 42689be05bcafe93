#pragma once
// Where the search range lives between runs: keys 导入.左域 and 导入.右域 of section
// 导入导出及其他, "*" each when missing. The path-list commands hold the program's one copy; the
// range window writes it here as soon as it closes, and nothing else writes these keys.

#include "browser/list/NameSearch.h"

class ConfigStore;

NameSearchRange LoadNameSearchRange(ConfigStore& store);
void SaveNameSearchRange(ConfigStore& store, const NameSearchRange& range);
