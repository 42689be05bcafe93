#pragma once
// The regular-expression assistant: a tool window in which expressions are tried on a sample
// text (extract and replace pages), inserted from a syntax list, buttons and a library of named
// expressions, and run over many files at once. The tests and batch runs themselves are engines
// in tools/regex; this window reads its controls into their records and shows what they give.

#include "core/text/Text.h"
#include "tools/regex/ExpressionLibrary.h"
#include "tools/regex/RegexPieces.h"

#include <QPointer>
#include <QWidget>

#include <memory>
#include <string>
#include <vector>

class ConfigStore;
class QLabel;
class QPlainTextEdit;
class QTimer;
class QToolButton;
struct BatchOutcome;
namespace Ui {
class RegexAssistantWindow;
}

// One link of a page's chain of boxes (RegexAssistantLayout.cpp): below `splitter` stand the
// small labels and the header, then the box, which reaches down to the next splitter (or to 10
// pixels above the frame's bottom).
struct RegexChainLink {
    QWidget* splitter;
    std::vector<QWidget*> smallLabels;
    QWidget* header;
    QWidget* box;
};

class RegexAssistantWindow : public QWidget {
    Q_OBJECT
public:
    // `dataFolder` holds the expression library and the help pages.
    RegexAssistantWindow(ConfigStore& store, std::string dataFolder, QWidget* parent = nullptr);
    ~RegexAssistantWindow() override;

    static Text Caption();

    // The two tests, as the 提取 and 替换 labels run them.
    void RunRegexExtractTest();
    void RunRegexReplaceTest();

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // creation and settings
    void WireControls();
    void FillSyntaxList();
    void LoadExpressionLibraryIntoBox();
    void PersistRegexAssistantSettings(bool save);
    void AnimateAssistantLogo();
    void OnPageChanged(int index);

    // small handlers
    void OnLabelPressed(QLabel* label, Qt::MouseButton button);
    void ShowCopiedFor(QLabel* label);
    void CopyText(QLabel* label, const QString& text);
    void InsertIntoActivePatternBox(const QString& text);
    void AutoRunRegexTest();
    RegexRunOptions ReadOptions() const;

    // results
    void CopyExtractResults(QLabel* label);
    QString FormatResultRow(int row, const Text& format) const;
    void EditCopyFormat();
    void ShowExtractCounts(int total, int groupCount, bool limitReached);
    void AutoSizeListViewColumns();

    // batch runs
    void OnBatchLabel(QLabel* label, bool chooseFiles);
    std::vector<std::string> ChooseBatchFiles(QLabel* label, bool extract);
    std::vector<std::string> ChooseBatchFolder(QLabel* label, bool extract);
    void ReportBatch(const BatchOutcome& outcome, bool extract);

    // layout
    void LayOutRegexAssistant();
    void LayOutHeader();
    int LayOutSyntaxButtons();
    void LayOutPages();
    std::vector<RegexChainLink> ExtractChain() const;
    std::vector<RegexChainLink> ReplaceChain() const;
    void KeepEveryControlShown(int tabTop);
    std::pair<int, int> SplitterBounds(QWidget* splitter) const;

    std::unique_ptr<Ui::RegexAssistantWindow> ui;
    ConfigStore& store_;
    std::string dataFolder_;
    std::vector<ClassicExpression> classicExpressions_;
    std::vector<QToolButton*> syntaxButtons_;
    QPointer<QPlainTextEdit> activePatternBox_;
    QTimer* logoTimer_ = nullptr;
    bool logoMovingRight_ = true;
    bool ready_ = false;
    bool extractRunning_ = false;
    bool extractRestart_ = false;
    bool batchRunning_ = false;
    bool batchStopRequested_ = false;
};

// Opens a new assistant window (not modal, kept above its owner when given one), deleted when
// closed.
RegexAssistantWindow* OpenRegexAssistant(ConfigStore& store, const std::string& dataFolder,
                                         QWidget* owner = nullptr);
