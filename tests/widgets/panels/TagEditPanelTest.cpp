// The panel of the column 曲目x: its 61 settings fields, its enabling rules, the record it hands
// to a run, and its genre list.
#include "batch/run/BatchServices.h"
#include "panels/SettingsText.h"
#include "panels/ui/ColumnPanels.h"
#include "panels/ui/TagEditPanel.h"
#include "tags/TagEngine.h"

#include "core/config/ConfigStore.h"
#include "panels/ColumnSchemes.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

namespace {

class TagEditPanelTest : public testing::Test {
protected:
    TagEditPanelTest()
    {
        services.Tags().LoadGenreNames(0);
        store.Open(Text("/nonexistent/panels.ini"), 1);
        panel = static_cast<TagEditPanel*>(
            CreateColumnPanel(ColumnId::TagWrite, {&store, &schemes, &services}, &host));
        host.resize(620, 300);
        host.show();
    }

    template <typename T>
    T* Find(const char* name) const
    {
        T* control = panel->findChild<T*>(QString::fromUtf8(name));
        EXPECT_NE(control, nullptr) << name;
        return control;
    }
    bool Enabled(const char* name) const { return Find<QWidget>(name)->isEnabledTo(panel); }
    TagEditSettings Record() const { return std::get<TagEditSettings>(panel->Settings()); }

