#include "core/services/Messages.h"

#include <atomic>
#include <cstdio>

namespace {
std::atomic<UiHost*> gHost{nullptr};
}

void InstallUiHost(UiHost* host)
{
    gHost.store(host);
}

UiHost* InstalledUiHost()
{
    return gHost.load();
}

Text DefaultMessageTitle()
{
    return "Zelk："_t;
}

int ShowMessage(const Text& text, int buttons, const Text& title)
{
    const Text shownTitle = title.empty() ? DefaultMessageTitle() : title;
    if (UiHost* host = gHost.load())
        return host->ShowMessage(text, buttons, shownTitle);
    std::fprintf(stderr, "%s %s\n", shownTitle.ToUtf8().c_str(), text.ToUtf8().c_str());
    return kButtonOk;
}

void ShowStatus(const Text& text)
{
    if (UiHost* host = gHost.load())
        host->ShowStatus(text);
}
