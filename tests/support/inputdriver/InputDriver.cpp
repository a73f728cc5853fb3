/*
 * Lets a test in another process work this program's windows through a local socket: a command
 * comes as one line and is answered with one line. Key and click commands put inputs in a queue
 * and answer "ok" before those inputs are delivered. The queue then empties one input per timer
 * shot, through the entry points Qt's own test library uses, so events arrive as from the
 * platform. Commands that report on windows, texts or focus read the live widgets at once and may
 * therefore answer ahead of inputs still queued.
 */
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
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOptionButton>
#include <QtWidgets/QTextEdit>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QMessageBox>

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <utility>

namespace {

// Drops the mnemonic marks so that "&Open" is found as "Open". A doubled mark goes as well: "A &&
// B" becomes "A  B", with two blanks.
QString plain(QString text) { return text.remove(QLatin1Char('&')); }

// Where a click at the middle of `area` of `widget` lands: the top-level window and the point in it.
struct Spot {
    // Null when nothing was found; the callers test this and not the point.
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
    // This is the popup opened last, so with a submenu open its items are searched and not those
    // of the menu below it.
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    if (!menu)
        return {};
    for (QAction *action : menu->actions())
        if (action->isVisible() && plain(action->text()) == text)
            return spotOf(menu, menu->actionGeometry(action));
    return {};
}

// Object names win over button captions, and those over menu bar titles. Hidden widgets are passed
// over, so a control on a page not shown does not hide a visible one of the same name.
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

// Of several shown windows with the same title the first found is taken; the id tells them apart.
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
    // Shortcut combinations carry no text, so Ctrl+A cannot be taken for a typed "a".
    if (modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return {};
    // Qt's letter codes are the upper-case characters: Key_A gives "a" alone and "A" with Shift.
    // Characters without case come out the same either way.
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
    // A failed connection is only printed; the program runs on without receiving commands.
    if (!socket_->waitForConnected(10000))
        std::fprintf(stderr, "input driver: no test at \"%s\"\n", qPrintable(socketName));
}

void InputDriver::readCommands()
{
    // One signal may bring several lines or part of one. An incomplete line stays in the socket's
    // buffer until its rest arrives.
    while (socket_->canReadLine()) {
        const QString line = QString::fromUtf8(socket_->readLine()).chopped(1);
        // Splits at the first blank alone, so "click Save As" gives the command "click" and the
        // argument "Save As".
        const qsizetype blank = line.indexOf(QLatin1Char(' '));
        const QString command = blank < 0 ? line : line.left(blank);
        const QString argument = blank < 0 ? QString() : line.mid(blank + 1);
        // The newline marks the end of the answer for the reader, so no answer may contain one
        // itself.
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
    if (command == QLatin1String("clickat"))
        return clickAt(argument);
    if (command == QLatin1String("activate"))
        return activate(argument);
    if (command == QLatin1String("cover"))
        return cover();
    if (command == QLatin1String("windows"))
        return windows();
    if (command == QLatin1String("grab"))
        return grab(argument);
    if (command == QLatin1String("look"))
        return look(argument);
    if (command == QLatin1String("focus"))
        return focus();
    return "error: unknown command " + command.toUtf8();
}

void InputDriver::queueKey(int key, Qt::KeyboardModifiers modifiers, const QString &text)
{
    // Modifier events carry the state from before they happen. For Ctrl+Shift+S: Shift goes down
    // with none, Control down with Shift, S down and up with both, Control up with both, Shift up
    // with Shift.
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
    // Just the input that ends an empty queue starts the deliveries; for later ones deliverNext
    // sets the next shot itself. Starting one here each time would leave surplus shots behind.
    if (inputs_.size() == 1)
        QTimer::singleShot(0, this, &InputDriver::deliverNext);
}

// The next delivery is due before this one goes out: should this one run a nested event loop,
// the next goes out from there.
void InputDriver::deliverNext()
{
    if (inputs_.empty())
        return;
    // Copied before the pop destroys it; delivering may also run a nested loop that changes the
    // queue.
    const Input input = inputs_.front();
    inputs_.pop_front();
    if (!inputs_.empty())
        QTimer::singleShot(0, this, &InputDriver::deliverNext);
    deliver(input);
}

void InputDriver::deliver(const Input &input)
{
    if (input.type == QEvent::KeyPress || input.type == QEvent::KeyRelease) {
        // The focus window is looked up at delivery, not when the key was queued. If one key opens
        // a dialog that takes the focus, the next key goes to that dialog. With no focus window
        // the key is dropped.
        if (QWindow *window = QGuiApplication::focusWindow())
            qt_handleKeyEvent(window, input.type, input.key, input.modifiers, input.text);
        return;
    }
    if (!input.window)
        return;
    // Presses lie further apart than a double click's interval: every click is a click of its own.
    mouseTime_ += input.type == QEvent::MouseButtonPress ? 1000 : 20;
    // The buttons held and the button that changed are separate values: a press has left for both,
    // a release has none held but left changed, and a move has neither.
    const bool down = input.type == QEvent::MouseButtonPress;
    const Qt::MouseButton button = input.type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    qt_handleMouseEvent(input.window, input.at, input.window->mapToGlobal(input.at),
                        down ? Qt::MouseButtons(Qt::LeftButton) : Qt::MouseButtons(), button, input.type, {},
                        mouseTime_);
}

QByteArray InputDriver::key(const QString &sequence)
{
    const QKeySequence keys = QKeySequence::fromString(sequence, QKeySequence::PortableText);
    // A sequence such as "Ctrl+K, Ctrl+C" counts two keys and is refused, as is a name Qt does not
    // know.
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
    // The whole text is checked before anything is queued, so a refused text types nothing at all.
    // "aB" then makes six inputs: two for a, and four for B with its Shift press and release.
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
    // An open popup is searched first, as it lies over the active window and takes the mouse while
    // it is up.
    Spot spot = menuItem(target);
    if (!spot.window)
        if (QWidget *active = QApplication::activeWindow())
            spot = inWindow(active, target);
    if (!spot.window)
        return "error: nothing named " + target.toUtf8() + " in the active window";
    // The move comes first so that the pointer is already over the target when the button goes
    // down, as with a real mouse.
    for (QEvent::Type type : {QEvent::MouseMove, QEvent::MouseButtonPress, QEvent::MouseButtonRelease})
        queue({type, 0, {}, {}, spot.window, spot.at});
    return "ok";
}

QByteArray InputDriver::clickAt(const QString &argument)
{
    const QStringList parts = argument.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QWidget *active = QApplication::activeWindow();
    // Exactly three parts are required, so a name containing a blank cannot be given here.
    if (parts.size() != 3 || !active)
        return "error: clickat NAME X Y in the active window";
    for (QWidget *widget : active->findChildren<QWidget *>(parts[0]))
        if (widget->isVisible()) {
            // X and Y count from the widget's own top left corner. The centre of a 1 by 1 area is
            // its corner, so 5 7 clicks exactly at (5, 7).
            const Spot spot = spotOf(widget, QRect(QPoint(parts[1].toInt(), parts[2].toInt()), QSize(1, 1)));
            for (QEvent::Type type : {QEvent::MouseMove, QEvent::MouseButtonPress, QEvent::MouseButtonRelease})
                queue({type, 0, {}, {}, spot.window, spot.at});
            return "ok";
        }
    return "error: nothing named " + parts[0].toUtf8() + " in the active window";
}

QByteArray InputDriver::activate(const QString &window)
{
    QWidget *shown = shownWindow(window);
    if (!shown || !shown->windowHandle())
        return "error: no window " + window.toUtf8();
    // This is a request to the window system, which may grant it later; "ok" does not say that the
    // window is active yet.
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
    // Showing creates the native window, so windowHandle() below would still be null for a new
    // cover without it.
    cover_->show();
    cover_->windowHandle()->requestActivate();
    return "ok";
}

QByteArray InputDriver::grab(const QString &argument)
{
    const qsizetype blank = argument.indexOf(QLatin1Char(' '));
    // The window ends at the first blank and the rest is the path, which may hold blanks. A title
    // with blanks cannot be given here, so such a window needs its id. Without a blank the index
    // is -1 and left() returns the whole argument, which the error then names.
    QWidget *shown = shownWindow(argument.left(blank));
    if (!shown || blank < 0)
        return "error: no window " + argument.left(blank).toUtf8();
    return shown->grab().save(argument.mid(blank + 1), "PNG") ? "ok" : "error: not saved";
}

namespace {

// The name of the control that holds the widget (the nearest one named, the widget itself first).
QString nameOf(const QWidget *widget)
{
    // Names beginning with "qt_" belong to Qt's inner parts, such as a scroll area's viewport, so
    // the search climbs on to the control around them. It stops below the window, whose own name
    // is not given; with nothing named the result is empty.
    for (const QWidget *w = widget; w && !w->isWindow(); w = w->parentWidget())
        if (!w->objectName().isEmpty() && !w->objectName().startsWith(QLatin1String("qt_")))
            return w->objectName();
    return {};
}

QJsonArray rectOf(const QRect &r) { return {r.x(), r.y(), r.width(), r.height()}; }

// "rect" is a place in window coordinates and "need" the room the text takes, so a reader can
// compare the two. A width of 0 in "need" marks kinds whose text width is not measured.
QJsonObject text(const char *kind, const QWidget *widget, const QString &shown, const QRect &inWindow, QSize need)
{
    return {{"kind", kind},
            {"class", widget->metaObject()->className()},
            {"name", nameOf(widget)},
            {"text", shown},
            {"rect", rectOf(inWindow)},
            {"need", QJsonArray{need.width(), need.height()}}};
}

QRect inWindowOf(const QWidget *widget, const QRect &area)
{
    // Only the corner is translated; the size is the same in both coordinate systems.
    return QRect(widget->mapTo(widget->window(), area.topLeft()), area.size());
}

// Whether the widget and every one of its parents is shown, and it has room on the screen.
bool seen(const QWidget *widget) { return widget->isVisible() && widget->width() > 0 && widget->height() > 0; }

} // namespace

QByteArray InputDriver::look(const QString &windowName)
{
    QWidget *window = shownWindow(windowName);
    if (!window)
        return "error: no window " + windowName.toUtf8();
    QJsonArray texts;
    // Child dialogs are found here too, and the check on window() leaves them out. The kinds below
    // are tried in order: headers must come before item views, because a QHeaderView is itself a
    // QAbstractItemView. A button or label without text is not reported.
    for (QWidget *widget : window->findChildren<QWidget *>()) {
        // What lies outside the window (a form's templates kept above its top) nobody sees.
        if (!seen(widget) || widget->window() != window ||
            !window->rect().intersects(inWindowOf(widget, widget->rect())))
            continue;
        const QFontMetrics metrics(widget->font());
        if (auto *button = qobject_cast<QAbstractButton *>(widget); button && !button->text().isEmpty()) {
            // The caption's line within the button's frame, as the style lays it out.
            const QSize caption = metrics.size(Qt::TextShowMnemonic, button->text());
            QSize need = caption;
            if (qobject_cast<QPushButton *>(button)) {
                QStyleOptionButton option;
                option.initFrom(button);
                option.text = button->text();
                // The style adds its frame and margins around the caption, which gives the width a
                // push button needs.
                need = button->style()->sizeFromContents(QStyle::CT_PushButton, &option, caption, button);
            } else if (qobject_cast<QCheckBox *>(button) || qobject_cast<QRadioButton *>(button)) {
                // The mark and its gap stand beside the caption: a caption 80 wide with a mark of
                // 13 and a gap of 6 needs 99.
                need.rwidth() += button->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, button) +
                                 button->style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, button);
            }
            // The width includes what the style adds, but the height is the caption's alone.
            texts.append(text("button", button, plain(button->text()), inWindowOf(button, button->rect()),
                              QSize(need.width(), caption.height())));
        } else if (auto *label = qobject_cast<QLabel *>(widget); label && !label->text().isEmpty()) {
            const int flags = int(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0);
            // The text is laid out from the label's contents area but not clipped to it, so a text
            // too long gives a rectangle reaching past the label.
            QRect drawn = metrics.boundingRect(label->contentsRect(), flags, label->text());
            // One line's ink lies between its ascent and descent, not across its whole line box.
            if (!label->wordWrap() && !label->text().contains(QLatin1Char('\n'))) {
                const QRect ink = metrics.tightBoundingRect(label->text());
                // The ink's top is measured from the baseline and is normally negative: with the
                // line at 10, an ascent of 12 and ink at -9, the new top is 13. Setting the top
                // keeps the bottom edge, so the height has to be set afterwards.
                drawn.setTop(drawn.top() + metrics.ascent() + ink.top());
                drawn.setHeight(ink.height());
            }
            texts.append(text("label", label, label->text(), inWindowOf(label, drawn), drawn.size()));
        } else if (auto *header = qobject_cast<QHeaderView *>(widget)) {
            const QFontMetrics headingMetrics(header->font());
            for (int section = 0; section < header->count(); ++section) {
                const QString heading = header->model()->headerData(section, header->orientation()).toString();
                if (heading.isEmpty() || header->isSectionHidden(section))
                    continue;
                // The position allows for scrolling and counts from the header's viewport, which
                // is why the viewport does the translation below.
                const QRect place(header->sectionViewportPosition(section), 0, header->sectionSize(section),
                                  header->height());
                // The style's margins at either end of a section's text.
                const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
                texts.append(
                    text("heading", header, heading, inWindowOf(header->viewport(), place),
                         QSize(headingMetrics.horizontalAdvance(heading) + 2 * margin, headingMetrics.height())));
            }
        } else if (auto *edit = qobject_cast<QTextEdit *>(widget)) {
            const QFontMetrics editMetrics(edit->document()->defaultFont());
            // At most the first 40 characters are reported, enough to recognise the field.
            QJsonObject field = text("field", edit, edit->toPlainText().left(40), inWindowOf(edit, edit->rect()),
                                     QSize(0, editMetrics.lineSpacing()));
            // Whole lines that fit: a viewport 50 high with lines of 17 gives 2. The lower bound
            // of 1 keeps the division from meeting zero.
            field.insert("lines", edit->viewport()->height() / std::max(1, editMetrics.lineSpacing()));
            // Judged by the scroll bar policy, not by the text: a field whose vertical bar is
            // always off is reported as not multiline.
            field.insert("multiline", edit->verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff);
            texts.append(field);
        } else if (qobject_cast<QLineEdit *>(widget) || qobject_cast<QComboBox *>(widget) ||
                   qobject_cast<QAbstractItemView *>(widget)) {
            // The content of these is left out; the height needed is one line of the widget's
            // font.
            texts.append(
                text("field", widget, QString(), inWindowOf(widget, widget->rect()), QSize(0, metrics.height())));
        }
    }
    // The compact form has no line breaks, and those inside texts are escaped, so the answer stays
    // on one line.
    return QJsonDocument(QJsonObject{{"texts", texts}}).toJson(QJsonDocument::Compact);
}

