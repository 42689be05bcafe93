// The panels of the columns that change things: their fresh texts, the records they hand a run
// as the user sets their controls, their enabling rules, and their texts after a restart.

#include "PanelTestSupport.h"

#include "batch/columns/AttributeSettings.h"
#include "panels/ui/AttributePanel.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QTest>

namespace {

void Tick(QCheckBox* box, bool on)
{
    ASSERT_NE(box, nullptr);
    if (box->isChecked() != on)
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
}

}  // namespace

TEST(FileOperationPanels, AttributePanelHandsTheTickedSetAndKeepsItOverARestart)
{
    TempDir dir;
    const auto ini = dir / "z.ini";
    {
        PanelSession session(ini);
        ASSERT_TRUE(session.panel->ShowColumn(ColumnId::Attributes));
        EXPECT_EQ(session.panel->CurrentPanel()->GatherSettings(), "假|*|假|*|假|*|假"_t);
        Tick(session.Control<QCheckBox>("选择框只读"), true);
        Tick(session.Control<QCheckBox>("选择框存档"), true);
        const auto settings = std::get<AttributeSettings>(session.panel->CurrentPanel()->Settings());
        EXPECT_EQ(settings.attributes, 1 + 32);
        Tick(session.Control<QCheckBox>("选择框反映参数"), false);
        session.panel->ShowColumn(ColumnId::Common);
        EXPECT_EQ(session.Stored("栏目"_t, "属性"_t), "真|*|假|*|假|*|真"_t);
    }
    PanelSession restarted(ini);
    ASSERT_TRUE(restarted.panel->ShowColumn(ColumnId::Attributes));
    EXPECT_TRUE(restarted.Control<QCheckBox>("选择框只读")->isChecked());
    EXPECT_TRUE(restarted.Control<QCheckBox>("选择框存档")->isChecked());
    EXPECT_TRUE(restarted.Control<QCheckBox>("选择框反映参数")->isChecked()) << "never stored: ticked anew";
}

TEST(FileOperationPanels, AttributePanelMirrorsARowOnlyWhileAskedTo)
{
    TempDir dir;
    PanelSession session(dir / "z.ini");
    ASSERT_TRUE(session.panel->ShowColumn(ColumnId::Attributes));
    auto* panel = qobject_cast<AttributePanel*>(session.panel->CurrentPanel());
    ASSERT_NE(panel, nullptr);
    panel->MirrorAttributes(1 + 2);
    EXPECT_TRUE(session.Control<QCheckBox>("选择框只读")->isChecked());
    EXPECT_TRUE(session.Control<QCheckBox>("选择框隐藏")->isChecked());
    EXPECT_FALSE(session.Control<QCheckBox>("选择框系统")->isChecked());
    EXPECT_FALSE(session.Control<QCheckBox>("选择框存档")->isChecked());

    Tick(session.Control<QCheckBox>("选择框反映参数"), false);
    panel->MirrorAttributes(4);
    EXPECT_TRUE(session.Control<QCheckBox>("选择框只读")->isChecked()) << "the user's choice stays";
    EXPECT_FALSE(session.Control<QCheckBox>("选择框系统")->isChecked());
}
