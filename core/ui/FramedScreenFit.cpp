#include "core/ui/FramedScreenFit.h"

#include "core/ui/WindowGeometry.h"

#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>

namespace {

// Asking whether the frame is there costs nothing; a window manager that frames the window at
// all does so within seconds, even one that is still starting.
constexpr int kCheckEveryMs = 50;
constexpr int kGiveUpAfterMs = 15000;

class FramedScreenFit : public QObject {
public:
    FramedScreenFit(QWidget* window, QSize loadedSize, bool fill)
        : QObject(window), window_(window), loadedSize_(loadedSize), fill_(fill)
    {
        waited_.start();
        connect(&check_, &QTimer::timeout, this, &FramedScreenFit::Check);
        check_.start(kCheckEveryMs);
        Check();
    }

private:
    void Check()
    {
        const bool resized = window_->size() != loadedSize_;
        const bool framed = window_->frameGeometry().size() != window_->size();
        if (framed && !resized)
            FitWindowToScreen(window_, fill_);
        if (framed || resized || !window_->isVisible() || waited_.elapsed() > kGiveUpAfterMs) {
            check_.stop();
            deleteLater();
        }
    }

    QWidget* window_;
    QSize loadedSize_;
    bool fill_;
    QTimer check_;
    QElapsedTimer waited_;
};

}  // namespace

void FitToScreenOnceFramed(QWidget* window, QSize loadedSize, bool fill)
{
    new FramedScreenFit(window, loadedSize, fill);
}

void FitToScreenOnceFramed(QWidget* window)
{
    FitToScreenOnceFramed(window, window->size(), false);
}
