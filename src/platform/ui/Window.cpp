#include "platform/ui/Window.h"

#include "platform/ui/ButtonPresses.h"
#include "platform/ui/LayoutScale.h"
#include "platform/ui/MainWindowRole.h"
#include "platform/ui/MenuBar.h"
#include "platform/ui/MenuBarView.h"
#include "platform/ui/PushButton.h"
#include "platform/ui/ReadingOrder.h"
#include "platform/ui/ScreenFit.h"
#include "platform/text/Text.h"
#include "platform/ui/Toolbar.h"
#include "platform/ui/UI.h"

#include <QtGui/QKeyEvent>
#include <QtGui/QScreen>
#include <QtGui/QGuiApplication>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QToolBar>

#include <algorithm>

namespace platform {

Window::Window(QWidget *parent) : QDialog(parent), content_(new QWidget(this)), contentSize_(300, 200)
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

Window::~Window()
{
    // The controls go with the content area; silence and forget them first so none reports
    // back to a window that is half gone (hiding the dialog below still moves the focus).
    for (const QPointer<Control> &control : controls_)
        if (control)
            control->muteEvents();
    registry_.clear();
    controls_.clear();
}

// ---- frame ---------------------------------------------------------------------------------

namespace {
// Only a main window draws the menu bar, and never as a sheet.
bool drawsMenuBar(const Window &window) { return isMainWindow(&window) && !window.IsSheet(); }

// The window that was active last, for sheets shown without a window to belong to.
QPointer<Window> &lastActiveWindow()
{
    static QPointer<Window> window;
    return window;
}

// The window named for `window` to open on, when it is one of ours.
Window *namedOwner(const Window &window)
{
    auto *owner = qobject_cast<Window *>(const_cast<QWidget *>(ScreenFit::ownerOf(window)));
    return owner == &window ? nullptr : owner;
}

// The window a sheet shown on its own belongs to: the active window, else the one active
// last, else a shown window that is no sheet.
Window *ownerOfSheet(const Window *sheet)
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
} // namespace

void Window::setTitle(const QString &title)
{
    title_ = title;
    showTitle();
}

void Window::showTitle()
{
    // A sheet here is a window of its own: it carries its own title where it has one, and
    // the main window's only where it has none.
    if (IsSheet() && title_.isEmpty())
        setWindowTitle(mainWindow_ ? mainWindow_->windowTitle() : QString());
    else
        setWindowTitle(title_);
}

void Window::setFrame(Frame frame)
{
    frame_ = frame;
    if (menuView_)
        menuView_->setBarShown(drawsMenuBar(*this));
    showTitle();
    fitToContent();
}

void Window::attachSheetTo(Window *main)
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

int Window::chromeHeight() const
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
void Window::layoutChrome()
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

QRect Window::shownRect(const QRect &design) const
{
    if (scaleX_ == 1 && scaleY_ == 1)
        return design;
    // Edges scale, so that controls that meet in the design still meet.
    const int left = qRound(design.x() * scaleX_);
    const int top = qRound(design.y() * scaleY_);
    return QRect(left, top, qRound((design.x() + design.width()) * scaleX_) - left,
                 qRound((design.y() + design.height()) * scaleY_) - top);
}

QSize Window::shownSize(QSize design) const
{
    return QSize(int(std::min(design.width() * scaleX_, double(QWIDGETSIZE_MAX))),
                 int(std::min(design.height() * scaleY_, double(QWIDGETSIZE_MAX))));
}

void Window::scaleToFont()
{
    const bool main = isMainWindow(this);
    fontScale_ = main ? mainWindowScale() : LayoutScale::forControls(Controls(), contentSize_.width());
    magnification_ = main ? fontScale_.x : 1;
    fitToContent();
}

double Window::textScale() const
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
LayoutScale Window::mainWindowScale() const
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
LayoutScale Window::withinScreen(LayoutScale scale) const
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
void Window::fitToContent()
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

void Window::setContentSize(int width, int height)
{
    width = std::clamp(width, minContent_.width(), maxContent_.width());
    height = std::clamp(height, minContent_.height(), maxContent_.height());
    contentResized(QSize(width, height));
    fitToContent();
}

// Keeps every control at its locked distances and tells the window.
void Window::contentResized(QSize size)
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

void Window::setMinimumContentSize(int width, int height)
{
    minContent_ = QSize(width, height);
    layoutChrome();
}

void Window::setMaximumContentSize(int width, int height)
{
    maxContent_ = QSize(width, height);
    layoutChrome();
}

void Window::setBackColor(const QColor &color)
{
    setFixedSurface(content_, QPalette::Window, QPalette::WindowText, color);
}

void Window::setResizeable(bool resizeable)
{
    resizeable_ = resizeable;
    if (resizeable) {
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    }
    layoutChrome();
}

void Window::resizeEvent(QResizeEvent *event)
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

void Window::moveEvent(QMoveEvent *event)
{
    QDialog::moveEvent(event);
    if (opened_ && !closed_)
        Event_Moved();
}

// ---- control registry ------------------------------------------------------------------------

QString Window::registryKey(const QString &name, int index)
{
    return index < 0 ? name : name + QChar(0x1f) + QString::number(index);
}

void Window::AddControl(Control *control, const QString &name, int index)
{
    control->attach(name, index);
    if (auto *bar = qobject_cast<Toolbar *>(control)) {
        placeToolbar(bar);
    } else {
        const QRect bounds(control->Left(), control->Top(), control->Width(), control->Height());
        control->setParent(content_);
        control->setBounds(bounds.x(), bounds.y(), bounds.width(), bounds.height());
    }
    registry_[registryKey(name, index)] = control;
    controls_.push_back(control);
    control->updateShown();
}

void Window::placeToolbar(Toolbar *toolbar)
{
    toolbar_ = toolbar;
    toolbar->setParent(this);
    fitToContent();
}

Control *Window::FindControl(const QString &name, int index) const
{
    auto found = registry_.find(registryKey(name, index));
    return found == registry_.end() ? nullptr : found->second.data();
}

std::vector<Control *> Window::Controls() const
{
    std::vector<Control *> list;
    for (const auto &control : controls_)
        if (control)
            list.push_back(control);
    return list;
}

std::vector<int> Window::SetIndexes(const QString &name) const
{
    std::vector<int> indexes;
    for (Control *control : Controls())
        if (control->Index() >= 0 && control->Name() == name)
            indexes.push_back(control->Index());
    std::sort(indexes.begin(), indexes.end());
    return indexes;
}

void Window::removeControl(Control *control)
{
    auto found = registry_.find(registryKey(control->Name(), control->Index()));
    const bool registered = found != registry_.end() && found->second == control;
    if (registered)
        registry_.erase(found);
    std::erase_if(controls_, [control](const QPointer<Control> &c) { return c == control || !c; });
    if (registered && control->Index() >= 0)
        closeSetGap(control->Name(), control->Index());
    if (toolbar_ == control)
        toolbar_ = nullptr;
}

// Members of a set keep contiguous indexes: those above a closed member move down by one, in
// ascending order so that each takes the place just freed.
void Window::closeSetGap(const QString &name, int closedIndex)
{
    for (int index = closedIndex + 1;; ++index) {
        auto member = registry_.find(registryKey(name, index));
        if (member == registry_.end() || !member->second)
            break;
        Control *moved = member->second;
        registry_.erase(member);
        moved->attach(name, index - 1);
        registry_[registryKey(name, index - 1)] = moved;
    }
}

void Window::updateControlsShown()
{
    for (Control *control : Controls())
        if (!control->Container())
            control->updateShown();
}

void Window::applyTabOrder()
{
    std::vector<Control *> stops;
    for (Control *control : Controls()) {
        // A control built on a Qt widget takes the focus through that widget.
        const QWidget *taker = control->focusProxy() ? control->focusProxy() : control;
        if (taker->focusPolicy() & Qt::TabFocus)
            stops.push_back(control);
    }
    const std::vector<Control *> order = readingOrder(std::move(stops));
    for (size_t i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}

namespace {
bool usable(const PushButton *button) { return button->ShownInWindow() && button->Enabled(); }
} // namespace

PushButton *Window::DefaultButton() const
{
    PushButton *cancel = CancelButton();
    PushButton *only = nullptr;
    int others = 0;
    for (Control *control : Controls())
        if (auto *button = qobject_cast<PushButton *>(control); button && usable(button)) {
            if (button->Default())
                return button;
            if (button != cancel && !button->Cancel()) {
                only = button;
                ++others;
            }
        }
    return others == 1 && !isMainWindow(this) ? only : nullptr;
}

PushButton *Window::CancelButton() const
{
    PushButton *captioned = nullptr;
    for (Control *control : Controls())
        if (auto *button = qobject_cast<PushButton *>(control); button && usable(button)) {
            if (button->Cancel())
                return button;
            if (!captioned && button->Caption() == QLatin1String("Cancel"))
                captioned = button;
        }
    return isMainWindow(this) ? nullptr : captioned;
}

// ---- opening, showing, closing ---------------------------------------------------------------

void Window::Open()
{
    if (opened_)
        return;
    opened_ = true;
    applyTabOrder();
    for (Control *control : Controls())
        control->raiseOpen();
    const bool main = isMainWindow(this);
    if (main)
        scaleToFont();
    Event_Open();
    if (!main)
        scaleToFont();
}

void Window::Show()
{
    Open();
    if (closed_)
        return;
    if (IsSheet())
        attachSheetTo(qobject_cast<Window *>(parentWidget()));
    show();
    if (QGuiApplication::platformName() != QLatin1String("offscreen"))
        raise(); // the offscreen platform has no stacking to change
    activateWindow();
}

void Window::ShowModal()
{
    Open();
    if (closed_)
        return;
    setWindowModality(Qt::ApplicationModal);
    if (IsSheet())
        attachSheetTo(qobject_cast<Window *>(parentWidget()));
    ui().ShowModal(this);
}

void Window::ShowModalWithin(Window *parent)
{
    setParent(parent, Qt::Dialog);
    setWindowModality(Qt::WindowModal);
    attachSheetTo(parent);
    Open();
    if (closed_)
        return;
    ui().ShowModal(this);
}

void Window::ShowWithin(Window *parent)
{
    setParent(parent, Qt::Dialog);
    setWindowModality(Qt::WindowModal);
    attachSheetTo(parent);
    Show();
}

// A window opens on the window named for it (a sheet's main window), else on the one it was
// made within, else on the window in front as it opens (the one whose command opened it).
void Window::showEvent(QShowEvent *event)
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

bool Window::Close(bool appQuitting)
{
    if (closed_)
        return true;
    appQuitting_ = appQuitting;
    QPointer<Window> self(this);
    close();
    return !self || self->closed_;
}

void Window::closeEvent(QCloseEvent *event)
{
    if (closed_) {
        event->accept();
        return;
    }
    if (closing_) {
        event->ignore();
        return;
    }
    closing_ = true;
    const bool keepOpen = Event_CancelClose(appQuitting_);
    closing_ = false;
    appQuitting_ = false;
    if (keepOpen) {
        event->ignore();
        return;
    }
    closed_ = true;
    Event_Close();
    Q_EMIT closed();
    event->accept();
    QDialog::done(QDialog::Rejected);
}

// Escape and the close box come here through QDialog; both are a close request.
void Window::reject()
{
    if (!closed_)
        close();
}

bool Window::CloseAllWindows()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        auto *window = qobject_cast<Window *>(widget);
        if (window && !window->IsClosed() && window->isVisible() && !window->Close(true))
            return false;
    }
    return true;
}