    BatchServices services;  // the program's tag engine with its genre language
    ConfigStore store;
    ColumnSchemeLists schemes;
    QWidget host;
    TagEditPanel* panel = nullptr;
};

TEST_F(TagEditPanelTest, EveryFieldRoundTripsThroughTheSettingsText)
{
    // Every field away from its default: a genre and a year not in the lists stay as typed,
    // lyrics of several lines keep their breaks.
    std::vector<Text> fields(61);
    for (int i = 0; i < 16; ++i)
        fields[i] = i % 2 ? "真"_t : "假"_t;
    const char* texts[] = {"歌手[主名]", "歌名", "专辑", "[编号]"};
    for (int i = 0; i < 4; ++i)
        fields[16 + i] = Text::FromUtf8(texts[i]);
    fields[20] = Text("1888");
    fields[21] = "自创流派"_t;
    for (int i = 22; i < 30; ++i)
        fields[i] = Text("v") + Text::FromUtf8(std::to_string(i));
    fields[30] = "第一行|nr|第二行"_t;
    fields[31] = Text("/pictures/cover.png");
    fields[32] = Text("1");
    fields[33] = "假"_t;
    fields[34] = "真"_t;
    fields[35] = "真"_t;
    for (int i = 36; i < 51; ++i)
        fields[i] = i % 3 ? "真"_t : "假"_t;
    const char* indexes[] = {"4", "5", "2", "6", "2", "0", "1", "1"};
    for (int i = 0; i < 8; ++i)
        fields[51 + i] = Text::FromUtf8(indexes[i]);
    fields[59] = "假"_t;
    fields[60] = "真"_t;
    const Text text = JoinSettingsFields(fields);

    panel->ApplySettings(text);
    EXPECT_EQ(panel->GatherSettings(), text);
    EXPECT_EQ(Find<QComboBox>("组流派")->currentText(), QStringLiteral("自创流派"));
    EXPECT_EQ(Find<QPlainTextEdit>("编歌词")->toPlainText(), QStringLiteral("第一行\n第二行"));
    EXPECT_TRUE(Find<QRadioButton>("单2")->isChecked());

    // The same text through the ini: saved when the panel goes, restored by a new one.
    delete panel;
    panel = static_cast<TagEditPanel*>(CreateColumnPanel(ColumnId::TagWrite, {&store, &schemes}, &host));
    EXPECT_EQ(panel->GatherSettings(), text);
}

TEST_F(TagEditPanelTest, TickedFieldsGoToTheRecordAndTheOthersAreLeftAlone)
{
    Find<QCheckBox>("选歌手")->click();
    Find<QLineEdit>("编歌手")->insert(QStringLiteral("[主名]"));
    Find<QCheckBox>("选流派")->click();
    Find<QComboBox>("组流派")->setCurrentIndex(2);
    Find<QCheckBox>("选v3")->click();
    TagEditSettings s = Record();
    EXPECT_EQ(s.mode, TagEditMode::WriteFields);
    EXPECT_EQ(s.artist, "[主名]"_t);
    EXPECT_EQ(s.genre, "乡村(Country)"_t);
    EXPECT_EQ(s.title, TagFieldNotSet());
    EXPECT_EQ(s.picturePath, TagFieldNotSet());
    EXPECT_TRUE(s.lyricsFromFile);
    EXPECT_EQ(s.versionFlags, (TagVersionFlags{1, 1, 1}));

    // Copying names its own versions: the target, and for a swap the source too.
    Find<QTabWidget>("选择夹")->setCurrentIndex(1);
    Find<QRadioButton>("单2")->click();
    Find<QComboBox>("组1")->setCurrentIndex(2);
    Find<QComboBox>("组2")->setCurrentIndex(0);
    s = Record();
    EXPECT_EQ(s.mode, TagEditMode::CopyVersions);
    EXPECT_EQ(s.versionFlags, (TagVersionFlags{1, 0, 0}));
    Find<QComboBox>("组指令")->setCurrentIndex(1);
    EXPECT_EQ(Record().versionFlags, (TagVersionFlags{1, 0, 1}));

    Find<QRadioButton>("单1")->click();
    Find<QCheckBox>("选歌名1")->click();
    Find<QComboBox>("组合框大小写")->setCurrentIndex(2);
    s = Record();
    EXPECT_EQ(s.mode, TagEditMode::Convert);
    EXPECT_EQ(s.title, "真"_t);
    EXPECT_EQ(s.artist, "假"_t);
    EXPECT_EQ(s.caseMode, LetterCase::Upper);
    EXPECT_EQ(s.versionFlags, (TagVersionFlags{1, 1, 1}));
}

TEST_F(TagEditPanelTest, EnablingFollowsTheTicksThePageAndTheCommand)
{
    EXPECT_FALSE(Enabled("编歌手") || Enabled("钮元符gs") || Enabled("组流派") || Enabled("编歌词"));
    Find<QCheckBox>("选歌手")->click();
    Find<QCheckBox>("选歌词")->click();
    EXPECT_TRUE(Enabled("编歌手") && Enabled("钮元符gs"));
    EXPECT_TRUE(Enabled("组歌词来源") && Enabled("编歌词") && Enabled("钮元符g") && Enabled("钮歌词"));
    EXPECT_FALSE(Enabled("编歌名"));

    Find<QTabWidget>("选择夹")->setCurrentIndex(1);
    EXPECT_TRUE(Enabled("选歌手1") && Enabled("组合框繁简体"));
    EXPECT_FALSE(Enabled("组1") || Enabled("组指令") || Enabled("选有数据"));
    EXPECT_TRUE(Enabled("选v1"));
    Find<QRadioButton>("单2")->click();
    EXPECT_FALSE(Enabled("选歌手1") || Enabled("组合框繁简体"));
    EXPECT_TRUE(Enabled("组1") && Enabled("组指令") && Enabled("选有数据"));
    EXPECT_FALSE(Enabled("选v1") || Enabled("选v2") || Enabled("选v3"));
    Find<QComboBox>("组指令")->setCurrentIndex(1);  // >交换<
    EXPECT_FALSE(Enabled("选有数据"));
    Find<QTabWidget>("选择夹")->setCurrentIndex(0);
    EXPECT_TRUE(Enabled("选v1"));
}

TEST_F(TagEditPanelTest, TheLastTickedVersionStaysTicked)
{
    auto* v1 = Find<QCheckBox>("选v1");
    auto* v2 = Find<QCheckBox>("选v2");
    QTest::mouseClick(v1, Qt::LeftButton);
    ASSERT_FALSE(v1->isChecked());
    QTest::mouseClick(v2, Qt::LeftButton);
    EXPECT_TRUE(v2->isChecked());
    EXPECT_EQ(Record().versionFlags, (TagVersionFlags{0, 1, 0}));
}

TEST_F(TagEditPanelTest, RefillingTheGenresKeepsThePositionNotATypedName)
{
    auto* genre = Find<QComboBox>("组流派");
    genre->setCurrentIndex(7);
    services.Tags().LoadGenreNames(2);
    panel->FillLists();
    EXPECT_EQ(genre->currentText(), QStringLiteral("Hip-Hop"));
    EXPECT_EQ(genre->count(), 149);
    EXPECT_EQ(Find<QComboBox>("组年代")->count(), 151);

    Find<QCheckBox>("选流派")->click();
    genre->lineEdit()->selectAll();
    QTest::keyClicks(genre->lineEdit(), QStringLiteral("Folk Metal"));
    ASSERT_EQ(genre->currentText(), QStringLiteral("Folk Metal"));
    services.Tags().LoadGenreNames(1);
    panel->FillLists();
    EXPECT_EQ(genre->currentText(), QStringLiteral("蓝调"));
}

}  // namespace
