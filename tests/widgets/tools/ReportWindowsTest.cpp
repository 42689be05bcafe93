// The report printing through its settings window: the preview it opens prints to a PDF file
// that outside tools read back.

#include "ToolTestKit.h"

#include "tools/ui/ReportPreview.h"
#include "tools/ui/ReportSettingsWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QProcess>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QStandardPaths>
#include <QTableView>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

// The file list stand-in: 60 rows of 名称, 大小, 类型.
struct ListView {
    ListView()
    {
        model.setHorizontalHeaderLabels(
            {QStringLiteral("名称"), QStringLiteral("大小"), QStringLiteral("类型")});
        for (int i = 1; i <= 60; ++i)
            model.appendRow({new QStandardItem(QStringLiteral("文件%1.txt").arg(i)),
                             new QStandardItem(QString::number(i * 10)),
                             new QStandardItem(QStringLiteral("文本"))});
        view.setModel(&model);
    }
    std::function<ReportSource()> Source()
    {
        return [this] { return ReportSourceOf(&view); };
    }
    QStandardItemModel model;
    QTableView view;
};

QPrintPreviewDialog* OpenPreview()
{
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* preview = qobject_cast<QPrintPreviewDialog*>(window); preview && preview->isVisible())
            return preview;
    return nullptr;
}

// Prints what the preview shows into a PDF file, as its print button does for a PDF printer.
void PrintToPdf(QPrintPreviewDialog* preview, const QString& file)
{
    QPrinter pdf(QPrinter::HighResolution);
    pdf.setOutputFormat(QPrinter::PdfFormat);
    pdf.setOutputFileName(file);
    pdf.setPageLayout(preview->printer()->pageLayout());
    emit preview->paintRequested(&pdf);
}

QString RunTool(const QString& tool, const QStringList& arguments)
{
    QProcess process;
    process.start(tool, arguments);
    process.waitForFinished(30000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The text of the PDF's pages without white space, which pdftotext puts between Chinese
// characters and digits as it pleases.
QStringList PageTexts(const QString& pdf)
{
    QStringList pages = RunTool(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")})
                            .split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    for (QString& page : pages)
        page.remove(QRegularExpression(QStringLiteral("\\s")));
    return pages;
}

bool HaveTools()
{
    return !QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty() &&
           !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty();
}

}  // namespace

TEST(ReportPrinting, SixtyRowsAtTwentyFivePerPagePrintThreePagesWithHeadersTotalsAndNumbers)
{
    if (!HaveTools())
        GTEST_SKIP() << "pdfinfo or pdftotext is missing (poppler-utils)";
    MessageRecorder messages;
    TempDir storeFolder;
    ListView list;
    auto* window = new ReportSettingsWindow(list.Source(), ReportSettingsStore(storeFolder.path().string()));
    window->show();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("打印预览设置"));
    EXPECT_EQ(Find<QListWidget>(window, "显示列表框")->count(), 3);
    TypeInto(Find<QLineEdit>(window, "标题"), QStringLiteral("文件清单"));
    TypeInto(Find<QLineEdit>(window, "行数"), QStringLiteral("25"));
    QTest::mouseClick(Find<QCheckBox>(window, "序号"), Qt::LeftButton);
    QTest::mouseClick(Find<QRadioButton>(window, "打合计"), Qt::LeftButton);
    Find<QComboBox>(window, "页号位置")->setCurrentIndex(5);  // 下中
    Find<QComboBox>(window, "纸张")->setCurrentIndex(2);      // A4
    QPointer<ReportSettingsWindow> guard = window;
    QTest::mouseClick(Find<QPushButton>(window, "打印预览"), Qt::LeftButton);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(guard.isNull());  // the settings window closes as the preview opens
    QPrintPreviewDialog* preview = OpenPreview();
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->windowTitle(), QStringLiteral("打印预览"));

    const QString pdf = QString::fromStdString((storeFolder / "report.pdf").string());
    PrintToPdf(preview, pdf);
    EXPECT_TRUE(RunTool(QStringLiteral("pdfinfo"), {pdf})
                    .contains(QRegularExpression(QStringLiteral("Pages:\\s+3\\n"))));
    const QStringList pages = PageTexts(pdf);
    ASSERT_EQ(pages.size(), 3);
    for (int i = 0; i < 3; ++i) {
        const QString& page = pages[i];
        for (const char* header : {"文件清单", "序号", "名称", "大小", "类型"})
            EXPECT_TRUE(page.contains(QString::fromUtf8(header))) << "page " << i + 1 << " " << header;
        EXPECT_TRUE(page.contains(QStringLiteral("第%1页共3页").arg(i + 1))) << page.toStdString();
    }
    EXPECT_TRUE(pages[0].contains(QStringLiteral("文件25.txt")));
    EXPECT_FALSE(pages[0].contains(QStringLiteral("文件26.txt")));
    EXPECT_TRUE(pages[2].contains(QStringLiteral("文件60.txt")));
    EXPECT_TRUE(pages[2].contains(QStringLiteral("合计共60条记录")));
    EXPECT_FALSE(pages[1].contains(QStringLiteral("合计共")));
    EXPECT_TRUE(messages.messages.empty());
    delete preview;

    // The settings come back from the store in the given folder, never the current one.
    EXPECT_TRUE(std::filesystem::exists(storeFolder / "qv.dat"));
    EXPECT_FALSE(std::filesystem::exists("qv.dat"));
    ReportSettingsWindow reopened(list.Source(), ReportSettingsStore(storeFolder.path().string()));
    EXPECT_EQ(Find<QLineEdit>(&reopened, "行数")->text(), QStringLiteral("25"));
    EXPECT_EQ(Find<QLineEdit>(&reopened, "标题")->text(), QStringLiteral("文件清单"));
    EXPECT_TRUE(Find<QCheckBox>(&reopened, "序号")->isChecked());
    EXPECT_EQ(Find<QComboBox>(&reopened, "页号位置")->currentIndex(), 5);
    EXPECT_TRUE(Find<QRadioButton>(&reopened, "类别3")->isChecked());  // neither chosen: landscape
}

