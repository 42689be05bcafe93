// The panels of 分割, 合并, 图片 and 路径: their enabling rules, the texts they keep, and the records
// they hand to a run.
#include "PanelTestSupport.h"

#include "batch/columns/CipherSettings.h"
#include "core/ui/ColorPicker.h"
#include "panels/ColumnRegistry.h"
#include "panels/ui/ColumnPanels.h"
#include "panels/ui/ImagePanel.h"
#include "panels/ui/ImagePreviewWindow.h"
#include "support/TempDir.h"
#include "support/widgets/ModalHelpers.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

bool Enabled(QWidget* panel, const char* name)
{
    return Find<QWidget>(panel, name)->isEnabled();
}

}  // namespace

TEST(FileOpPanels, SplitPanelEnablesTheMarkerOrTheCountAndThePathWithItsBox)
{
    MemoryPanels panels;
    ColumnPanel* panel = panels.Create(ColumnId::Split);
    EXPECT_TRUE(Enabled(panel, "编辑框数"));
    EXPECT_FALSE(Enabled(panel, "编辑框标记"));
    EXPECT_FALSE(Enabled(panel, "按钮标记"));
    for (const char* name : {"编辑框路径", "按钮元符", "按钮文件夹"})
        EXPECT_FALSE(Enabled(panel, name)) << name;
    EXPECT_EQ(
        Find<QCheckBox>(panel, "选择框路径")->toolTip(),
        QStringLiteral(
            "分割生成的子文件默认保存路径为【[父目录段]\\[主名]\\[主名]_*.[副名]】，你也可以自定义路径"));

    Find<QComboBox>(panel, "组合框类型")->setCurrentIndex(4);
    EXPECT_FALSE(Enabled(panel, "编辑框数"));
    EXPECT_TRUE(Enabled(panel, "编辑框标记"));
    EXPECT_TRUE(Enabled(panel, "按钮标记"));
    QTest::mouseClick(Find<QCheckBox>(panel, "选择框路径"), Qt::LeftButton);
    for (const char* name : {"编辑框路径", "按钮元符", "按钮文件夹"})
        EXPECT_TRUE(Enabled(panel, name)) << name;

    // A marker of two lines is one field with "|nr|" and comes back as two lines.
    Find<QPlainTextEdit>(panel, "编辑框标记")->setPlainText(QStringLiteral("上\n下"));
    const Text text = panel->GatherSettings();
    EXPECT_NE(text.ToUtf8().find("|*|上|nr|下|*|"), std::string::npos) << text.ToUtf8();
    MemoryPanels other;
    ColumnPanel* again = other.Create(ColumnId::Split);
    again->ApplySettings(text);
    EXPECT_EQ(Find<QPlainTextEdit>(again, "编辑框标记")->toPlainText(), QStringLiteral("上\n下"));

    const auto record = std::get<SplitColumnSettings>(again->Settings());
    EXPECT_EQ(record.method, SplitMethod::ByMarker);
    EXPECT_EQ(record.marker, "上\r\n下"_t);
    EXPECT_EQ(record.pathTemplate, "[父目录段]\\[主名]\\[主名]_*.[副名]"_t);
}

TEST(FileOpPanels, MergePanelPathAndMode)
{
    MemoryPanels panels;
    ColumnPanel* panel = panels.Create(ColumnId::Merge);
    EXPECT_TRUE(Find<QRadioButton>(panel, "单选框独立")->isChecked());
    EXPECT_FALSE(Enabled(panel, "编辑框路径"));
    panel->ApplySettings("真|*|真|*|/out/[父目录名].bin|*|真|*|假"_t);
    EXPECT_TRUE(Find<QRadioButton>(panel, "单选框全部")->isChecked());
    EXPECT_TRUE(Enabled(panel, "编辑框路径"));
    auto record = std::get<MergeColumnSettings>(panel->Settings());
    EXPECT_TRUE(record.allInOne);
    EXPECT_TRUE(record.deleteSources);
    EXPECT_EQ(record.pathTemplate, "/out/[父目录名].bin"_t);
    panel->ApplySettings("假|*|假|*|/out/x|*|假|*|假"_t);
    EXPECT_TRUE(Find<QRadioButton>(panel, "单选框独立")->isChecked());
    record = std::get<MergeColumnSettings>(panel->Settings());
    EXPECT_EQ(record.pathTemplate, "[父目录段]\\[父目录名].[副名]"_t)
        << "the default while the box is unticked";
}

