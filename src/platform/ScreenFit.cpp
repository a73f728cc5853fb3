#include "platform/ScreenFit.h"

#include <QtCore/QEvent>
#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>
#include <QtGui/QWindow>
#include <QtWidgets/QWidget>

#include <algorithm>

namespace ScreenFit {

namespace {

// The last frame a window manager gave a window of the program: later windows most likely
// get the same.
QMargins &lastFrame()
{
    static QMargins frame;
    return frame;
}

// Before any window was framed: a title bar and borders as large as common window managers
// draw them, so that the title bar is on the screen even before the real frame is known.
constexpr QMargins guessedFrame(6, 32, 6, 6);

bool hasWindowManager()
{
    const QString platform = QGuiApplication::platformName();
    return platform != QLatin1String("offscreen") && platform != QLatin1String("minimal");
}

// How long a shown window waits for its frame, and how often it looks.
constexpr int kFrameWaitMs = 3000;
constexpr int kFrameLookMs = 25;

// Watches a shown window until its frame is known, then fits it again and ends.
class FrameWatch : public QObject {
public:
    explicit FrameWatch(QWidget &window) : QObject(&window), window_(&window)
    {
        window.installEventFilter(this);
        looks_.setInterval(kFrameLookMs);
        connect(&looks_, &QTimer::timeout, this, &FrameWatch::look);
        looks_.start();
        QTimer::singleShot(kFrameWaitMs, this, [this] { deleteLater(); });
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        if (type == QEvent::Move || type == QEvent::Resize || type == QEvent::Expose)
            QTimer::singleShot(0, this, &FrameWatch::look);
        else if (type == QEvent::Hide)
            deleteLater();
        return QObject::eventFilter(watched, event);
    }

private:
    void look()
    {
        if (!window_ || !window_->isVisible() || !window_->windowHandle())
            return;
        if (window_->windowHandle()->frameMargins().isNull())
            return;
        looks_.stop();
        fitOnScreen(*window_);
        deleteLater();
    }

    QPointer<QWidget> window_;
    QTimer looks_;
};

} // namespace

QRect fitted(const QRect &frame, const QSize &minimum, const QRect &area)
{
    const QSize size = frame.size().boundedTo(area.size()).expandedTo(minimum);
    const int x = std::max(area.left(), std::min(frame.left(), area.right() + 1 - size.width()));
    const int y = std::max(area.top(), std::min(frame.top(), area.bottom() + 1 - size.height()));
    return {QPoint(x, y), size};
}

QMargins expectedFrame(const QWidget &window)
{
    const QMargins own = window.windowHandle() ? window.windowHandle()->frameMargins() : QMargins();
    if (!own.isNull()) {
        lastFrame() = own;
        return own;
    }
    if (!lastFrame().isNull())
        return lastFrame();
    return hasWindowManager() && !(window.windowFlags() & Qt::FramelessWindowHint) ? guessedFrame : QMargins();
}

void fitOnScreen(QWidget &window)
{
    QScreen *screen = window.screen();
    if (!screen || !window.isWindow())
        return;
    const QMargins margins = expectedFrame(window);
    const QSize extra(margins.left() + margins.right(), margins.top() + margins.bottom());
    const QRect frame(frameTopLeft(window), window.size() + extra);
    const QRect fit = fitted(frame, window.minimumSize() + extra, screen->availableGeometry());
    if (fit.size() != frame.size())
        window.resize(fit.size() - extra);
    if (fit.topLeft() != frame.topLeft())
        moveFrameTo(window, fit.topLeft());
}

bool isFramed(const QWidget &window)
{
    return window.windowHandle() && !window.windowHandle()->frameMargins().isNull();
}

// Until the window manager has framed a window, the position it is given is its inside's.
QPoint frameTopLeft(const QWidget &window)
{
    if (isFramed(window))
        return window.frameGeometry().topLeft();
    const QMargins margins = expectedFrame(window);
    return window.pos() - QPoint(margins.left(), margins.top());
}

void moveFrameTo(QWidget &window, const QPoint &topLeft)
{
    if (isFramed(window)) {
        window.move(topLeft);
        return;
    }
    const QMargins margins = expectedFrame(window);
    window.move(topLeft + QPoint(margins.left(), margins.top()));
}

void fitOnceFramed(QWidget &window)
{
    if (hasWindowManager() && window.isWindow())
        new FrameWatch(window);
}

} // namespace ScreenFit
