#include "platform/ui/ScreenFit.h"

#include <QtCore/QEvent>
#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>
#include <QtGui/QWindow>
#include <QtWidgets/QWidget>

#include <algorithm>
#include <functional>
#include <utility>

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

// How often a shown window looks for its frame: often at first, then seldom, for as long as it
// is shown: a window manager under load may frame a window seconds late.
constexpr int kFrameLookMs = 25;
constexpr int kSlowLookMs = 250;
constexpr int kQuickLooks = 120;

// Watches a shown window: once its frame is known it runs `settle` (fits or places it again),
// however late the frame comes. A placed window (`followsSizes`) is settled again whenever the
// program changes its size (a message box sizes itself as it shows, a sheet grows with its
// text), until the user moves it away from where it was put or it hides.
class FrameWatch : public QObject {
public:
    FrameWatch(QWidget &window, std::function<void()> settle, bool followsSizes)
        : QObject(&window), window_(&window), settle_(std::move(settle)), followsSizes_(followsSizes)
    {
        setObjectName(name());
        window.installEventFilter(this);
        looks_.setInterval(kFrameLookMs);
        connect(&looks_, &QTimer::timeout, this, &FrameWatch::look);
        looks_.start();
        placedAt_ = frameTopLeft(window);
    }

    static QString name() { return QStringLiteral("qs_frame_watch"); }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::Resize:
            if (followsSizes_ && !event->spontaneous() && !settling_)
                QTimer::singleShot(0, this, &FrameWatch::settleAgain);
            break;
        case QEvent::Move:
            // The user (through the window manager) moved it elsewhere: it stays there.
            if (event->spontaneous() && framed_ && !settling_ && window_ &&
                (frameTopLeft(*window_) - placedAt_).manhattanLength() > 2)
                deleteLater();
            break;
        case QEvent::Hide: deleteLater(); break;
        default: break;
        }
        if (!framed_ && (event->type() == QEvent::Move || event->type() == QEvent::Expose))
            QTimer::singleShot(0, this, &FrameWatch::look);
        return QObject::eventFilter(watched, event);
    }

private:
    void settleAgain()
    {
        if (!window_ || !window_->isVisible())
            return;
        settling_ = true;
        settle_();
        placedAt_ = frameTopLeft(*window_);
        settling_ = false;
    }

    void look()
    {
        if (framed_)
            return;
        if (++looked_ == kQuickLooks)
            looks_.setInterval(kSlowLookMs);
        if (!window_ || !window_->isVisible() || !isFramed(*window_))
            return;
        looks_.stop();
        framed_ = true;
        settleAgain();
        if (!followsSizes_)
            deleteLater();
    }

    QPointer<QWidget> window_;
    std::function<void()> settle_;
    bool followsSizes_;
    QTimer looks_;
    int looked_ = 0;
    bool framed_ = false;
    bool settling_ = false;
    QPoint placedAt_;
};

// The watch of `window`, replacing one still watching.
void watch(QWidget &window, std::function<void()> settle, bool followsSizes)
{
    // Found by name: these helpers have no meta-object of their own for findChild to tell apart.
    for (QObject *old : window.findChildren<QObject *>(FrameWatch::name(), Qt::FindDirectChildrenOnly))
        delete dynamic_cast<FrameWatch *>(old);
    new FrameWatch(window, std::move(settle), followsSizes);
}

// Places a window of Qt's own as it shows, each time it shows.
class ShowPlacement : public QObject {
public:
    ShowPlacement(QWidget &window, const QWidget *owner, Role role) : QObject(&window), owner_(owner), role_(role)
    {
        window.installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && watched->isWidgetType())
            place(*static_cast<QWidget *>(watched), owner_, role_);
        return QObject::eventFilter(watched, event);
    }

private:
    QPointer<const QWidget> owner_;
    Role role_;
};

// The owner named for a window, kept as a child of it.
class NamedOwner : public QObject {
public:
    NamedOwner(QWidget &window, const QWidget *owner, Role role) : QObject(&window), owner(owner), role(role)
    {
        setObjectName(name());
    }
    static QString name() { return QStringLiteral("qs_named_owner"); }
    QPointer<const QWidget> owner;
    Role role;
};