TEST(ReportPrinting, FormulaColumnsStatisticsAndDroppingTheStore)
{
    if (!HaveTools())
        GTEST_SKIP() << "pdfinfo or pdftotext is missing (poppler-utils)";
    MessageRecorder messages;
    TempDir storeFolder;
    ListView list;
    const ReportSettingsStore store(storeFolder.path().string());
    ASSERT_TRUE(store.Write({}));
    auto* window = new ReportSettingsWindow(list.Source(), store);
    window->show();
    // 添加 opens 公式设置 modally: a formula over the serial and the size column.
    QTimer::singleShot(0, [] {
        QWidget* formula = QApplication::activeModalWidget();
        ASSERT_NE(formula, nullptr);
        EXPECT_EQ(formula->windowTitle(), QStringLiteral("公式设置"));
        TypeInto(Find<QLineEdit>(formula, "新列名编辑框"), QStringLiteral("加倍"));
        auto* columns = Find<QComboBox>(formula, "列内容");
        columns->activated(1);  // 大小
        QTest::keyClicks(Find<QLineEdit>(formula, "公式编辑框"), QStringLiteral("*2+1"));
        QTest::mouseClick(Find<QPushButton>(formula, "确定"), Qt::LeftButton);
    });
    QTest::mouseClick(Find<QPushButton>(window, "添加"), Qt::LeftButton);
    EXPECT_EQ(Find<QListWidget>(window, "新列列表框")->count(), 1);
    // Statistics over 大小 and the formula column.
    QTest::mouseClick(Find<QRadioButton>(window, "打统计"), Qt::LeftButton);
    auto* statistics = Find<QListWidget>(window, "统计列表框");
    ASSERT_EQ(statistics->count(), 4);
    statistics->item(1)->setCheckState(Qt::Checked);
    statistics->item(3)->setCheckState(Qt::Checked);
    QTest::mouseClick(Find<QCheckBox>(window, "保存配置"), Qt::LeftButton);
    QTest::mouseClick(Find<QPushButton>(window, "打印预览"), Qt::LeftButton);
    EXPECT_FALSE(store.Exists());  // unticked 保存配置 drops the store
    QPrintPreviewDialog* preview = OpenPreview();
    ASSERT_NE(preview, nullptr);
    const QString pdf = QString::fromStdString((storeFolder / "report.pdf").string());
    PrintToPdf(preview, pdf);
    const QString text = PageTexts(pdf).join(QString());
    EXPECT_TRUE(text.contains(QStringLiteral("加倍")));
    EXPECT_TRUE(text.contains(QStringLiteral("1201")));  // row 60: 600*2+1
    EXPECT_TRUE(text.contains(QStringLiteral("统计")));
    EXPECT_TRUE(text.contains(QStringLiteral("18300")));  // 10 + 20 + ... + 600
    EXPECT_TRUE(text.contains(QStringLiteral("36660")));  // the doubled sizes plus 60
    EXPECT_TRUE(messages.messages.empty());

    // While the preview is open the settings window opens unfilled.
    ReportSettingsWindow meanwhile(list.Source(), store);
    EXPECT_EQ(Find<QListWidget>(&meanwhile, "显示列表框")->count(), 0);
    delete preview;
}

TEST(ReportPrinting, RefusesWithoutPrintColumnsAndReportsAStoreItCannotRead)
{
    TempDir storeFolder;
    ListView list;
    std::ofstream(storeFolder / "qv.dat") << "not a store";
    MessageRecorder messages;
    ReportSettingsWindow window(list.Source(), ReportSettingsStore(storeFolder.path().string()));
    EXPECT_EQ(messages.messages, std::vector<Text>{"重要文件丢失！"_t});
    auto* columns = Find<QListWidget>(&window, "显示列表框");
    for (int i = 0; i < columns->count(); ++i)
        columns->item(i)->setCheckState(Qt::Unchecked);
    QTest::mouseClick(Find<QCheckBox>(&window, "保存配置"), Qt::LeftButton);
    QTest::mouseClick(Find<QPushButton>(&window, "打印预览"), Qt::LeftButton);
    EXPECT_EQ(messages.messages.back(), "没有选择要进行打印的列！"_t);
    EXPECT_TRUE(std::filesystem::exists(storeFolder / "qv.dat"));  // someone else's file stays
    EXPECT_EQ(OpenPreview(), nullptr);
}
