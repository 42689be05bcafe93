#include "panels/ui/ColumnPanel.h"

#include "batch/run/BatchServices.h"
#include "core/config/ConfigStore.h"
#include "panels/ColumnSchemes.h"
#include "panels/PanelLoadingScope.h"
#include "panels/ui/WidgetControls.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace {

Text ColumnSection()
{
    return "栏目"_t;
}

// The run state of the program the panel belongs to; none for a panel made without services.
RunState* RunStateOf(const PanelContext& context)
{
    return context.services ? &context.services->Run() : nullptr;
}

}  // namespace

const PanelFieldList& FieldListOrEmpty(ColumnId column)
{
    if (const PanelFieldList* list = FieldListOf(column))
        return *list;
    static const PanelFieldList none{ColumnId::Common, {}};
    return none;
}

ColumnPanel::ColumnPanel(ColumnId column, const PanelContext& context, QWidget* parent)
    : QWidget(parent), info_(ColumnInfoOf(column)), fields_(FieldListOrEmpty(column)), context_(context)
{
}

ColumnPanel::~ColumnPanel()
{
    Save();
}

Text ColumnPanel::GatherSettings() const
{
    return GatherSettingsText(fields_, WidgetSettingsControls(const_cast<ColumnPanel*>(this)));
}

void ColumnPanel::ApplySettings(const Text& text)
{
    PanelLoadingScope loading(RunStateOf(context_));
    filling_ = true;
    WidgetSettingsControls controls(this);
    ApplySettingsText(fields_, text, info_.minimumFields, controls);
    filling_ = false;
    Refresh();
}

void ColumnPanel::Load()
{
    ConfigStore& store = *context_.store;
    store.SetSection(ColumnSection());
    if (info_.preparesFirst)
        PrepareControls();
    PanelLoadingScope loading(RunStateOf(context_));
    const Text stored = store.GetText(info_.key, GatherSettings());
    ApplySettings(stored);
    if (context_.schemes)
        LoadSchemes(store, context_.schemes->Slot(info_.column), info_.key);
}

void ColumnPanel::Save()
{
    ConfigStore& store = *context_.store;
    store.SetSection(ColumnSection());
    store.SetText(info_.key, GatherSettings());
    if (context_.schemes)
        SaveSchemes(store, context_.schemes->Slot(info_.column), info_.key);
}

void ColumnPanel::TriggerAutoPreview()
{
    if (!filling_)
        emit AutoPreviewWanted();
}

void ColumnPanel::OnChange(QWidget* control, std::function<void()> handler)
{
    auto guarded = [this, handler = std::move(handler)] {
        if (!filling_)
            handler();
    };
    // A check box reacts to its state, however it changed (mouse, key, a screen reader's toggle).
    auto* button = qobject_cast<QAbstractButton*>(control);
    if (button && button->isCheckable())
        connect(button, &QAbstractButton::toggled, this, guarded);
    else if (button)
        connect(button, &QAbstractButton::clicked, this, guarded);
    else if (auto* combo = qobject_cast<QComboBox*>(control))
        connect(combo, &QComboBox::currentIndexChanged, this, guarded);
    else if (auto* line = qobject_cast<QLineEdit*>(control))
        connect(line, &QLineEdit::textChanged, this, guarded);
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(control))
        connect(plain, &QPlainTextEdit::textChanged, this, guarded);
    else if (auto* rich = qobject_cast<QTextEdit*>(control))
        connect(rich, &QTextEdit::textChanged, this, guarded);
}

void ColumnPanel::TriggerOnChange(QWidget* control)
{
    OnChange(control, [this] { TriggerAutoPreview(); });
}

void ColumnPanel::RefreshAndTriggerOnChange(QWidget* control)
{
    OnChange(control, [this] {
        Refresh();
        TriggerAutoPreview();
    });
}

void ColumnPanel::ConnectPlaceholderButton(QAbstractButton* button, QWidget* editBox)
{
    connect(button, &QAbstractButton::clicked, this, [this, button, editBox] {
        emit PlaceholderTreeWanted(button->mapTo(this, QPoint(0, 0)), editBox);
    });
}

void ColumnPanel::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    Save();
}
