#include "platform/ui/Window.h"

#include "platform/ui/ButtonPresses.h"
#include "platform/ui/HeldInput.h"
#include "platform/ui/MainWindowRole.h"
#include "platform/ui/MenuBar.h"
#include "platform/ui/MenuBarView.h"
#include "platform/ui/PushButton.h"
#include "platform/ui/UI.h"

#include <QtGui/QKeyEvent>
#include <QtGui/QGuiApplication>
#include <QtWidgets/QApplication>

namespace platform {

// Input a door of the window may claim is watched from before its first event.
Window::Window(QWidget *parent) : WindowPlacement(parent) { HeldInput::watch(); }

Window::~Window() = default;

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
    handFrontToOwner();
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
    // Ctrl+C gives the text "\x03" and Ctrl+A "\x01", the codes that stand for Enter and Home
    // here: a key's text counts only when it is something to type.
    const QString text = event->text();
    for (const QChar c : text)
        if (c.category() == QChar::Other_Control)
            return {};
    return text;
}

// Ctrl+C, Ctrl+V, Ctrl+A, ... are commands (the menus' or the control's own), never typed
// text. AltGr reaches Qt as Ctrl+Alt on some desktops, so a chord that types a character is
// typing.
bool Window::isCommandChord(const QKeyEvent *event)
{
    // Ctrl+Return, Ctrl+Tab and Ctrl+arrows keep the code of their key.
    return (event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier)) && keyText(event).isEmpty();
}

void Window::keyPressEvent(QKeyEvent *event)
{
    const uint64_t pressesBefore = buttonPresses();
    // A handler that pressed a button for the key has answered it, whatever it returns.
    if (isCommandChord(event)) {
        // NOLINTNEXTLINE(bugprone-parent-virtual-call): as below
        QWidget::keyPressEvent(event);
        return;
    }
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

} // namespace platform
