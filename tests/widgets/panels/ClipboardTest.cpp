#include "PanelTestSupport.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLineEdit>

TEST(PanelClipboard, CopyOnOnePanelAndPasteOnAnotherAppliesFieldsByPosition)
{
    TempDir dir;
    PanelSession session(dir / "z.ini");
    session.panel->ShowColumn(ColumnId::Replace);
    session.Control<QCheckBox>("选择框替换路径")->click();
    session.panel->CopyColumnSettingsText();
    EXPECT_EQ(Text::FromQString(QApplication::clipboard()->text()),
              "真|*|假|*|假|*|真|*|真|*|文本1|文本2|文本3|*|新文本1|新文本2|新文本3|*|-1"_t);

    session.panel->ShowColumn(ColumnId::Wildcard);
    session.panel->PasteColumnSettingsText();
    EXPECT_EQ(session.Control<QLineEdit>("编辑框通配")->text(), QStringLiteral("真"));
    EXPECT_EQ(session.Control<QLineEdit>("编辑框结果")->text(), QStringLiteral("假"));

    // And back: the wildcard's two fields land on 替换路径 and 保留原件, the rest clear.
    session.panel->CopyColumnSettingsText();
    session.panel->ShowColumn(ColumnId::Replace);
    session.panel->PasteColumnSettingsText();
    EXPECT_TRUE(session.Control<QCheckBox>("选择框替换路径")->isChecked());
    EXPECT_FALSE(session.Control<QCheckBox>("选择框保留原件")->isChecked());
    EXPECT_FALSE(session.Control<QCheckBox>("选择框忽视大小写")->isChecked());
    EXPECT_TRUE(session.Control<QLineEdit>("编辑框欲替换")->text().isEmpty());
}

TEST(PanelClipboard, APasteWithoutFieldsIsRefused)
{
    TempDir dir;
    RecordingUiHost host;
    PanelSession session(dir / "z.ini");
    session.panel->ShowColumn(ColumnId::Wildcard);
    const Text before = session.panel->CurrentColumnSettingsText();
    for (const QString& text : {QString(), QStringLiteral("just some words")}) {
        QApplication::clipboard()->setText(text);
        session.panel->PasteColumnSettingsText();
        EXPECT_EQ(session.panel->CurrentColumnSettingsText(), before);
    }
    ASSERT_EQ(host.statuses.size(), 2u);
    EXPECT_EQ(host.statuses[0], "剪贴板中没有栏目配置信息，未粘贴！"_t);
}

TEST(PanelClipboard, NoPanelShownLeavesTheClipboardAlone)
{
    TempDir dir;
    PanelSession session(dir / "z.ini");
    QApplication::clipboard()->setText(QStringLiteral("kept"));
    session.panel->CopyColumnSettingsText();
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("kept"));
    EXPECT_TRUE(session.panel->CurrentColumnSettingsText().empty());
}
