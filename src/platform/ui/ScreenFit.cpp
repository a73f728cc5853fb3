#include "platform/ui/ScreenFit.h"

#include "platform/ui/PlacementWatch.h"

#include <QtCore/QEvent>
#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>
#include <QtGui/QWindow>
#include <QtWidgets/QWidget>

#include <algorithm>
#include <functional>
#include <optional>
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

// The frame the window system tells for `window` now, where it is a frame: a window the window
// manager has not yet taken in reads naught on its left and top (and on its right and bottom
// whatever its size still differs by between the program and the server).
QMargins toldFrame(const QWidget &window)
{
    const QMargins told = window.windowHandle() ? window.windowHandle()->frameMargins() : QMargins();
    return told.left() > 0 || told.top() > 0 ? told : QMargins();
}

bool watchesFrames(const QWidget &window)
{
    return hasWindowManager() && window.isWindow() && !(window.windowFlags() & Qt::FramelessWindowHint);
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

// The owner named for a window, kept as a child of it. A sheet also tells the window manager
// whose it is (WM_TRANSIENT_FOR), so that it is kept above its owner and on its workspace: X
// windows carry that only for a dialog's type and only as they map, so a sheet is made a dialog
// and names its owner's native window each time it shows.
class NamedOwner : public QObject {
public:
    NamedOwner(QWidget &window, const QWidget *owner, Role role) : QObject(&window), owner(owner), role(role)
    {
        setObjectName(name());
        window.installEventFilter(this);
        makeDialog(window);
    }
    static QString name() { return QStringLiteral("qs_named_owner"); }

    void makeDialog(QWidget &window) const
    {
        if (role == Role::Sheet && window.windowType() == Qt::Window && !window.isVisible())
            window.setWindowFlags((window.windowFlags() & ~Qt::WindowType_Mask) | Qt::Dialog);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && watched == parent())
            tellOwner(*static_cast<QWidget *>(watched));
        return QObject::eventFilter(watched, event);
    }

    QPointer<const QWidget> owner;
    Role role;

private:
    // The Show event comes before the native window maps, which is when X reads the owner.
    // Without a window manager (offscreen) there is nobody to tell.
    void tellOwner(QWidget &window) const
    {
        QWindow *native = window.windowHandle();
        const QWidget *ownerWindow = owner ? owner->window() : nullptr;
        if (!native || role != Role::Sheet || !ownerWindow || ownerWindow == &window || !hasWindowManager())
            return;
        if (QWindow *ownerNative = ownerWindow->windowHandle(); ownerNative && native->transientParent() != ownerNative)
            native->setTransientParent(ownerNative);
    }
};

NamedOwner *namedOwnerOf(const QWidget &window)
{
    return dynamic_cast<NamedOwner *>(window.findChild<QObject *>(NamedOwner::name(), Qt::FindDirectChildrenOnly));
}

QSize extraOf(const QMargins &margins) { return {margins.left() + margins.right(), margins.top() + margins.bottom()}; }

// Places `window` as `placed` says; returns where its frame's top left corner is meant to stand.
QPoint placeNow(QWidget &window, const QPointer<const QWidget> &owner, Role role)
{
    const QWidget *ownerShown = owner && owner->isVisible() && owner != &window ? owner->window() : nullptr;
    QScreen *screen = ownerShown && ownerShown->screen() ? ownerShown->screen() : window.screen();
    if (!screen || !window.isWindow())
        return frameTopLeft(window);
    const QSize extra = extraOf(expectedFrame(window));
    const QRect ownerFrame = ownerShown ? frameOf(*ownerShown) : QRect();
    const QRect spot = placed(role, window.size() + extra, window.minimumSize() + extra,
                              ownerShown ? &ownerFrame : nullptr, ownerShown ? ownerShown->geometry().top() : 0,
                              screen->availableGeometry());
    if (spot.size() != window.size() + extra)
        window.resize(spot.size() - extra);
    moveFrameTo(window, spot.topLeft());
    return spot.topLeft();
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
    const QMargins own = toldFrame(window);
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

bool isFramed(const QWidget &window) { return !toldFrame(window).isNull(); }

QRect frameOf(const QWidget &window) { return window.geometry().marginsAdded(expectedFrame(window)); }

QPoint frameTopLeft(const QWidget &window) { return frameOf(window).topLeft(); }

// The inside is placed (setGeometry): QWidget::move takes a frame position, counted with the
// frame the widget heard of at its last move or resize event, which may be none where the window
// system has told one since (the window would stand a title bar too high).
void moveFrameTo(QWidget &window, const QPoint &topLeft)
{
    const QMargins margins = expectedFrame(window);
    placeInside(window, topLeft + QPoint(margins.left(), margins.top()));
}

// A resize of a shown window sends the native window's place along, which is where the window
// system last reported it: a stale report (the answer to an earlier move) sends the window back
// there. The native window is then told the widget's place again.
void placeInside(QWidget &window, const QPoint &inside)
{
    if (window.geometry().topLeft() != inside)
        window.setGeometry(QRect(inside, window.size()));
    else if (QWindow *native = window.windowHandle(); native && window.isVisible() && native->position() != inside)
        native->setPosition(inside);
}

// A main window stands where it placed itself (its inside, as a place restored from the last
// session is), fitted on the screen.
void fitOnceFramed(QWidget &window)
{
    if (watchesFrames(window))
        PlacementWatch::start(
            window,
            [&window, inside = std::optional<QPoint>()]() mutable {
                if (inside)
                    placeInside(window, *inside);
                else
                    inside = window.geometry().topLeft();
                fitOnScreen(window);
                return frameTopLeft(window);
            },
            false);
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
        named->makeDialog(window);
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
    if (watchesFrames(window))
        PlacementWatch::start(
            window, [&window, ownerLink, role] { return placeNow(window, ownerLink, role); }, true);
    else
        placeNow(window, ownerLink, role);
}

} // namespace ScreenFit