Window *Window::FrontWindow()
{
    const auto shown = [](const Window *window) { return window && window->isVisible() && !window->IsClosed(); };
    if (shown(lastActiveWindow()))
        return lastActiveWindow();
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (auto *window = qobject_cast<Window *>(widget); shown(window))
            return window;
    return nullptr;
}

void Window::BringForward()
{
    if (isMinimized())
        showNormal();
    raise();
    activateWindow();
    if (QWidget *modal = QApplication::activeModalWidget(); modal && modal != this) {
        modal->raise();
        modal->activateWindow();
    }
}

// ---- menus -----------------------------------------------------------------------------------

void Window::setMenuBar(MenuBar *bar)
{
    if (bar == menuBar_)
        return;
    delete menuView_;
    menuView_ = nullptr;
    menuBar_ = bar;
    if (bar) {
        menuView_ = new MenuBarView(bar, this);
        menuView_->setBarShown(drawsMenuBar(*this));
    }
    fitToContent();
}

QMenuBar *Window::qtMenuBar() const { return menuView_ ? menuView_->qtMenuBar() : nullptr; }

MenuItem &Window::MenuItemNamed(const QString &name) const
{
    if (!menuBar_)
        throw NilObjectException();
    MenuItem *item = menuBar_->FindItem(name);
    if (!item)
        throw NilObjectException();
    return *item;
}