TEST(FileOpPanels, PathPanelKeepsItsLinesAndItsMode)
{
    MemoryPanels panels;
    ColumnPanel* panel = panels.Create(ColumnId::PathTransfer);
    panel->ApplySettings("真|*|/a|nr|/b|*|/c|nr|/d"_t);
    EXPECT_TRUE(Find<QRadioButton>(panel, "单选框复制")->isChecked());
    EXPECT_EQ(Find<QPlainTextEdit>(panel, "编辑框源路径")->toPlainText(), QStringLiteral("/a\n/b"));
    const auto record = std::get<PathTransferSettings>(panel->Settings());
    EXPECT_TRUE(record.copy);
    EXPECT_EQ(record.sourcePaths, Text("/a\r\n/b"));
    EXPECT_EQ(record.targetPaths, Text("/c\r\n/d"));
    panel->ApplySettings(Text("|*|x|*|y"));
    EXPECT_TRUE(Find<QRadioButton>(panel, "单选框移动")->isChecked());
}

// The sample lines are placeholders: a fresh panel's boxes are empty, and the sample that an older
// build stored as their text comes back as the placeholder, not as paths.
TEST(FileOpPanels, PathPanelSampleIsAPlaceholderNotInput)
{
    MemoryPanels panels;
    ColumnPanel* panel = panels.Create(ColumnId::PathTransfer);
    auto* sources = Find<QPlainTextEdit>(panel, "编辑框源路径");
    auto* targets = Find<QPlainTextEdit>(panel, "编辑框目标路径");
    EXPECT_TRUE(sources->toPlainText().isEmpty());
    EXPECT_TRUE(targets->toPlainText().isEmpty());
    EXPECT_TRUE(sources->placeholderText().startsWith(QStringLiteral("绝对地址1\n")));
    EXPECT_TRUE(targets->placeholderText().startsWith(QStringLiteral("对应地址1的新地址\n")));
    EXPECT_EQ(panel->GatherSettings(), "假|*||*|"_t);

    panel->ApplySettings(
        "假|*|绝对地址1|nr|绝对地址2|nr|...|nr|任意本地磁盘的绝对地址|nr|每行一个|nr|对应到右边目标地址|*|"
        "对应地址1的新地址|nr|对应地址2的新地址|nr|..."_t);
    EXPECT_TRUE(sources->toPlainText().isEmpty());
    EXPECT_TRUE(targets->toPlainText().isEmpty());
    const auto record = std::get<PathTransferSettings>(panel->Settings());
    EXPECT_TRUE(record.sourcePaths.empty());

    panel->ApplySettings("假|*|绝对地址1|nr|/a|*|"_t);
    EXPECT_EQ(sources->toPlainText(), QStringLiteral("绝对地址1\n/a")) << "a text the user changed stays";
}

