#include "browser/list/NameSearchRangeSettings.h"

#include "core/config/ConfigStore.h"

namespace {

Text RangeSection()
{
    return "导入导出及其他"_t;
}

}  // namespace

NameSearchRange LoadNameSearchRange(ConfigStore& store)
{
    const NameSearchRange defaults;
    NameSearchRange range;
    range.prefix = store.ReadValue(RangeSection(), "导入.左域"_t, defaults.prefix);
    range.suffix = store.ReadValue(RangeSection(), "导入.右域"_t, defaults.suffix);
    return range;
}

void SaveNameSearchRange(ConfigStore& store, const NameSearchRange& range)
{
    store.WriteValue(RangeSection(), "导入.左域"_t, range.prefix);
    store.WriteValue(RangeSection(), "导入.右域"_t, range.suffix);
}
