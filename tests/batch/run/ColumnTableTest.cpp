// The table of the columns as the run sees it: every column is known by its name and numbers,
// runs its own routine, and an execution fits the list columns its column changed.

#include "batch/names/RenameColumnsRun.h"
#include "batch/run/RunBatch.h"
#include "support/BatchTestKit.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <utility>

using namespace batchtest;

namespace {

// A default record of the column's settings type.
template <size_t... I>
ColumnSettings RecordOfColumn(ColumnId column, std::index_sequence<I...>)
{
    ColumnSettings found;
    bool matched = false;
    auto tryAlternative = [&](ColumnSettings candidate) {
        if (!matched && ColumnOf(candidate) == column) {
            found = std::move(candidate);
            matched = true;
        }
    };
    (tryAlternative(ColumnSettings(std::in_place_index<I>)), ...);
    EXPECT_TRUE(matched) << ColumnName(column).ToUtf8();
    return found;
}

ColumnSettings RecordOfColumn(ColumnId column)
{
    return RecordOfColumn(column, std::make_index_sequence<std::variant_size_v<ColumnSettings>>());
}

// Remembers which list columns a run fitted: nullopt for every column at once.
class FitRecordingList : public MemoryFileList {
public:
    void FitColumns(int, std::optional<ListColumn> column) override { fitted.push_back(column); }
    std::vector<std::optional<ListColumn>> fitted;
};

}  // namespace

TEST(ColumnTable, EveryColumnIsFoundByItsNameAndNumbersAndRunsItsOwnRoutine)
{
    const ColumnExecutors executors;
    std::set<Text> names;
    for (int i = 0; i < kColumnCount; ++i) {
        const auto column = static_cast<ColumnId>(i);
        const ColumnDescriptor& entry = DescribeColumn(column);
        SCOPED_TRACE(entry.name);
        EXPECT_EQ(entry.id, column);
        names.insert(ColumnName(column));
        EXPECT_EQ(ColumnFromName(ColumnName(column)), column);
        EXPECT_EQ(ColumnFromTreeValue(entry.treeValue), column);
        EXPECT_EQ(ColumnFromSchemeSlot(entry.schemeSlot), column);
        const ColumnExecutor executor = executors.Find(column);
        ASSERT_TRUE(executor);
        ASSERT_NE(executor.target<ColumnRoutine>(), nullptr);
        EXPECT_EQ(*executor.target<ColumnRoutine>(), entry.routine);
    }
    EXPECT_EQ(names.size(), static_cast<size_t>(kColumnCount));
    EXPECT_FALSE(ColumnFromName("时间y"_t));
    EXPECT_FALSE(ColumnFromTreeValue(kColumnCount + 1));
    EXPECT_FALSE(ColumnFromSchemeSlot(0));
}

TEST(ColumnTable, TheNameColumnsAreTheColumnsTheRenameRunTakes)
{
    // Wherever a name column sits in ColumnId, its record reaches the rename run and is renamed
    // with; every other column's record is refused there.
    int nameColumns = 0;
    for (int i = 0; i < kColumnCount; ++i) {
        const auto column = static_cast<ColumnId>(i);
        SCOPED_TRACE(ColumnName(column).ToUtf8());
        RecordingHosts hosts;
        std::optional<bool> renamed;
        hosts.services.Executors().Set(column, [&renamed](BatchRun& run) {
            renamed = RunRenameColumns(run);
            return true;
        });
        MemoryFileList list;
        list.AddRow(Text("/srv"), Text("a.txt"), false);
        ASSERT_TRUE(
            RunBatch(hosts.services, BatchRequest{RecordOfColumn(column), {}}, list, BatchMode::Preview));
        ASSERT_TRUE(renamed.has_value());
        EXPECT_EQ(*renamed, IsNameColumn(column));
        nameColumns += IsNameColumn(column);
    }
    EXPECT_GE(nameColumns, 11);
}

TEST(ColumnTable, AnExecutionFitsTheListColumnsItsColumnChanged)
{
    using Fitted = std::vector<std::optional<ListColumn>>;
    const Fitted name = {kColumnPreview, kColumnName};
    const Fitted nameAndFolder = {kColumnPreview, kColumnName, kColumnFolder};
    const Fitted everything = {kColumnPreview, std::nullopt};
    struct Case {
        ColumnId column;
        Fitted withoutTarget, withTarget;
    };
    std::vector<Case> cases = {
        {ColumnId::Create, everything, everything},
        {ColumnId::Split, everything, everything},
        {ColumnId::Download, everything, everything},
        {ColumnId::FileTimes,
         {kColumnPreview, kColumnCreated, kColumnModified, kColumnAccessed},
         {kColumnPreview, kColumnCreated, kColumnModified, kColumnAccessed, kColumnFolder}},
        {ColumnId::Attributes,
         {kColumnPreview, kColumnAttributes},
         {kColumnPreview, kColumnAttributes, kColumnFolder}},
        {ColumnId::Classify, nameAndFolder, nameAndFolder},
    };
    for (ColumnId column : {
             ColumnId::Common,    ColumnId::Wildcard,     ColumnId::Replace, ColumnId::Delete,
             ColumnId::Insert,    ColumnId::Clear,        ColumnId::Convert, ColumnId::List,
             ColumnId::TagRename, ColumnId::TimeRename,   ColumnId::Extract, ColumnId::TextContent,
             ColumnId::Shortcut,  ColumnId::TagWrite,     ColumnId::Cipher,  ColumnId::Merge,
             ColumnId::Image,     ColumnId::PathTransfer,
#ifdef ZB_TRIAL_COLUMN
             kUppercaseColumn,
#endif
         })
        cases.push_back({column, name, nameAndFolder});
    std::set<ColumnId> listed;
    for (const Case& c : cases)
        EXPECT_TRUE(listed.insert(c.column).second) << ColumnName(c.column).ToUtf8() << " listed twice";
    for (int i = 0; i < kColumnCount; ++i)
        EXPECT_TRUE(listed.contains(static_cast<ColumnId>(i)))
            << ColumnName(static_cast<ColumnId>(i)).ToUtf8()
            << " has no case here: add the list columns it fits";

    for (const Case& c : cases) {
        for (const bool withTarget : {false, true}) {
            SCOPED_TRACE(ColumnName(c.column).ToUtf8() + (withTarget ? " with a target folder" : ""));
            RecordingHosts hosts;
            hosts.services.Executors().Set(c.column, [](BatchRun&) { return true; });
            FitRecordingList list;
            list.AddRow(Text("/srv"), Text("a.txt"), false);
            BatchRequest request{RecordOfColumn(c.column), {}};
            request.functionPanel.targetFolder = Text("/srv/out");
            request.functionPanel.moveButtonEnabled = true;
            request.functionPanel.moveButtonChecked = withTarget;
            ASSERT_TRUE(RunBatch(hosts.services, request, list, BatchMode::Execute));
            EXPECT_EQ(list.fitted, withTarget ? c.withTarget : c.withoutTarget);
        }
    }
}