TEST(FileOpPanels, ImagePanelEnablingRules)
{
    MemoryPanels panels;
    ColumnPanel* panel = panels.Create(ColumnId::Image);
    EXPECT_FALSE(Enabled(panel, "编辑框查宽"));
    Find<QComboBox>(panel, "组合框不检查")->setCurrentIndex(2);
    EXPECT_TRUE(Enabled(panel, "编辑框查宽"));
    EXPECT_TRUE(Enabled(panel, "编辑框查高"));

    QTest::mouseClick(Find<QCheckBox>(panel, "选择框截取区域"), Qt::LeftButton);
    EXPECT_TRUE(Enabled(panel, "组合框截取方位"));
    EXPECT_FALSE(Enabled(panel, "编辑框横"));
    Find<QComboBox>(panel, "组合框截取类型")->setCurrentIndex(1);
    EXPECT_FALSE(Enabled(panel, "组合框截取方位"));
    EXPECT_TRUE(Enabled(panel, "编辑框横"));
    EXPECT_TRUE(Enabled(panel, "编辑框纵"));

    const char* pictureGroup[] = {"编辑框水印图像", "按钮图像", "颜色选择器透明", "选择框背景"};
    const char* textGroup[] = {"编辑框水印文字", "按钮元符", "按钮字体", "颜色选择器底色", "颜色选择器字色"};
    for (const char* name : pictureGroup)
        EXPECT_FALSE(Enabled(panel, name)) << name;
    QTest::mouseClick(Find<QCheckBox>(panel, "选择框插入水印"), Qt::LeftButton);
    for (const char* name : pictureGroup)
        EXPECT_TRUE(Enabled(panel, name)) << name;
    for (const char* name : textGroup)
        EXPECT_FALSE(Enabled(panel, name)) << name;
    Find<QComboBox>(panel, "组合框水印类型")->setCurrentIndex(1);
    for (const char* name : pictureGroup)
        EXPECT_FALSE(Enabled(panel, name)) << name;
    for (const char* name : textGroup)
        EXPECT_TRUE(Enabled(panel, name)) << name;
}

TEST(FileOpPanels, ImagePanelRestoresTheWatermarkFontAndColours)
{
    MemoryPanels panels;
    ColumnPanel* panel = panels.Create(ColumnId::Image);
    // Text colour red (0x0000FF as stored), background transparent, bold italic 16 point.
    panel->ApplySettings(
        "真|*|50|*|0|*|0|*|0|*|假|*|0|*|0|*|0|*|0|*|32|*|32|*|真|*|1|*|水印图像路径|*|第一行|nr|第二行|*|"
        "WenQuanYi Zen Hei|*|16|*|真|*|真|*|假|*|假|*|255|*|-16777216|*|假|*|0|*|假|*|假|*|-16777216|*|8|*|假|*|真"_t);
    const QFont font = Find<QPlainTextEdit>(panel, "编辑框水印文字")->font();
    EXPECT_EQ(font.pointSize(), 16);
    EXPECT_TRUE(font.bold());
    EXPECT_TRUE(font.italic());
    EXPECT_EQ(Find<ColorPicker>(panel, "颜色选择器字色")->color(), QColor(255, 0, 0));
    EXPECT_EQ(Find<ColorPicker>(panel, "颜色选择器底色")->color().alpha(), 0);

    const auto s = std::get<ImageColumnSettings>(panel->Settings());
    EXPECT_TRUE(s.watermark);
    EXPECT_TRUE(s.textWatermark);
    EXPECT_EQ(s.watermarkText, "第一行\r\n第二行"_t);
    EXPECT_EQ(s.watermarkAnchor, Anchor::Centre);
    EXPECT_EQ(s.textColour, qRgb(255, 0, 0));
    EXPECT_FALSE(s.textBackColour.has_value());
    EXPECT_FALSE(s.transparentColour.has_value());
    EXPECT_EQ(s.font.pointSize, 16);

    // The pickers write the stored fields.
    Find<ColorPicker>(panel, "颜色选择器底色")->setColor(QColor(0, 0, 255));
    EXPECT_NE(panel->GatherSettings().ToUtf8().find("|*|255|*|16711680|*|"), std::string::npos);
}

