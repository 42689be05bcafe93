#include "shell/ui/PathBar.h"

#include "browser/list/NavigationHistory.h"
#include "core/services/Messages.h"
#include "shell/PathBreadcrumb.h"

#include <QEvent>
#include <QFocusEvent>
#include <QFrame>
#include <QLineEdit>
#include <QMouseEvent>
#include <QToolButton>

namespace {

const char kPathProperty[] = "segmentPath";

}  // namespace

PathBar::PathBar(const Controls& controls, NavigationHistory& history, QObject* parent)
    : QObject(parent), c_(controls), history_(history)
{
    c_.box->hide();
    c_.frame->installEventFilter(this);
    c_.box->installEventFilter(this);
    for (QToolButton* button : {c_.back, c_.forward, c_.up})
        button->installEventFilter(this);
    connect(c_.templateButton, &QToolButton::clicked, this, [this] { ShowPathEditBox(); });
    connect(c_.back, &QToolButton::clicked, this, &PathBar::NavigateBack);
    connect(c_.forward, &QToolButton::clicked, this, &PathBar::NavigateForward);
    connect(c_.up, &QToolButton::clicked, this, &PathBar::NavigateUp);
    PlaceTemplate();
}

Text PathBar::SegmentPath(const QToolButton* button)
{
    return Text::FromBytes(button->property(kPathProperty).toByteArray().toStdString());
}

void PathBar::BuildPathBreadcrumb(const Text& path)
{
    const std::vector<BreadcrumbSegment> segments = BreadcrumbSegments(path);
    if (segments.empty())
        return;
    while (buttons_.size() > segments.size()) {
        delete buttons_.back();
        buttons_.pop_back();
    }
    int x = 0;
    const int height = c_.frame->contentsRect().height();
    for (size_t i = 0; i < segments.size(); ++i) {
        if (i == buttons_.size()) {
            auto* button = new QToolButton(c_.frame);
            button->setObjectName(QStringLiteral("路径段%1").arg(i + 1));
            button->setAutoRaise(true);
            button->setToolButtonStyle(Qt::ToolButtonTextOnly);
            connect(button, &QToolButton::clicked, this, [this, button] { OnSegmentClicked(button); });
            buttons_.push_back(button);
        }
        QToolButton* button = buttons_[i];
        button->setText(segments[i].caption.toQString());
        button->setProperty(kPathProperty, QByteArray::fromStdString(segments[i].path.bytes()));
        button->setGeometry(x, 0, segments[i].width, height);
        x += segments[i].width;
        button->show();
    }
    segmentsEnd_ = x;
    PlaceTemplate();
    c_.box->raise();
}

void PathBar::PlaceTemplate()
{
    const QRect area = c_.frame->contentsRect();
    c_.templateButton->setGeometry(segmentsEnd_, 0, std::max(0, area.width() - segmentsEnd_), area.height());
    c_.box->setGeometry(QRect(QPoint(0, 0), area.size()));
}

void PathBar::OnSegmentClicked(QToolButton* button)
{
    const Text path = SegmentPath(button);
    if (!hooks_.selectedPath || !hooks_.goToSegment || hooks_.selectedPath() == path)
        return;
    hooks_.goToSegment(path);
}

void PathBar::ShowPathEditBox()
{
    if (hooks_.selectedPath)
        c_.box->setText(hooks_.selectedPath().toQString());
    c_.box->raise();
    c_.box->show();
    c_.box->setFocus();
    c_.box->deselect();
    c_.box->end(false);
}

void PathBar::NavigateBack()
{
    GoToVisited(history_.StepBack(), NavigationHistory::AtOldestText());
}

void PathBar::NavigateForward()
{
    GoToVisited(history_.StepForward(), NavigationHistory::AtNewestText());
}

void PathBar::GoToVisited(const std::optional<Text>& path, const Text& atEnd)
{
    if (!path) {
        ShowStatus(atEnd);
        return;
    }
    if (hooks_.expandToPath && hooks_.expandToPath(*path)) {
        if (hooks_.loadTicked)
            hooks_.loadTicked();
    } else if (hooks_.loadPath) {
        hooks_.loadPath(*path);
    }
}

void PathBar::NavigateUp()
{
    if (hooks_.goUp)
        hooks_.goUp();
}

void PathBar::SetTipIfChanged(QToolButton* button, Text& cache, const Text& tip)
{
    if (tip == cache)
        return;
    cache = tip;
    button->setToolTip(tip.toQString());
}

void PathBar::UpdateBackTip()
{
    const std::vector<Text> visited = history_.VisitedPaths();
    const int position = history_.Position();
    SetTipIfChanged(c_.back, backTip_,
                    position > 1 ? "后退到..."_t + visited[static_cast<size_t>(position - 2)]
                                 : NavigationHistory::AtOldestText());
}

void PathBar::UpdateForwardTip()
{
    const std::vector<Text> visited = history_.VisitedPaths();
    const int position = history_.Position();
    SetTipIfChanged(c_.forward, forwardTip_,
                    position < static_cast<int>(visited.size())
                        ? "前进到..."_t + visited[static_cast<size_t>(position)]
                        : NavigationHistory::AtNewestText());
}

void PathBar::UpdateUpTip()
{
    SetTipIfChanged(c_.up, upTip_, hooks_.parentPath ? hooks_.parentPath() : Text());
}

bool PathBar::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (watched == c_.frame && type == QEvent::Resize) {
        PlaceTemplate();
    } else if (watched == c_.box && type == QEvent::FocusOut &&
               static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason) {
        c_.box->hide();  // the main window's own filter then goes to an edited path
    } else if (watched == c_.box && type == QEvent::MouseButtonPress &&
               static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
        // The box's context menu then acts on the whole path.
        if (!c_.box->hasSelectedText())
            c_.box->selectAll();
    } else if (type == QEvent::Enter || type == QEvent::MouseMove || type == QEvent::ToolTip) {
        if (watched == c_.back)
            UpdateBackTip();
        else if (watched == c_.forward)
            UpdateForwardTip();
        else if (watched == c_.up)
            UpdateUpTip();
    }
    return QObject::eventFilter(watched, event);
}
