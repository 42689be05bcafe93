#include "panels/PanelLoadingScope.h"

#include "batch/run/RunBatch.h"

PanelLoadingScope::PanelLoadingScope() : before_(PanelLoading())
{
    SetPanelLoading(true);
}

PanelLoadingScope::~PanelLoadingScope()
{
    SetPanelLoading(before_);
}
