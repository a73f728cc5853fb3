#pragma once
// The input device a test drives the built program with: it takes one command a line from the
// test's local socket and delivers it as a device would, through Qt's window system interface
// to the window that has the focus (keys) or to the window under the point (mouse), and it tells
// the test what a user sees: the windows shown, their titles, which is active, the item open in
// a menu, what a message box says.
//
// Commands, each answered with one line ("ok", "error: ..." or the report):
//   key Ctrl+Q           a key press and release (portable key sequence text) in the focus window
//   type some text       the characters typed one by one into the focus window
//   click NAME           a left click at the middle of the item named NAME: in the open menu the
//                        item with that text, else in the active window the control of that object
//                        name, the button or the menu bar title with that text
//   clickat NAME X Y     a left click at the point X, Y of the control of that object name in
//                        the active window
//   activate WINDOW      the window of that id (as in the report) or title made active, as a
//                        click on its frame does
//   cover                a window of another program shown in front and active
//   windows              the report: {"windows": [{"id", "class", "name", "title", "active",
//                        "parent" (its window's id), "current", "native" (the window system's
//                        id), "text" (a message box's)}]} of every window shown
//   grab WINDOW PATH     a picture of the window of that id or title saved as PATH (PNG)
//   look WINDOW          what a user reads in that window: {"texts": [{"class", "name", "text",
//                        "rect" (in the window), "need" (the text's width and height in its
//                        font, a control's margins counted), "kind" ("button", "label",
//                        "heading", "field", "lines"), "lines" (the lines a multi-line field
//                        shows)}]} of every control shown with a text, heading or field
//   focus                the widget with the keyboard focus: {"window" (its window's id), "name"
//                        (of the control that holds it), "class", "rect" (in its window)}, or {}
// An input command is answered before it is delivered, so a window it opens (and the nested event
// loop it runs) or a quit it starts never holds the answer back. The inputs go out one device event
// at a time, in order, each from the event loop: an event whose handling runs a nested loop (a
// menu item that opens a modal window) lets the next ones reach the window it opened.
#include <QtCore/QEvent>
#include <QtCore/QObject>
#include <QtCore/QPoint>
#include <QtCore/QPointer>

#include <deque>

class QLocalSocket;
class QWidget;
class QWindow;

class InputDriver : public QObject {
    Q_OBJECT
public:
    explicit InputDriver(const QString &socketName);

private:
    void readCommands();
    QByteArray handle(const QString &command, const QString &argument);
    QByteArray key(const QString &sequence);
    QByteArray type(const QString &text);
    QByteArray click(const QString &target);
    QByteArray clickAt(const QString &argument);
    QByteArray activate(const QString &window);
    QByteArray cover();
    static QByteArray grab(const QString &argument);
    static QByteArray look(const QString &window);
    static QByteArray windows();
    static QByteArray focus();

    // One device event: a key to the window that has the focus when it goes out, or a mouse
    // event at a point of a window.
    struct Input {
        QEvent::Type type = QEvent::None;
        int key = 0;
        Qt::KeyboardModifiers modifiers;
        QString text;
        QPointer<QWindow> window;
        QPoint at;
    };
    void queueKey(int key, Qt::KeyboardModifiers modifiers, const QString &text);
    void queue(const Input &input);
    void deliverNext();
    void deliver(const Input &input);

    QLocalSocket *socket_ = nullptr;
    QPointer<QWidget> cover_;
    std::deque<Input> inputs_;
    int mouseTime_ = 0;
};