TEST(FileOpPanels, ImagePreviewShowsTheSizesAndTheNewName)
{
    TempDir dir;
    QImage picture(640, 480, QImage::Format_RGB32);
    picture.fill(Qt::green);
    const fs::path path = dir / "x.png";
    ASSERT_TRUE(picture.save(QString::fromStdString(path.string())));

    MemoryPanels panels;
    panels.context.currentRowPath = [&] { return path.string(); };
    auto* panel = static_cast<ImagePanel*>(panels.Create(ColumnId::Image));
    QTest::mouseClick(Find<QPushButton>(panel, "按钮预览"), Qt::LeftButton);
    ImagePreviewWindow* window = panel->PreviewWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("原尺寸：640x480 新尺寸320x240┊x_320 × 240.png"));
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(fs::exists(dir / "x_320 × 240.png")) << "a preview writes nothing";
}

TEST(FileOpPanels, ImagePreviewWithoutARowOrSampleSaysSo)
{
    RecordingUiHost host;
    MemoryPanels panels;
    auto* panel = static_cast<ImagePanel*>(panels.Create(ColumnId::Image));
    QTest::mouseClick(Find<QPushButton>(panel, "按钮预览"), Qt::LeftButton);
    ASSERT_NE(panel->PreviewWindow(), nullptr);
    EXPECT_EQ(panel->PreviewWindow()->windowTitle(), QStringLiteral("正在处理.."));
    ASSERT_FALSE(host.messages.empty());
    EXPECT_EQ(host.messages.back().ToUtf8().rfind("程序目录下没有【图像预览样本.png】文件", 0), 0u);
}

TEST(FileOpPanels, CipherPanelKeepsEverythingButTheKeyAndMakesRandomKeys)
{
    MemoryPanels panels;
    ColumnPanel* panel = panels.Create(ColumnId::Cipher);
    EXPECT_TRUE(Find<QRadioButton>(panel, "单选框加密")->isChecked());
    EXPECT_TRUE(Find<QLineEdit>(panel, "编辑框密文")->text().isEmpty()) << "the hint is a placeholder";
    EXPECT_FALSE(Find<QLineEdit>(panel, "编辑框密文")->placeholderText().isEmpty());

    struct Case {
        bool digits, lower, upper;
        const char* allowed;
    };
    const Case cases[] = {
        {true, true, true, "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"},
        {false, true, false, "abcdefghijklmnopqrstuvwxyz"},
        {true, false, false, "0123456789"},
        {false, false, false, "ABCDEFGHIJKLMNOPQRSTUVWXYZ"},
    };
    for (const Case& c : cases) {
        Find<QCheckBox>(panel, "选择框数字")->setChecked(c.digits);
        Find<QCheckBox>(panel, "选择框小字母")->setChecked(c.lower);
        Find<QCheckBox>(panel, "选择框大字母")->setChecked(c.upper);
        QTest::mouseClick(Find<QPushButton>(panel, "按钮随机"), Qt::LeftButton);
        const std::string key = Find<QLineEdit>(panel, "编辑框密文")->text().toStdString();
        EXPECT_EQ(key.size(), 20u);
        EXPECT_EQ(key.find_first_not_of(c.allowed), std::string::npos) << key;
    }

    Find<QLineEdit>(panel, "编辑框密文")->setText(QStringLiteral("abc"));
    Find<QComboBox>(panel, "组合框算法")->setCurrentIndex(1);
    EXPECT_EQ(panel->GatherSettings(), "真|*|1|*||*|假|*|假|*|假"_t) << "no key in the text";
    const auto record = std::get<CipherColumnSettings>(panel->Settings());
    EXPECT_EQ(record.key, Text("abc"));
    EXPECT_EQ(record.algorithm, CipherAlgorithm::Rc4);

    panel->ApplySettings("假|*|0|*|oldkey|*|真|*|真|*|真"_t);
    EXPECT_TRUE(Find<QRadioButton>(panel, "单选框解密")->isChecked());
    EXPECT_EQ(panel->GatherSettings(), "假|*|0|*||*|真|*|真|*|真"_t) << "a key of an old text is dropped";
}
