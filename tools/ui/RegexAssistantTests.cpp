// The assistant's two tests and the copy of the extraction's results.

#include "tools/ui/RegexAssistantWindow.h"

#include "core/services/Threads.h"
#include "core/ui/ControlItems.h"
#include "core/ui/EditBoxText.h"
#include "core/ui/InfoInputDialog.h"
#include "tools/regex/RegexTests.h"
#include "ui_RegexAssistantWindow.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>

namespace {

Text BoxText(const QPlainTextEdit* box)
{
    return FromEditText(PlainTextOf(box));
}

QString Number(int n)
{
    return QString::number(n);
}

}  // namespace

void RegexAssistantWindow::RunRegexExtractTest()
{
    if (!ready_ || ui->编辑框提取表达式->document()->isEmpty())
        return;
    if (extractRunning_) {
        extractRestart_ = true;
        return;
    }
    extractRunning_ = true;
    QTreeWidget* list = ui->提取结果;
    list->clear();
    list->setColumnCount(2);

    const ExtractOutcome outcome =
        RunExtractTest(BoxText(ui->编辑框提取表达式), BoxText(ui->编辑框提取文本), ReadOptions());
    ShowExtractCounts(outcome.total, outcome.lastGroupCount, outcome.limitReached);
    for (const ExtractRow& row : outcome.rows) {
        // A change while the rows are written starts the test again on the new inputs.
        ProcessPendingEvents();
        if (extractRestart_) {
            extractRestart_ = false;
            extractRunning_ = false;
            RunRegexExtractTest();
            return;
        }
        auto* item = new QTreeWidgetItem(list);
        item->setText(0, Number(row.number));
        item->setText(1, row.match.toQString());
        for (size_t k = 1; k <= row.groups.size(); ++k) {
            const int column = static_cast<int>(k) + 1;
            if (list->columnCount() <= column)
                list->setColumnCount(column + 1);
            list->headerItem()->setText(column, QStringLiteral("子文本 (%1)").arg(k));
            item->setText(column, row.groups[k - 1].toQString());
        }
    }
    AutoSizeListViewColumns();
    extractRunning_ = false;
}

void RegexAssistantWindow::ShowExtractCounts(int total, int groupCount, bool limitReached)
{
    QLabel* label = ui->标签3;
    if (limitReached) {
        label->setText(QStringLiteral("提取结果 - 超出匹配上限：表达式回溯过多，已停止查找，请改写表达式"));
        label->setStyleSheet(QStringLiteral("color: red;"));
    } else if (total != 0) {
        label->setText(QStringLiteral("提取结果 - 提取数量:%1,子文本数量:%2").arg(total).arg(groupCount));
        label->setStyleSheet(QStringLiteral("color: black;"));
    } else {
        label->setText(QStringLiteral("提取结果 - 完全没有匹配项目"));
        label->setStyleSheet(QStringLiteral("color: red;"));
    }
}

void RegexAssistantWindow::AutoSizeListViewColumns()
{
    if (ui->提取结果->topLevelItemCount() == 0)
        return;
    for (int column = 0; column < ui->提取结果->columnCount(); ++column)
        ui->提取结果->resizeColumnToContents(column);
}

void RegexAssistantWindow::RunRegexReplaceTest()
{
    if (!ready_ || ui->编辑框匹配表达式->document()->isEmpty())
        return;
    const ReplaceOutcome outcome =
        RunReplaceTest(BoxText(ui->编辑框匹配表达式), BoxText(ui->编辑框替换表达式),
                       BoxText(ui->编辑框替换文本), ReadOptions());
    ui->编辑框替换结果->setPlainText(ToEditText(outcome.text));
    if (outcome.limitReached) {
        ui->标签7->setText(QStringLiteral("替换结果 - 超出匹配上限：表达式回溯过多，未替换完，请改写表达式"));
        ui->标签7->setStyleSheet(QStringLiteral("color: red;"));
    } else {
        ui->标签7->setText(QStringLiteral("替换结果"));
        ui->标签7->setStyleSheet(QString());
    }
}

QString RegexAssistantWindow::FormatResultRow(int row, const Text& format) const
{
    const QTreeWidgetItem* item = ui->提取结果->topLevelItem(row);
    std::vector<Text> groups;
    for (int column = 2; column < ui->提取结果->columnCount(); ++column)
        groups.push_back(Text::FromQString(item->text(column)));
    return FormatMatchLine(NumberTokenFormat(format), Text::FromQString(item->text(0)),
                           Text::FromQString(item->text(1)), groups)
        .toQString();
}

void RegexAssistantWindow::CopyExtractResults(QLabel* label)
{
    const Text format = ControlTag(ui->标签19);
    QStringList lines;
    for (int row = 0; row < ui->提取结果->topLevelItemCount(); ++row)
        lines << FormatResultRow(row, format);
    QGuiApplication::clipboard()->setText(lines.join(QStringLiteral("\r\n")));
    ShowCopiedFor(label);
}

void RegexAssistantWindow::EditCopyFormat()
{
    Text entered;
    if (ShowInfoInputDialog(
            ControlTag(ui->标签19),
            "请输入要复制的列：## 序号列，#0 提取文本列，子文本列按顺序引用 #1 #2 #3 ...\r\n可以多列组合引用（批量提取时使用这里的设置格式输出保存）："_t,
            Text(), this, &entered))
        SetControlTag(ui->标签19, entered);
}
