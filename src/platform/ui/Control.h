#pragma once
// The common base of every control a window holds: its name and index in the window's
// registry, its place (Left/Top/Width/Height, measured from the top left corner of the
// window's content area, also for a control that lies on a page or inside another control),
// its locks, its own Enabled and Visible flags, the page it lies on and the help tag.
//
// A control is a QWidget placed directly in the window's content area. Controls of pages and
// controls inside other controls are not Qt children of those: they are siblings, and the
// window shows a control only while its own Visible flag is set, the control it lies in is
// shown and, for a control on a page, that page is the panel's current page.
//
// EVENTS. A control exposes each event it raises as a std::function member named after the
// event (`Action`, `Change`, `MouseDown`, `Paint`, `CellClick`, ...). The first argument is
// always the control that raised the event; the event's own arguments follow; an event with a
// Boolean answer returns bool. An unset member means "no handler" (a Boolean event then
// answers false). Every window binds its handlers in CreateControls in ONE form:
//
//     auto &b = NewControl<platform::PushButton>(QStringLiteral("PushButton6"));
//     ... property values ...
//     b.Action = platform::Bind(this, &TABLEBROWSER::PushButton6_Action);
//
// with the handlers declared as members of the window, named control_event:
//
//     void PushButton6_Action(platform::PushButton &sender);
//     bool PopupMenu1_MouseDown(platform::PopupMenu &sender, int x, int y);
//     void EditField1_TextChange(platform::TextField &sender);   // a set: sender.Index()
//
// The handler's first parameter may name a subclass of the event's control class (a set's
// own class, a custom canvas): Bind converts the sender and raises IllegalCastException when
// it is of another class. The handlers of a control set serve all of its members and tell
// them apart by Index().
#include "platform/system/RuntimeExceptions.h"

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

#include <functional>
#include <vector>

namespace platform {

class Window;

class Control : public QWidget {
    Q_OBJECT
public:
    explicit Control(QWidget *parent = nullptr);
    ~Control() override;

    // Registry identity: the name the window knows the control by, and its index within a
    // control set (-1 for a single control).
    QString Name() const { return name_; }
    int Index() const { return index_; }

    // Place in window content coordinates. The values are kept as set, also when they are
    // outside the window or negative sizes (the widget itself is clamped to zero size).
    // Moving a control by code moves the controls that lie inside it along with it.
    int Left() const { return bounds_.x(); }
    int Top() const { return bounds_.y(); }
    int Width() const { return bounds_.width(); }
    int Height() const { return bounds_.height(); }
    void setLeft(int left) { setBounds(left, Top(), Width(), Height()); }
    void setTop(int top) { setBounds(Left(), top, Width(), Height()); }
    void setWidth(int width) { setBounds(Left(), Top(), width, Height()); }
    void setHeight(int height) { setBounds(Left(), Top(), Width(), height); }
    void setBounds(int left, int top, int width, int height);

    // Edges of the window the control keeps its distance to when the window is resized
    // (L and R stretch the width, R alone moves it with the right edge; the same for T/B).
    bool LockLeft = false;
    bool LockTop = false;
    bool LockRight = false;
    bool LockBottom = false;
    void setLocks(bool left, bool top, bool right, bool bottom);

    // The control's own visibility flag; whether it is on screen also depends on its page
    // and the control it lies in (see above). show()/hide() set the same flag.
    bool Visible() const { return visible_; }
    void setVisible(bool visible) override;
    bool Enabled() const { return isEnabled(); }

    // The control it lies in: a page panel (with the page, from 0) or any other control
    // (whose page it shares; page -1). Null for a control of the window itself.
    void setContainer(Control *container, int page = -1);
    Control *Container() const { return container_; }
    // The page it lies on, from 0 (-1 for a control of the window itself); a control inside
    // another control reports that control's page.
    int Page() const;
    // True while the control is shown on screen as far as its flags, page and container go.
    bool ShownInWindow() const;
    // The page a container shows now (page panels); -1 for controls without pages.
    virtual int shownPage() const { return -1; }

    QString HelpTag() const { return toolTip(); }
    void setHelpTag(const QString &tag) { setToolTip(tag); }

    // Keyboard focus order among the controls of the window (lower first) and whether Tab
    // stops at the control at all.
    int TabIndex = 0;
    bool TabStop() const;
    void setTabStop(bool stop);

