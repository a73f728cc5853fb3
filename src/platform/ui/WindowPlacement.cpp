#include "platform/ui/WindowPlacement.h"

#include "platform/ui/LayoutScale.h"
#include "platform/ui/MainWindowRole.h"
#include "platform/ui/MenuBarView.h"
#include "platform/ui/ScreenFit.h"
#include "platform/ui/Toolbar.h"
#include "platform/ui/Window.h"

#include <QtGui/QResizeEvent>
#include <QtGui/QScreen>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QToolBar>

#include <QtCore/QTimer>

#include <algorithm>

namespace platform {

WindowPlacement::WindowPlacement(QWidget *parent) : WindowControls(parent), contentSize_(300, 200)
{
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                   Qt::WindowCloseButtonHint);
    setSizeGripEnabled(false);
    // Help tags show under a resting mouse whether or not the window is the active one: the
    // window a user hovers is often not the one that has the keyboard.
    setAttribute(Qt::WA_AlwaysShowToolTips);
    content_->setObjectName(QStringLiteral("content"));
    content_->setAutoFillBackground(true);
    content_->installEventFilter(this);
    fitToContent();
}

bool WindowPlacement::drawsMenuBar(const WindowPlacement &window) { return isMainWindow(&window) && !window.IsSheet(); }

QPointer<Window> &WindowPlacement::lastActiveWindow()
{
    static QPointer<Window> window;
    return window;
}

namespace {
// The window named for `window` to open on, when it is one of ours.
Window *namedOwner(const WindowPlacement &window)
{
    auto *owner = qobject_cast<Window *>(const_cast<QWidget *>(ScreenFit::ownerOf(window)));
    return owner == &window ? nullptr : owner;
}
} // namespace

// A dialog closing leaves its own window in front: a message asked afterwards (the outcome of
// the work the dialog started, told after a progress sheet has closed) opens there, whether the
// window manager has yet made that window active again or not, and not on whichever window
// happens to be listed first.
void WindowPlacement::handFrontToOwner()
{
    if (lastActiveWindow().data() != this)
        return;
    Window *owner = namedOwner(*this);
    if (!owner && parentWidget())
        owner = qobject_cast<Window *>(parentWidget()->window());
    lastActiveWindow() = owner;
}

Window *WindowPlacement::ownerOfSheet(const WindowPlacement *sheet)
{
    const auto fits = [sheet](Window *window) { return window && window != sheet && !window->IsSheet(); };
    if (auto *active = qobject_cast<Window *>(QApplication::activeWindow()); fits(active))
        return active;
    if (fits(lastActiveWindow()))
        return lastActiveWindow();
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (auto *window = qobject_cast<Window *>(widget); fits(window) && window->isVisible())
            return window;
    return nullptr;
}

void WindowPlacement::setTitle(const QString &title)
{
    title_ = title;
    showTitle();
}

void WindowPlacement::showTitle()
{
    // A sheet here is a window of its own: it carries its own title where it has one, and
    // the main window's only where it has none.
    if (IsSheet() && title_.isEmpty())
        setWindowTitle(mainWindow_ ? mainWindow_->windowTitle() : QString());
    else
        setWindowTitle(title_);
}

void WindowPlacement::setFrame(Frame frame)
{
    frame_ = frame;
    if (menuView_)
        menuView_->setBarShown(drawsMenuBar(*this));
    showTitle();
    fitToContent();
}

void WindowPlacement::attachSheetTo(Window *main)
{
    if (!main || main == this)
        main = namedOwner(*this) ? namedOwner(*this) : ownerOfSheet(this);
    if (frame_ != Frame::Sheet)
        setFrame(Frame::Sheet);
    disconnect(mainTitleLink_);
    mainWindow_ = main;
    ScreenFit::setOwner(*this, main, ScreenFit::Role::Sheet);
    if (main)
        mainTitleLink_ = connect(main, &QWidget::windowTitleChanged, this, [this] { showTitle(); });
    showTitle();
}

int WindowPlacement::chromeHeight() const
{
    int height = 0;
    if (QMenuBar *bar = qtMenuBar(); bar && drawsMenuBar(*this))
        height += bar->sizeHint().height();
    if (toolbar_ && toolbar_->Visible())
        height += toolbar_->qtToolBar()->sizeHint().height();
    return height;
}

