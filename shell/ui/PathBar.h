#pragma once
// The path bar at the top of the main window: the selected tree node's path as a row of segment
// buttons inside 图片框路径 (a click goes to that folder; a click on the free space behind them,
// the template button 超级按钮1, turns the bar into the editable path box 编辑框路径), and the
// back, forward and up buttons in front of it.
//
// The bar knows nothing of the tree or the loader: the main window hands it the few operations
// it needs (TreeHooks). Everything runs on the UI thread.

#include "core/text/Text.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <optional>
#include <vector>

class NavigationHistory;
class QFrame;
class QLineEdit;
class QToolButton;

class PathBar : public QObject {
    Q_OBJECT
public:
    struct TreeHooks {
        std::function<Text()> selectedPath;  // the tree's selected node (no credentials)
        // Goes to a path shown by a segment: the node is selected, ticked alone and loaded when
        // the window loads on selection.
        std::function<void(const Text& path)> goToSegment;
        // Selects and ticks the node of a visited path; false when the tree cannot show it.
        std::function<bool(const Text& path)> expandToPath;
        std::function<void()> loadTicked;                // reads the ticked nodes
        std::function<void(const Text& path)> loadPath;  // reads one path the tree cannot show
        std::function<Text()> parentPath;                // the current node's parent; "" at a root
        std::function<void()> goUp;                      // ticks, selects and loads the parent
    };

    struct Controls {
        QFrame* frame = nullptr;                // 图片框路径
        QToolButton* templateButton = nullptr;  // 超级按钮1
        QLineEdit* box = nullptr;               // 编辑框路径
        QToolButton* back = nullptr;
        QToolButton* forward = nullptr;
        QToolButton* up = nullptr;
    };

    PathBar(const Controls& controls, NavigationHistory& history, QObject* parent);

    void SetTreeHooks(TreeHooks hooks) { hooks_ = std::move(hooks); }

    // Shows the path as segment buttons; an empty path leaves the buttons as they are.
    void BuildPathBreadcrumb(const Text& path);
    // The segment buttons in order (the template not included).
    const std::vector<QToolButton*>& SegmentButtons() const { return buttons_; }
    // The path a segment button goes to.
    static Text SegmentPath(const QToolButton* button);

    void NavigateBack();
    void NavigateForward();
    void NavigateUp();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void OnSegmentClicked(QToolButton* button);
    void ShowPathEditBox();
    // A step back or forward reached the path (nothing: the end, told by `atEnd`).
    void GoToVisited(const std::optional<Text>& path, const Text& atEnd);
    void PlaceTemplate();
    void UpdateBackTip();
    void UpdateForwardTip();
    void UpdateUpTip();
    static void SetTipIfChanged(QToolButton* button, Text& cache, const Text& tip);

    Controls c_;
    NavigationHistory& history_;
    TreeHooks hooks_;
    std::vector<QToolButton*> buttons_;
    int segmentsEnd_ = 0;  // x behind the last segment
    Text backTip_, forwardTip_, upTip_;
};