// The widget with the keyboard focus: the control it belongs to, its class, and where it stands
// in its window.
QByteArray InputDriver::focus()
{
    const QWidget *widget = QApplication::focusWidget();
    // No widget has the focus, for example while another program is active; the answer is then an
    // empty object.
    if (!widget)
        return "{}";
    const QJsonObject shown{{"window", idOf(widget->window())},
                            {"name", nameOf(widget)},
                            {"class", widget->metaObject()->className()},
                            {"rect", rectOf(inWindowOf(widget, widget->rect()))}};
    return QJsonDocument(shown).toJson(QJsonDocument::Compact);
}

QByteArray InputDriver::windows()
{
    QJsonArray shown;
    // Menus and other popups are top-level widgets too, so they are listed beside the ordinary
    // windows.
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (!widget->isVisible())
            continue;
        // internalWinId() reads the native id without creating a native window, as winId() could;
        // a widget that has none reports 0.
        QJsonObject window{{"id", idOf(widget)},
                           {"class", widget->metaObject()->className()},
                           {"name", widget->objectName()},
                           {"title", widget->windowTitle()},
                           {"active", widget->isActiveWindow()},
                           {"native", QString::number(widget->internalWinId())}};
        // The parent may be a control inside a window; its window's id is given, so that it can
        // match another entry's "id".
        if (QWidget *parent = widget->parentWidget())
            window.insert("parent", idOf(parent->window()));
        // The highlighted item, by which a test can follow arrow keys through a menu.
        if (auto *menu = qobject_cast<QMenu *>(widget); menu && menu->activeAction())
            window.insert("current", plain(menu->activeAction()->text()));
        if (auto *box = qobject_cast<QMessageBox *>(widget))
            window.insert("text", box->text());
        shown.append(window);
    }
    return QJsonDocument(QJsonObject{{"windows", shown}}).toJson(QJsonDocument::Compact);
}
