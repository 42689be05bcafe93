#include "panels/PanelLoadingScope.h"

#include "core/RunState.h"

PanelLoadingScope::PanelLoadingScope(RunState* run) : run_(run), before_(run && run->PanelLoading())
{
    if (run_)
        run_->SetPanelLoading(true);
}

PanelLoadingScope::~PanelLoadingScope()
{
    if (run_)
        run_->SetPanelLoading(before_);
}
