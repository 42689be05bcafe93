#include "naming/store/ReferenceDelimiters.h"

#include "core/config/ConfigStore.h"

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
    config.SetSection("导入导出及其他"_t);
    ReferenceDelimiters delimiters;
    delimiters.left = config.GetText("元符.左符"_t, Text("["));
    delimiters.right = config.GetText("元符.右符"_t, Text("]"));
    SetDelimiters(delimiters);
}

void SaveDelimiters(ConfigStore& config)
{
    const ReferenceDelimiters delimiters = CurrentDelimiters();
    config.SetSection("导入导出及其他"_t);
    config.SetText("元符.左符"_t, delimiters.left);
    config.SetText("元符.右符"_t, delimiters.right);
}
