// What one program's services hold (the run flags, the genre language, the placeholders) stays
// with them: a program started after another, as every test starts one, begins clean.
#include "batch/run/BatchServices.h"
#include "core/config/ConfigStore.h"
#include "naming/store/PlaceholderStore.h"
#include "panels/ColumnSchemes.h"
#include "panels/SettingsText.h"
#include "panels/ui/ColumnPanels.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QWidget>

namespace {

// The genre shown by a fresh 曲目x panel made with the services.
QString FreshGenre(BatchServices& services)
{
    ConfigStore store;
    store.Open(Text("/nonexistent/panels.ini"), 1);
    ColumnSchemeLists schemes;
    QWidget host;
    ColumnPanel* panel = CreateColumnPanel(ColumnId::TagWrite, {&store, &schemes, &services}, &host);
    return panel->findChild<QComboBox*>(QStringLiteral("组流派"))->currentText();
}

}  // namespace

TEST(FreshServices, StartCleanWhateverAnEarlierProgramLeft)
{
    {
        BatchServices earlier;
        earlier.Tags().LoadGenreNames(2);  // English genre names
        ASSERT_EQ(FreshGenre(earlier), QStringLiteral("Blues"));
        earlier.Run().taskIdle = true;
        ASSERT_TRUE(earlier.Run().BeginListTask(true));
        earlier.Run().StopTask();
        earlier.Run().SetPanelLoading(true);
        earlier.Placeholders().ReplaceSlot(0, {});  // the first root's definitions deleted
        ASSERT_TRUE(earlier.Placeholders().Definitions(0).empty());
    }
    BatchServices later;
    EXPECT_EQ(FreshGenre(later), QStringLiteral("蓝调(Blues)")) << "the form's default, in 中英文";
    const RunState& run = later.Run();
    EXPECT_FALSE(run.batchRunning || run.userStopped || run.taskRunning || run.taskIdle)
        << "no task, and none may claim the run before the main window opens it";
    EXPECT_FALSE(run.PanelLoading());
    EXPECT_FALSE(run.UiThreadHoldsRun());
    const PlaceholderStore asMade;
    for (int slot = 0; slot < kRootCount; ++slot)
        EXPECT_EQ(later.Placeholders().Definitions(slot).size(), asMade.Definitions(slot).size()) << slot;
}