void Window::AddMenuHandler(const QString &itemName, std::function<bool()> handler)
{
    menuHandlers_[itemName] = std::move(handler);
}

bool Window::HandleMenuItem(const QString &itemName)
{
    auto found = menuHandlers_.find(itemName);
    if (found == menuHandlers_.end() || !found->second)
        return false;
    return found->second();
}

bool Window::HasMenuHandler(const QString &itemName) const { return menuHandlers_.count(itemName) > 0; }

void Window::UpdateMenuItems()
{
    if (menuBar_ && opened_ && !closed_)
        menuBar_->UpdateEnabledStates(this);
}

// ---- events ------------------------------------------------------------------------------------

void Window::raiseActivation(bool active)
{
    if (active && !IsSheet())
        lastActiveWindow() = this;
    if (!opened_ || closed_)
        return;
    if (active) {
        Event_Activate();
        UpdateMenuItems();
    } else {
        Event_Deactivate();
    }
    for (Control *control : Controls()) {
        const auto &event = active ? control->Activate : control->Deactivate;
        if (event)
            event(*control);
    }
}

void Window::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::ActivationChange)
        raiseActivation(isActiveWindow());
    QDialog::changeEvent(event);
}

// A Linux keyboard's Delete key acts as the delete key the handlers know (Backspace, 8), and
// Ctrl+Return as Enter (3), which most laptops lack: a handler that tells Enter from Return
// runs on either.
QString Window::keyText(const QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return && event->modifiers().testFlag(Qt::ControlModifier))
        return QString(QChar(3));
    static const std::pair<int, int> special[] = {
        {Qt::Key_Return, 13}, {Qt::Key_Enter, 3},  {Qt::Key_Tab, 9},   {Qt::Key_Backtab, 9}, {Qt::Key_Backspace, 8},
        {Qt::Key_Escape, 27}, {Qt::Key_Delete, 8}, {Qt::Key_Left, 28}, {Qt::Key_Right, 29},  {Qt::Key_Up, 30},
        {Qt::Key_Down, 31},   {Qt::Key_Home, 1},   {Qt::Key_End, 4},   {Qt::Key_PageUp, 11}, {Qt::Key_PageDown, 12},
    };
    for (const auto &[key, code] : special)
        if (event->key() == key)
            return QString(QChar(code));
    return event->text();
}

