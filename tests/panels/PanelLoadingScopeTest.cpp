#include "core/RunState.h"
#include "panels/PanelLoadingScope.h"

#include <gtest/gtest.h>

TEST(PanelLoadingScope, NestedScopesKeepTheFlagUntilTheOutermostEnds)
{
    RunState run;
    {
        PanelLoadingScope outer(&run);
        {
            PanelLoadingScope inner(&run);
            EXPECT_TRUE(run.PanelLoading());
        }
        EXPECT_TRUE(run.PanelLoading());
    }
    EXPECT_FALSE(run.PanelLoading());
}

TEST(PanelLoadingScope, AnApplyDuringAShownRunLeavesTheRunsFlagSet)
{
    RunState run;
    run.SetPanelLoading(true);  // a manual run is going and processes events
    {
        PanelLoadingScope apply(&run);
    }
    EXPECT_TRUE(run.PanelLoading());
}
