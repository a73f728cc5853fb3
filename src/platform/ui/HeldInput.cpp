#include "platform/ui/HeldInput.h"

#include "platform/ui/Quitting.h"

#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

#include <deque>
#include <functional>
#include <memory>

namespace platform {

namespace {

bool isHeldKind(const QEvent &event)
{
    switch (event.type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Wheel:
    case QEvent::ContextMenu: return true;
    default: return false;
    }
}

// The events a door may be reached by, and so may claim.
bool isDoorKind(const QEvent &event)
{
    switch (event.type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::ContextMenu: return true;
    default: return false;
    }
}

bool isKey(const QEvent &event)
{
    return event.type() == QEvent::KeyPress || event.type() == QEvent::KeyRelease ||
           event.type() == QEvent::ShortcutOverride;
}

// The holds of one window and the input it got meanwhile; a child of the window, so it goes
// with it.
class Holder : public QObject {
public:
    explicit Holder(QWidget &window) : QObject(&window), window_(&window)
    {
        setObjectName(QString::fromLatin1(kName));
        qApp->installEventFilter(this);
    }
    static constexpr const char *kName = "heldInput";

    static Holder *of(const QWidget &window)
    {
        return window.findChild<Holder *>(QString::fromLatin1(kName), Qt::FindDirectChildrenOnly);
    }

    void hold() { ++holds_; }
    // `event`, which `target` is handling now, goes back first of all that is held.
    void claim(QObject *target, std::unique_ptr<QEvent> event, std::function<void()> before,
               std::function<void()> after)
    {
        queue_.push_front({QPointer<QObject>(target), std::move(event), std::move(before), std::move(after), true});
        if (holds_ == 0 && !giving_)
            giveBackSoon();
    }
    bool givingClaimed() const { return givingClaimed_; }
    void release()
    {
        if (holds_ > 0 && --holds_ == 0)
            giveBackSoon();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (giving_ || !isHeldKind(*event) || !ownsTarget(watched))
            return false;
        if (isKey(*event) && Quitting::IsQuitKey(static_cast<const QKeyEvent &>(*event)))
            return false;
        if (holds_ == 0 && queue_.empty())
            return false;
        // A key's shortcut would run now, ahead of the command: the key is claimed for the
        // widget and comes back with its press.
        if (event->type() == QEvent::ShortcutOverride) {
            event->accept();
            return true;
        }
        queue_.push_back({QPointer<QObject>(watched), std::unique_ptr<QEvent>(event->clone()), {}, {}, false});
        return true;
    }

private:
    struct Held {
        QPointer<QObject> target;
        std::unique_ptr<QEvent> event;
        std::function<void()> before; // a claimed event's, around its handling when given back
        std::function<void()> after;
        bool claimed = false;
    };

    bool ownsTarget(QObject *watched) const
    {
        auto *widget = qobject_cast<QWidget *>(watched);
        return widget && window_ && widget->window() == window_;
    }

    void giveBackSoon()
    {
        QTimer::singleShot(0, this, [this] { giveBackOne(); });
    }

    // One event a turn, each to its widget (a key to the focus as it is now), until the queue
    // is empty or a new hold has begun.
    void giveBackOne()
    {
        if (holds_ > 0 || queue_.empty())
            return;
        Held next = std::move(queue_.front());
        queue_.pop_front();
        QObject *target = next.target.data();
        // The window's own focus, whether or not it is the active window by now; a claimed key
        // goes back to the widget whose door claimed it.
        if (isKey(*next.event) && !next.claimed)
            target = window_ && window_->focusWidget() ? window_->focusWidget() : window_.data();
        const QPointer<Holder> alive(this);
        if (next.before)
            next.before();
        if (target && alive) {
            giving_ = true;
            givingClaimed_ = next.claimed;
            QCoreApplication::sendEvent(target, next.event.get());
            if (alive) {
                giving_ = false;
                givingClaimed_ = false;
            }
        }
        if (next.after)
            next.after();
        if (alive && !queue_.empty())
            giveBackSoon();
    }

    QPointer<QWidget> window_;
    int holds_ = 0;
    bool giving_ = false;
    bool givingClaimed_ = false;
    std::deque<Held> queue_;
};

// The input event a widget is handling now, kept until the event loop turns again (its handling
// is over by then), so that a door reached by it can claim it.
class Watcher : public QObject {
public:
    Watcher() : QObject(qApp) { qApp->installEventFilter(this); }

    QPointer<QWidget> target;
    const QEvent *original = nullptr; // the event as it is being handled, never dereferenced
    std::unique_ptr<QEvent> copy;
    bool claimed = false;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (!isDoorKind(*event) || !watched->isWidgetType())
            return false;
        target = static_cast<QWidget *>(watched);
        original = event;
        copy.reset(event->clone());
        claimed = false;
        if (!forgetPosted_) {
            forgetPosted_ = true;
            QTimer::singleShot(0, this, [this] {
                forgetPosted_ = false;
                target = nullptr;
                original = nullptr;
                copy.reset();
                claimed = false;
            });
        }
        return false;
    }

private:
    bool forgetPosted_ = false;
};

QPointer<Watcher> &watcher()
{
    static QPointer<Watcher> one;
    return one;
}

} // namespace

namespace HeldInput {

void hold(QWidget &window)
{
    Holder *holder = Holder::of(window);
    if (!holder)
        holder = new Holder(window);
    holder->hold();
}

void release(QWidget &window)
{
    if (Holder *holder = Holder::of(window))
        holder->release();
}

void watch()
{
    if (!watcher() && qApp)
        watcher() = new Watcher;
}

bool claimCurrent(QWidget &window, std::function<void()> before, std::function<void()> after)
{
    Watcher *now = watcher();
    if (!now || !now->copy || now->claimed || !now->target || now->target->window() != &window ||
        givingBackClaimed(window))
        return false;
    Holder *holder = Holder::of(window);
    if (!holder)
        holder = new Holder(window);
    holder->claim(now->target, std::move(now->copy), std::move(before), std::move(after));
    now->claimed = true;
    return true;
}

bool givingBackClaimed(const QWidget &window)
{
    const Holder *holder = Holder::of(window);
    return holder && holder->givingClaimed();
}

bool isClaimed(const QEvent &event)
{
    const Watcher *now = watcher();
    return now && now->claimed && now->original == &event;
}

} // namespace HeldInput

} // namespace platform