void Window::keyPressEvent(QKeyEvent *event)
{
    const uint64_t pressesBefore = buttonPresses();
    // A handler that pressed a button for the key has answered it, whatever it returns.
    if (Event_KeyDown(keyText(event)) || buttonPresses() != pressesBefore) {
        event->accept();
        return;
    }
    PushButton *button = nullptr;
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        button = DefaultButton();
    else if (event->key() == Qt::Key_Escape)
        button = CancelButton();
    if (button) {
        button->Push();
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier && !isMainWindow(this)) {
        event->accept();
        Close(); // as the close box does
        return;
    }
    // NOLINTNEXTLINE(bugprone-parent-virtual-call): not QDialog's, a main window does not close on Escape
    QWidget::keyPressEvent(event);
}

bool Window::event(QEvent *event)
{
    // A menu shortcut acts on the enabled states of this moment.
    if (event->type() == QEvent::ShortcutOverride) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
            UpdateMenuItems();
    }
    return QDialog::event(event);
}

QPoint Window::designPoint(QPointF shown) const
{
    return QPoint(qRound(shown.x() / scaleX_), qRound(shown.y() / scaleY_));
}

bool Window::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == content_ && opened_) {
        if (event->type() == QEvent::MouseButtonPress) {
            auto *mouse = static_cast<QMouseEvent *>(event);
            const QPoint p = designPoint(mouse->position());
            if (Event_MouseDown(p.x(), p.y()))
                return true;
        } else if (event->type() == QEvent::MouseButtonRelease) {
            auto *mouse = static_cast<QMouseEvent *>(event);
            const QPoint p = designPoint(mouse->position());
            Event_MouseUp(p.x(), p.y());
        }
    }
    return QDialog::eventFilter(watched, event);
}

void Window::ClearFocus()
{
    if (QWidget *focused = QApplication::focusWidget(); focused && isAncestorOf(focused))
        focused->clearFocus();
}

} // namespace platform
