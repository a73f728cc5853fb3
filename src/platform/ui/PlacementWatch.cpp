#include "platform/ui/PlacementWatch.h"

#include "platform/ui/ScreenFit.h"

#include <QtCore/QEvent>
#include <QtGui/QMoveEvent>
#include <QtGui/QScreen>
#include <QtGui/QWindow>
#include <QtWidgets/QWidget>

#include <algorithm>
#include <utility>

namespace ScreenFit {

namespace {
// How often a shown window looks for its frame: often at first, then seldom, for as long as it
// has not stood in its place: a window manager under load may frame a window seconds late.
constexpr int kFrameLookMs = 25;
constexpr int kSlowLookMs = 250;
constexpr int kQuickLooks = 120;
// A window manager that keeps a window from its place (or a user who takes it away at once)
// is given in to after so many corrections, instead of being fought.
constexpr int kMostCorrections = 8;
// The places a window stood at while it was being placed, remembered to tell a late report of
// one of them from a user's move.
constexpr std::size_t kMostKnown = 16;
} // namespace

void PlacementWatch::start(QWidget &window, std::function<QPoint()> place, bool followsSizes)
{
    // Found by name: these helpers have no meta-object of their own for findChild to tell apart.
    for (QObject *old : window.findChildren<QObject *>(name(), Qt::FindDirectChildrenOnly))
        delete dynamic_cast<PlacementWatch *>(old);
    new PlacementWatch(window, std::move(place), followsSizes);
}

PlacementWatch::PlacementWatch(QWidget &window, std::function<QPoint()> place, bool followsSizes)
    : QObject(&window), window_(&window), place_(std::move(place)), followsSizes_(followsSizes)
{
    setObjectName(name());
    window.installEventFilter(this);
    // The window system's reports (moves, sizes, exposures) reach the native window first; the
    // widget hears of a move only when it changes the widget's own idea of its place.
    if (QWindow *native = window.windowHandle())
        native->installEventFilter(this);
    looks_.setInterval(kFrameLookMs);
    connect(&looks_, &QTimer::timeout, this, &PlacementWatch::check);
    looks_.start();
    placeAgain();
}

bool PlacementWatch::eventFilter(QObject *watched, QEvent *event)
{
    const bool native = watched != window_.data();
    switch (event->type()) {
    case QEvent::Move:
        if (native) {
            reported_ = static_cast<QMoveEvent *>(event)->pos();
            QTimer::singleShot(0, this, &PlacementWatch::check);
        }
        break;
    case QEvent::Resize:
        // The program's own change of the window's size.
        if (!native && followsSizes_ && !event->spontaneous() && !placing_)
            QTimer::singleShot(0, this, &PlacementWatch::placeAgain);
        else if (native)
            QTimer::singleShot(0, this, &PlacementWatch::check);
        break;
    case QEvent::Expose:
        // Mapped with no move since the one made as it showed: the window system has answered
        // that one (it came before the window was mapped), also where it moved nothing and so
        // reported nothing.
        if (native && placings_ == 1 && !reported_ && window_)
            reported_ = window_->geometry().topLeft();
        QTimer::singleShot(0, this, &PlacementWatch::check);
        break;
    case QEvent::Hide:
        if (!native)
            finish();
        break;
    case QEvent::WindowStateChange:
        if (!native)
            QTimer::singleShot(0, this, &PlacementWatch::check);
        break;
    default: break;
    }
    return QObject::eventFilter(watched, event);
}

void PlacementWatch::placeAgain()
{
    if (finished_ || !window_ || !window_->isVisible())
        return;
    if (takenOverByWindowManager()) {
        finish();
        return;
    }
    placing_ = true;
    counted_ = expectedFrame(*window_);
    const QRect before = window_->geometry();
    remember(before.topLeft());
    if (const QWindow *native = window_->windowHandle())
        remember(native->position());
    target_ = place_();
    placing_ = false;
    ++placings_;
    placedSize_ = window_->size();
    remember(window_->geometry().topLeft());
    if (window_->geometry() != before)
        stood_ = false;
}

void PlacementWatch::remember(QPoint inside)
{
    if (std::find(known_.begin(), known_.end(), inside) == known_.end() && known_.size() < kMostKnown)
        known_.push_back(inside);
}

void PlacementWatch::check()
{
    if (finished_ || !window_ || !window_->isVisible())
        return;
    if (++looked_ == kQuickLooks)
        looks_.setInterval(kSlowLookMs);
    if (takenOverByWindowManager()) {
        finish();
        return;
    }
    // A placed window reported at another size than it was placed at (the window system's late
    // answer to an earlier size) is placed for the size it has now.
    if (followsSizes_ && window_->size() != placedSize_) {
        correct();
        return;
    }
    // Until the window manager tells the frame, the placement stands as counted with the frame
    // expected; told another, it is made again with it.
    if (!isFramed(*window_))
        return;
    if (expectedFrame(*window_) != counted_) {
        correct();
        return;
    }
    // The window system has not yet answered the last move.
    if (reported_ != window_->geometry().topLeft())
        return;
    const bool there = frameTopLeft(*window_) == target_;
    if (stood_) {
        if (there)
            return;
        // Reported back where it stood before: the window system answering a move of the
        // program's late (a resize sends the place the window system last reported, which
        // may be stale). Anywhere else: moved by the user, and it stays.
        if (std::find(known_.begin(), known_.end(), *reported_) != known_.end())
            correct();
        else
            finish();
        return;
    }
    if (there) {
        stood_ = true;
        looks_.stop();
        if (!followsSizes_)
            finish();
        return;
    }
    correct();
}

// Maximized (or made full-screen) by the window manager, a rule of its own or the user: a move
// would take the state away and leave the window at the screen's size off its place. A window
// whose size the window manager set (a tiling layout) stands where it put it, as long as that is
// within the screen's free area. Sizes a placement follows are the program's own, not given up.
bool PlacementWatch::takenOverByWindowManager() const
{
    if (window_->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))
        return true;
    if (followsSizes_ || placings_ == 0 || window_->size() == placedSize_)
        return false;
    const QScreen *screen = window_->screen();
    return screen && screen->availableGeometry().contains(frameOf(*window_));
}

void PlacementWatch::correct()
{
    if (++corrections_ <= kMostCorrections)
        placeAgain();
    else
        finish();
}

void PlacementWatch::finish()
{
    finished_ = true;
    looks_.stop();
    deleteLater();
}

} // namespace ScreenFit
