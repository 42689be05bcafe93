#pragma once
// The panels of the columns 分割 and 合并. Neither starts an automatic preview (the columns have
// none); their path templates apply only while 自定义保存路径 is ticked, the default template
// otherwise.

#include "panels/ui/ColumnPanel.h"

#include <memory>

namespace Ui {
class SplitPanel;
class MergePanel;
}  // namespace Ui

class SplitPanel : public ColumnPanel {
    Q_OBJECT
public:
    SplitPanel(const PanelContext& context, QWidget* parent);
    ~SplitPanel() override;

    ColumnSettings Settings() const override;
    void Refresh() override;

private:
    std::unique_ptr<Ui::SplitPanel> ui;
};

class MergePanel : public ColumnPanel {
    Q_OBJECT
public:
    MergePanel(const PanelContext& context, QWidget* parent);
    ~MergePanel() override;

    ColumnSettings Settings() const override;
    void Refresh() override;

private:
    std::unique_ptr<Ui::MergePanel> ui;
};