    // Font of the control's text: "System" (or "") the application font, "SmallSystem" the
    // small system font, "Monaco" the fixed font; sizes in the design's pixels (shown larger in
    // the proportion of a desktop font larger than the design's), 0 for the default.
    void setTextFont(const QString &name);
    void setTextSize(double size);
    void setBold(bool bold);
    void setItalic(bool italic);
    void setUnderline(bool underline);
    QString TextFont() const { return fontName_; }
    double TextSize() const { return fontSize_; }

    // The window that holds the control (null before it is added to one).
    Window *TrueWindow() const;
    // Removes the control from its window's registry and deletes it (later, so that a
    // handler may close its own control).
    void Close();
    // Repaints the control now.
    virtual void Refresh();
    void SetFocus();

    // Events every control raises.
    std::function<void(Control &)> Open; // once, when the window opens
    std::function<void(Control &)> GotFocus;
    std::function<void(Control &)> LostFocus;
    std::function<void(Control &)> MouseEnter;
    std::function<void(Control &)> MouseExit;
    std::function<void(Control &)> Activate;   // its window became active
    std::function<void(Control &)> Deactivate; // its window stopped being active

    // Called by the window; not for features.
    void attach(const QString &name, int index);
    void applyLockDelta(int dw, int dh);
    void updateShown();
    void raiseOpen() { fire(Open); }
    // Shows the text in its size and puts the widget where its place says again (the window's
    // scale changed).
    void placeAgain()
    {
        applyFont();
        applyGeometry();
    }
    // The window is going away: from now on no event reaches its handlers.
    void muteEvents() { muted_ = true; }

protected:
    // Places `inner` so that it fills the control, makes it the focus proxy and reports its
    // focus changes as GotFocus/LostFocus. Controls built on a Qt widget call this once.
    void setInner(QWidget *inner);
    QWidget *inner() const { return inner_; }
    void fire(const std::function<void(Control &)> &event)
    {
        if (event && !muted_)
            event(*this);
    }

    void resizeEvent(QResizeEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    virtual void applyFont();
    // Puts the widget where the control's place says (again, after what shownRect reads changed).
    void applyGeometry();
    // Where the widget goes for the place `bounds`: the place itself, unless the control needs
    // more room on this platform (a label whose text is wider than its place).
    virtual QRect shownRect(const QRect &bounds) const { return bounds; }

private:
    void moveContained(int dx, int dy);

    QString name_;
    int index_ = -1;
    QRect bounds_;
    bool visible_ = true;
    bool muted_ = false;
    QPointer<Control> container_;
    int page_ = -1;
    std::vector<QPointer<Control>> contained_;
    QWidget *inner_ = nullptr;
    QString fontName_ = QStringLiteral("System");
    double fontSize_ = 0;
    bool bold_ = false;
    bool italic_ = false;
    bool underline_ = false;
};

// The runtime's fonts by name: "System"/"" and "Tahoma" the application font, "SmallSystem"
// the small system font, "Monaco" the fixed font (at the application font's size by default);
// any other name is a family. Sizes are pixels.
QFont runtimeFont(const QString &name, double size, bool bold = false, bool italic = false, bool underline = false);
// The small system font: the application font made smaller.
QFont smallSystemFont();

// Sets one colour of `widget`'s palette, keeping the others.
void setPaletteColor(QWidget *widget, QPalette::ColorRole role, const QColor &color);
// A fixed surface colour comes with fixed text: `surface` becomes `color` and, unless the text
// colour was set already, `text` becomes black or white, whichever reads on it. The palette's
// own text on a fixed surface is unreadable on a desktop whose palette is the other way round.
void setFixedSurface(QWidget *widget, QPalette::ColorRole surface, QPalette::ColorRole text, const QColor &color);
// A list whose handlers paint fixed bands and text: the rows the style fills and the text it
// draws take the fixed colours as well (white base, black text, a dark blue selection under
// white text), whatever the desktop's palette.
void useFixedListColours(QWidget *list);

// Converts a control to the class a handler or accessor expects; IllegalCastException when it
// is of another class.
template <class T> T &controlAs(Control &control)
{
    if (auto *typed = dynamic_cast<T *>(&control))
        return *typed;
    throw IllegalCastException();
}

// Makes an event member's callable from a window (or any object) and one of its handler
// methods; see the binding form at the top of this file.
template <class Object, class Owner, class R, class Sender, class... Args>
auto Bind(Object *object, R (Owner::*handler)(Sender &, Args...))
{
    static_assert(std::is_base_of_v<Control, Sender>, "a handler takes its control first");
    return [object, handler](Control &sender, Args... args) -> R {
        return (object->*handler)(controlAs<Sender>(sender), std::forward<Args>(args)...);
    };
}

} // namespace platform
