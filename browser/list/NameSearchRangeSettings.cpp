#include "browser/list/NameSearchRangeSettings.h"

#include "core/config/SettingsSection.h"

namespace {

// The range's keys are kept exactly as typed (no line-break marks).
SettingsSection<NameSearchRange> NameSearchRangeSection()
{
    return {"导入导出及其他",
            {
                {"导入.左域", &NameSearchRange::prefix, StoredTextForm::kAsIs},
                {"导入.右域", &NameSearchRange::suffix, StoredTextForm::kAsIs},
            }};
}

}  // namespace

NameSearchRange LoadNameSearchRange(ConfigStore& store)
{
    NameSearchRange range;
    NameSearchRangeSection().Load(store, range);
    return range;
}

void SaveNameSearchRange(ConfigStore& store, const NameSearchRange& range)
{
    NameSearchRangeSection().Save(store, range);
}