// Menu bar on top, then the toolbar, then the content area; the window's minimum and maximum
// are the content's plus the chrome.
void WindowPlacement::layoutChrome()
{
    int y = 0;
    if (QMenuBar *bar = qtMenuBar(); bar && drawsMenuBar(*this)) {
        const int h = bar->sizeHint().height();
        bar->setGeometry(0, 0, width(), h);
        y += h;
    }
    if (toolbar_ && toolbar_->Visible()) {
        const int h = toolbar_->qtToolBar()->sizeHint().height();
        toolbar_->setGeometry(0, y, width(), h);
        y += h;
    }
    const QSize content = shownSize(contentSize_);
    content_->setGeometry(0, y, content.width(), content.height());
    const int chrome = y;
    if (resizeable_) {
        const QSize least = shownSize(minContent_);
        const QSize most = shownSize(maxContent_);
        setMinimumSize(least.width(), least.height() + chrome);
        setMaximumSize(std::min(most.width(), QWIDGETSIZE_MAX), std::min(most.height() + chrome, QWIDGETSIZE_MAX));
    } else {
        setFixedSize(content.width(), content.height() + chrome);
    }
}

QRect WindowPlacement::shownRect(const QRect &design) const
{
    if (scaleX_ == 1 && scaleY_ == 1)
        return design;
    // Edges scale, so that controls that meet in the design still meet.
    const int left = qRound(design.x() * scaleX_);
    const int top = qRound(design.y() * scaleY_);
    return QRect(left, top, qRound((design.x() + design.width()) * scaleX_) - left,
                 qRound((design.y() + design.height()) * scaleY_) - top);
}

QSize WindowPlacement::shownSize(QSize design) const
{
    return QSize(int(std::min(design.width() * scaleX_, double(QWIDGETSIZE_MAX))),
                 int(std::min(design.height() * scaleY_, double(QWIDGETSIZE_MAX))));
}

void WindowPlacement::scaleToFont()
{
    const bool main = isMainWindow(this);
    fontScale_ = main ? mainWindowScale() : LayoutScale::forControls(Controls(), contentSize_.width());
    magnification_ = main ? fontScale_.x : 1;
    fitToContent();
}

double WindowPlacement::textScale() const
{
    const double desktop = LayoutScale::ofText();
    if (isMainWindow(this))
        return std::min(desktop, magnification_);
    // Text grows no further than the window's layout could: a window its screen holds back
    // shows its text as much smaller, whole within controls that did not grow as far.
    const double held = std::min({1.0, scaleX_ / fontScale_.x, scaleY_ / fontScale_.y});
    return std::max(1.0, desktop * held);
}

// As far as its minimum size, frame and all, still fits its screen's free area less two steps of
// the main windows' cascade (26 pixels each, down and right): a main window shrinks to the
// screen as it places itself, never below that minimum, and a second and a third one still
// step aside from the first instead of covering it.
LayoutScale WindowPlacement::mainWindowScale() const
{
    constexpr int cascadeRoom = 2 * 26;
    double alike = LayoutScale::ofFontAlike();
    if (const QScreen *shownOn = screen(); shownOn && minContent_.width() > 0 && minContent_.height() > 0) {
        const QRect room = shownOn->availableGeometry()
                               .marginsRemoved(ScreenFit::expectedFrame(*this))
                               .adjusted(0, 0, -cascadeRoom, -cascadeRoom);
        alike = std::min(alike, std::max(1.0, std::min(double(room.width()) / minContent_.width(),
                                                       double(room.height() - chromeHeight()) / minContent_.height())));
    }
    return {alike, alike};
}

// Growing never takes another window beyond its screen's free area, frame and all, whatever
// size its content takes later: its layout grows only as far as there is room (a label still
// takes the room its text needs).
LayoutScale WindowPlacement::withinScreen(LayoutScale scale) const
{
    const QScreen *shownOn = screen();
    if (!shownOn || isMainWindow(this) || contentSize_.width() <= 0 || contentSize_.height() <= 0)
        return scale;
    const QRect room = shownOn->availableGeometry().marginsRemoved(ScreenFit::expectedFrame(*this));
    // A minimum larger than the content it opens with is the size the window cannot go below.
    const QSize least = resizeable_ ? contentSize_.expandedTo(minContent_) : contentSize_;
    scale.x = std::min(scale.x, std::max(1.0, double(room.width()) / least.width()));
    scale.y = std::min(scale.y, std::max(1.0, double(room.height() - chromeHeight()) / least.height()));
    // Held back in one direction, the layout is held back as much in the other, so that the
    // text, held back with it (textScale), keeps the proportions of its controls.
    const double held = std::min(scale.x / fontScale_.x, scale.y / fontScale_.y);
    scale.x = std::max(1.0, fontScale_.x * held);
    scale.y = std::max(1.0, fontScale_.y * held);
    return scale;
}

