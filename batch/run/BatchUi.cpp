#include "batch/run/BatchUi.h"

#include <atomic>

namespace {
std::atomic<BatchUi*> gUi{nullptr};
}

void InstallBatchUi(BatchUi* ui)
{
    gUi.store(ui);
}

BatchUi* InstalledBatchUi()
{
    return gUi.load();
}
