#include "InputDriver.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QTimer>
#include <QtGui/QKeySequence>
#include <QtGui/QWindow>
#include <QtNetwork/QLocalSocket>
#include <QtTest/qtestkeyboard.h>
#include <QtTest/qtestmouse.h>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QMessageBox>

#include <cstdio>
#include <iterator>
#include <utility>

namespace {

QString plain(QString text) { return text.remove(QLatin1Char('&')); }

// Where a click at the middle of `area` of `widget` lands: the top-level window and the point in it.
struct Spot {
    QWindow *window = nullptr;
    QPoint at;
};

Spot spotOf(QWidget *widget, const QRect &area)
{
    QWidget *top = widget->window();
    return {top->windowHandle(), widget->mapTo(top, area.center())};
}

Spot menuItem(const QString &text)
{
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    if (!menu)
        return {};
    for (QAction *action : menu->actions())
        if (action->isVisible() && plain(action->text()) == text)
            return spotOf(menu, menu->actionGeometry(action));
    return {};
}

Spot inWindow(QWidget *window, const QString &target)
{
    const auto shown = [](QWidget *widget) { return widget->isVisible(); };
    for (QWidget *widget : window->findChildren<QWidget *>(target))
        if (shown(widget))
            return spotOf(widget, widget->rect());
    for (QAbstractButton *button : window->findChildren<QAbstractButton *>())
        if (shown(button) && plain(button->text()) == target)
            return spotOf(button, button->rect());
    for (QMenuBar *bar : window->findChildren<QMenuBar *>())
        for (QAction *action : bar->actions())
            if (shown(bar) && plain(action->text()) == target)
                return spotOf(bar, bar->actionGeometry(action));
    return {};
}

// A window's name in the reports: windows of one title (two server windows) stay apart.
QString idOf(const QWidget *widget) { return QLatin1Char('#') + QString::number(quintptr(widget), 16); }

QWidget *shownWindow(const QString &idOrTitle)
{
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (widget->isVisible() && (idOf(widget) == idOrTitle || widget->windowTitle() == idOrTitle))
            return widget;
    return nullptr;
}

// A key's text as a keyboard gives it: printable characters and the few control keys with one.
QString keyText(int key, Qt::KeyboardModifiers modifiers)
{
    if (modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return {};
    if (key >= Qt::Key_Space && key <= Qt::Key_AsciiTilde) {
        const QChar c(key);
        return QString(modifiers & Qt::ShiftModifier ? c : c.toLower());
    }
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return QStringLiteral("\r");
    case Qt::Key_Tab: return QStringLiteral("\t");
    case Qt::Key_Escape: return QString(QChar(0x1b));
    case Qt::Key_Backspace: return QStringLiteral("\b");
    default: return {};
    }
}

// The modifier keys in the order they go down.
constexpr std::pair<Qt::KeyboardModifier, Qt::Key> modifierKeys[] = {{Qt::ShiftModifier, Qt::Key_Shift},
                                                                     {Qt::ControlModifier, Qt::Key_Control},
                                                                     {Qt::AltModifier, Qt::Key_Alt},
                                                                     {Qt::MetaModifier, Qt::Key_Meta}};

} // namespace

InputDriver::InputDriver(const QString &socketName)
{
    socket_ = new QLocalSocket(this);
    connect(socket_, &QLocalSocket::readyRead, this, &InputDriver::readCommands);
    socket_->connectToServer(socketName);
    if (!socket_->waitForConnected(10000))
        std::fprintf(stderr, "input driver: no test at \"%s\"\n", qPrintable(socketName));
}

void InputDriver::readCommands()
{
    while (socket_->canReadLine()) {
        const QString line = QString::fromUtf8(socket_->readLine()).chopped(1);
        const qsizetype blank = line.indexOf(QLatin1Char(' '));
        const QString command = blank < 0 ? line : line.left(blank);
        const QString argument = blank < 0 ? QString() : line.mid(blank + 1);
        socket_->write(handle(command, argument) + '\n');
        socket_->flush();
    }
}

QByteArray InputDriver::handle(const QString &command, const QString &argument)
{
    if (command == QLatin1String("key"))
        return key(argument);
    if (command == QLatin1String("type"))
        return type(argument);
    if (command == QLatin1String("click"))
        return click(argument);
    if (command == QLatin1String("activate"))
        return activate(argument);
    if (command == QLatin1String("cover"))
        return cover();
    if (command == QLatin1String("windows"))
        return windows();
    return "error: unknown command " + command.toUtf8();
}

void InputDriver::queueKey(int key, Qt::KeyboardModifiers modifiers, const QString &text)
{
    Qt::KeyboardModifiers down;
    for (const auto &[modifier, modifierKey] : modifierKeys)
        if (modifiers & modifier) {
            queue({QEvent::KeyPress, modifierKey, down, {}, {}, {}});
            down |= modifier;
        }
    queue({QEvent::KeyPress, key, modifiers, text, {}, {}});
    queue({QEvent::KeyRelease, key, modifiers, text, {}, {}});
    for (auto it = std::rbegin(modifierKeys); it != std::rend(modifierKeys); ++it)
        if (modifiers & it->first) {
            queue({QEvent::KeyRelease, it->second, down, {}, {}, {}});
            down &= ~it->first;
        }
}

