#include "batch/run/RunBatch.h"
#include "panels/PanelLoadingScope.h"

#include <gtest/gtest.h>

TEST(PanelLoadingScope, NestedScopesKeepTheFlagUntilTheOutermostEnds)
{
    SetPanelLoading(false);
    {
        PanelLoadingScope outer;
        {
            PanelLoadingScope inner;
            EXPECT_TRUE(PanelLoading());
        }
        EXPECT_TRUE(PanelLoading());
    }
    EXPECT_FALSE(PanelLoading());
}

TEST(PanelLoadingScope, AnApplyDuringAShownRunLeavesTheRunsFlagSet)
{
    SetPanelLoading(true);  // a manual run is going and processes events
    {
        PanelLoadingScope apply;
    }
    EXPECT_TRUE(PanelLoading());
    SetPanelLoading(false);
}
