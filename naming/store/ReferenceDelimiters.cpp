#include "naming/store/ReferenceDelimiters.h"

#include "core/config/ConfigStore.h"
#include "core/config/SettingsSection.h"

#include <mutex>

namespace {

std::mutex& DelimiterMutex()
{
    static std::mutex mutex;
    return mutex;
}

ReferenceDelimiters& Delimiters()
{
    static ReferenceDelimiters delimiters;
    return delimiters;
}

SettingsSection<ReferenceDelimiters> DelimitersSection()
{
    return {"导入导出及其他",
            {
                {"元符.左符", &ReferenceDelimiters::left},
                {"元符.右符", &ReferenceDelimiters::right},
            }};
}

}  // namespace

ReferenceDelimiters CurrentDelimiters()
{
    std::lock_guard lock(DelimiterMutex());
    return Delimiters();
}

void SetDelimiters(const ReferenceDelimiters& delimiters)
{
    std::lock_guard lock(DelimiterMutex());
    Delimiters() = delimiters;
}

void LoadDelimiters(ConfigStore& config)
{
    ReferenceDelimiters delimiters;
    DelimitersSection().Load(config, delimiters);
    SetDelimiters(delimiters);
}

void SaveDelimiters(ConfigStore& config)
{
    DelimitersSection().Save(config, CurrentDelimiters());
}