void InputDriver::queue(const Input &input)
{
    inputs_.push_back(input);
    if (inputs_.size() == 1)
        QTimer::singleShot(0, this, &InputDriver::deliverNext);
}

// The next delivery is due before this one goes out: should this one run a nested event loop,
// the next goes out from there.
void InputDriver::deliverNext()
{
    if (inputs_.empty())
        return;
    const Input input = inputs_.front();
    inputs_.pop_front();
    if (!inputs_.empty())
        QTimer::singleShot(0, this, &InputDriver::deliverNext);
    deliver(input);
}

void InputDriver::deliver(const Input &input)
{
    if (input.type == QEvent::KeyPress || input.type == QEvent::KeyRelease) {
        if (QWindow *window = QGuiApplication::focusWindow())
            qt_handleKeyEvent(window, input.type, input.key, input.modifiers, input.text);
        return;
    }
    if (!input.window)
        return;
    // Presses lie further apart than a double click's interval: every click is a click of its own.
    mouseTime_ += input.type == QEvent::MouseButtonPress ? 1000 : 20;
    const bool down = input.type == QEvent::MouseButtonPress;
    const Qt::MouseButton button = input.type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    qt_handleMouseEvent(input.window, input.at, input.window->mapToGlobal(input.at),
                        down ? Qt::MouseButtons(Qt::LeftButton) : Qt::MouseButtons(), button, input.type, {},
                        mouseTime_);
}

QByteArray InputDriver::key(const QString &sequence)
{
    const QKeySequence keys = QKeySequence::fromString(sequence, QKeySequence::PortableText);
    if (keys.count() != 1 || keys[0].key() == Qt::Key_unknown)
        return "error: not one key: " + sequence.toUtf8();
    if (!QGuiApplication::focusWindow())
        return "error: no window has the focus";
    const QKeyCombination combination = keys[0];
    queueKey(combination.key(), combination.keyboardModifiers(),
             keyText(combination.key(), combination.keyboardModifiers()));
    return "ok";
}

QByteArray InputDriver::type(const QString &text)
{
    if (!QGuiApplication::focusWindow())
        return "error: no window has the focus";
    for (const QChar c : text)
        if (c.unicode() < 0x20 || c.unicode() > 0x7e)
            return "error: only printable ASCII is typed";
    // Qt's codes of the printable keys are their characters, letters upper case.
    for (const QChar c : text)
        queueKey(c.toUpper().unicode(), c.isUpper() ? Qt::ShiftModifier : Qt::NoModifier, QString(c));
    return "ok";
}

QByteArray InputDriver::click(const QString &target)
{
    Spot spot = menuItem(target);
    if (!spot.window)
        if (QWidget *active = QApplication::activeWindow())
            spot = inWindow(active, target);
    if (!spot.window)
        return "error: nothing named " + target.toUtf8() + " in the active window";
    for (QEvent::Type type : {QEvent::MouseMove, QEvent::MouseButtonPress, QEvent::MouseButtonRelease})
        queue({type, 0, {}, {}, spot.window, spot.at});
    return "ok";
}

QByteArray InputDriver::activate(const QString &window)
{
    QWidget *shown = shownWindow(window);
    if (!shown || !shown->windowHandle())
        return "error: no window " + window.toUtf8();
    shown->windowHandle()->requestActivate();
    return "ok";
}

QByteArray InputDriver::cover()
{
    if (!cover_) {
        cover_ = new QWidget;
        cover_->setWindowTitle(QStringLiteral("Another program"));
        // It stands for another program's window: it keeps no quit from happening.
        cover_->setAttribute(Qt::WA_QuitOnClose, false);
        cover_->resize(400, 300);
    }
    cover_->show();
    cover_->windowHandle()->requestActivate();
    return "ok";
}

QByteArray InputDriver::windows()
{
    QJsonArray shown;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (!widget->isVisible())
            continue;
        QJsonObject window{{"id", idOf(widget)},
                           {"class", widget->metaObject()->className()},
                           {"name", widget->objectName()},
                           {"title", widget->windowTitle()},
                           {"active", widget->isActiveWindow()},
                           {"native", QString::number(widget->internalWinId())}};
        if (QWidget *parent = widget->parentWidget())
            window.insert("parent", idOf(parent->window()));
        if (auto *menu = qobject_cast<QMenu *>(widget); menu && menu->activeAction())
            window.insert("current", plain(menu->activeAction()->text()));
        if (auto *box = qobject_cast<QMessageBox *>(widget))
            window.insert("text", box->text());
        shown.append(window);
    }
    return QJsonDocument(QJsonObject{{"windows", shown}}).toJson(QJsonDocument::Compact);
}
