#pragma once
// The download-address extractor: sources (local page files and web addresses) in, the addresses
// a rule's regular expression finds out, with a list of named rules. Its rules, the rule being
// edited and the sources are kept in the section 工具_下载地址提取器 and restored when it opens.

#include "net/links/LinkRuleSchemes.h"

#include <QWidget>

#include <memory>
#include <vector>

class ConfigStore;

namespace Ui {
class LinkExtractorWindow;
}

class LinkExtractorWindow : public QWidget {
    Q_OBJECT

public:
    // A window of its own over `parent`, deleted when closed; it saves its settings then.
    LinkExtractorWindow(ConfigStore& store, QWidget* parent = nullptr);
    ~LinkExtractorWindow() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void PersistSettings(bool save);
    void RunOrStop();
    void RunExtraction();
    void AddRule();
    void ModifyRule();
    void DeleteRule();
    void ClearRules();
    void ShowSelectedRule();
    bool CheckRuleInput();
    LinkRuleScheme RuleFromControls() const;
    void ShowHelp();
    void PasteSources();
    void CopyResults();

    std::unique_ptr<Ui::LinkExtractorWindow> ui;
    ConfigStore& store_;
    std::vector<LinkRuleScheme> schemes_;  // in the order of the items of 组合框名称
    int currentIndex_ = 0;                 // the current rule, -1 after the list was cleared
    bool running_ = false;                 // cleared by 停止 or closing: the run ends at its next check
    bool runActive_ = false;               // a run is on the stack
};