NamedOwner *namedOwnerOf(const QWidget &window)
{
    return dynamic_cast<NamedOwner *>(window.findChild<QObject *>(NamedOwner::name(), Qt::FindDirectChildrenOnly));
}

QMargins marginsOf(const QWidget &window) { return expectedFrame(window); }

QSize extraOf(const QMargins &margins) { return {margins.left() + margins.right(), margins.top() + margins.bottom()}; }

// The owner's frame and where its title bar ends, as the screen has them now.
QRect ownerFrameOf(const QWidget &owner)
{
    const QMargins margins = marginsOf(owner);
    return isFramed(owner) ? owner.frameGeometry() : owner.geometry().marginsAdded(margins);
}

void placeNow(QWidget &window, const QPointer<const QWidget> &owner, Role role)
{
    const QWidget *ownerShown = owner && owner->isVisible() && owner != &window ? owner->window() : nullptr;
    QScreen *screen = ownerShown && ownerShown->screen() ? ownerShown->screen() : window.screen();
    if (!screen || !window.isWindow())
        return;
    const QSize extra = extraOf(marginsOf(window));
    const QRect ownerFrame = ownerShown ? ownerFrameOf(*ownerShown) : QRect();
    const QRect spot = placed(role, window.size() + extra, window.minimumSize() + extra,
                              ownerShown ? &ownerFrame : nullptr, ownerShown ? ownerShown->geometry().top() : 0,
                              screen->availableGeometry());
    if (spot.size() != window.size() + extra)
        window.resize(spot.size() - extra);
    if (spot.topLeft() != frameTopLeft(window) || isFramed(window))
        moveFrameTo(window, spot.topLeft());
}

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
    // Framed: the window system is told the frame's place, also when the program believes the
    // window there already (the window manager may have moved it since without a word).
    if (isFramed(window)) {
        if (window.frameGeometry().topLeft() == topLeft)
            window.windowHandle()->setFramePosition(topLeft);
        else
            window.move(topLeft);
        return;
    }
    const QMargins margins = expectedFrame(window);
    window.move(topLeft + QPoint(margins.left(), margins.top()));
}

void fitOnceFramed(QWidget &window)
{
    if (hasWindowManager() && window.isWindow())
        watch(
            window, [&window] { fitOnScreen(window); }, false);
}

QRect placed(Role role, const QSize &frame, const QSize &minimum, const QRect *ownerFrame, int ownerInsideTop,
             const QRect &area)
{
    const QRect around = ownerFrame ? *ownerFrame : area;
    QPoint topLeft(around.x() + (around.width() - frame.width()) / 2,
                   around.y() + (around.height() - frame.height()) / 2);
    if (ownerFrame && role == Role::Sheet)
        topLeft.setY(ownerInsideTop);
    return fitted(QRect(topLeft, frame), minimum, area);
}

void setOwner(QWidget &window, const QWidget *owner, Role role)
{
    if (NamedOwner *named = namedOwnerOf(window)) {
        named->owner = owner;
        named->role = role;
        return;
    }
    new NamedOwner(window, owner, role);
}

const QWidget *ownerOf(const QWidget &window)
{
    const NamedOwner *named = namedOwnerOf(window);
    return named ? named->owner.data() : nullptr;
}

Role roleOf(const QWidget &window)
{
    const NamedOwner *named = namedOwnerOf(window);
    return named ? named->role : Role::Window;
}

void placeWhenShown(QWidget &window, const QWidget *owner, Role role) { new ShowPlacement(window, owner, role); }

void place(QWidget &window, const QWidget *owner, Role role)
{
    const QPointer<const QWidget> ownerLink(owner);
    placeNow(window, ownerLink, role);
    if (hasWindowManager() && window.isWindow())
        watch(
            window, [&window, ownerLink, role] { placeNow(window, ownerLink, role); }, true);
}

} // namespace ScreenFit
