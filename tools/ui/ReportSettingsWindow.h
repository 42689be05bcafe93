#pragma once
// The window 打印预览设置: which list columns to print and how (title, date, remark, paper,
// lines, page numbers, rows per page, serial column, totals, colours, formula columns). 打印预览
// keeps the settings in the report's store when 保存配置 is ticked, opens the print preview and
// closes the window.

#include "tools/report/ReportSettingsStore.h"
#include "tools/report/ReportTable.h"

#include <QFont>
#include <QWidget>

#include <memory>
#include <utility>
#include <vector>

namespace Ui {
class ReportSettingsWindow;
}

class ReportSettingsWindow : public QWidget {
    Q_OBJECT
public:
    // `source` is the list to print, read when the window opens and again for the preview.
    ReportSettingsWindow(std::function<ReportSource()> source, ReportSettingsStore store,
                         QWidget* owner = nullptr);
    ~ReportSettingsWindow() override;

    void LoadReportSettings();
    void StartReportPreview();

private:
    void WireColourChoices();
    void WireTotalsChoices();
    void AddFormulaColumn();
    void DeleteFormulaColumn();
    void FillFromStore(const ReportStoredSettings& stored);
    ReportStoredSettings StoredFromWindow() const;
    std::vector<Text> CheckedTitles() const;
    void OnPrintListChanged();

    std::unique_ptr<Ui::ReportSettingsWindow> ui;
    std::function<ReportSource()> source_;
    ReportSettingsStore store_;
    std::vector<std::pair<Text, Text>> formulaColumns_;  // CustomReportColumns
    QFont titleFont_;
};