// Resizes the window to hold the content size plus the chrome; the resize event this causes
// is known as the window's own and changes no content size.
void WindowPlacement::fitToContent()
{
    const LayoutScale scale = withinScreen(fontScale_);
    const bool rescaled = scale.x != scaleX_ || scale.y != scaleY_;
    scaleX_ = scale.x;
    scaleY_ = scale.y;
    const QSize content = shownSize(contentSize_);
    requested_ = QSize(content.width(), content.height() + chromeHeight());
    if (!resizeable_)
        setFixedSize(requested_);
    resize(requested_);
    layoutChrome();
    // After the resize: a control may take room up to the window's new edge.
    if (rescaled)
        for (Control *control : Controls())
            control->placeAgain();
}

void WindowPlacement::setContentSize(int width, int height)
{
    width = std::clamp(width, minContent_.width(), maxContent_.width());
    height = std::clamp(height, minContent_.height(), maxContent_.height());
    contentResized(QSize(width, height));
    fitToContent();
}

// Keeps every control at its locked distances and tells the window.
void WindowPlacement::contentResized(QSize size)
{
    if (size == contentSize_ || size.width() < 0 || size.height() < 0)
        return;
    const QSize old = contentSize_;
    contentSize_ = size;
    for (Control *control : Controls())
        control->applyLockDelta(size.width() - old.width(), size.height() - old.height());
    layoutChrome();
    if (opened_ && !closed_) {
        Event_Resizing();
        Event_Resized();
    }
}

void WindowPlacement::setMinimumContentSize(int width, int height)
{
    minContent_ = QSize(width, height);
    layoutChrome();
}

void WindowPlacement::setMaximumContentSize(int width, int height)
{
    maxContent_ = QSize(width, height);
    layoutChrome();
}

void WindowPlacement::setBackColor(const QColor &color)
{
    setFixedSurface(content_, QPalette::Window, QPalette::WindowText, color);
}

void WindowPlacement::setResizeable(bool resizeable)
{
    resizeable_ = resizeable;
    if (resizeable) {
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    }
    layoutChrome();
}

void WindowPlacement::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    if (event->size() == requested_) {
        // Our own resize: the chrome may have found its height since (menu bars do once
        // polished); keep the content size code asked for.
        if (requested_.height() != shownSize(contentSize_).height() + chromeHeight())
            QTimer::singleShot(0, this, [this] { fitToContent(); });
        layoutChrome();
        return;
    }
    contentResized(
        QSize(qRound(event->size().width() / scaleX_), qRound((event->size().height() - chromeHeight()) / scaleY_)));
}

void WindowPlacement::moveEvent(QMoveEvent *event)
{
    QDialog::moveEvent(event);
    if (opened_ && !closed_)
        Event_Moved();
}

void WindowPlacement::placeToolbar(Toolbar *toolbar)
{
    toolbar_ = toolbar;
    toolbar->setParent(this);
    fitToContent();
}

// A window opens on the window named for it (a sheet's main window), else on the one it was
// made within, else on the window in front as it opens (the one whose command opened it).
void WindowPlacement::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (isMainWindow(this)) {
        ScreenFit::fitOnceFramed(*this);
        return;
    }
    const QWidget *named = ScreenFit::ownerOf(*this);
    const QWidget *owner = named ? named : parentWidget() ? parentWidget()->window() : FrontWindow();
    const ScreenFit::Role role = named       ? ScreenFit::roleOf(*this)
                                 : IsSheet() ? ScreenFit::Role::Sheet
                                             : ScreenFit::Role::Window;
    ScreenFit::place(*this, owner == this ? nullptr : owner, role);
}

Window *WindowPlacement::FrontWindow()
{
    const auto shown = [](const Window *window) { return window && window->isVisible() && !window->IsClosed(); };
    if (shown(lastActiveWindow()))
        return lastActiveWindow();
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (auto *window = qobject_cast<Window *>(widget); shown(window))
            return window;
    return nullptr;
}

QPoint WindowPlacement::designPoint(QPointF shown) const
{
    return QPoint(qRound(shown.x() / scaleX_), qRound(shown.y() / scaleY_));
}

QMenuBar *WindowPlacement::qtMenuBar() const { return menuView_ ? menuView_->qtMenuBar() : nullptr; }

} // namespace platform
