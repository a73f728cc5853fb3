#include "platform/ui/HeldInput.h"

#include "platform/ui/Quitting.h"

#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

#include <deque>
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

    static Holder *of(QWidget &window)
    {
        return window.findChild<Holder *>(QString::fromLatin1(kName), Qt::FindDirectChildrenOnly);
    }

    void hold() { ++holds_; }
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
        queue_.push_back({QPointer<QObject>(watched), std::unique_ptr<QEvent>(event->clone())});
        return true;
    }

private:
    struct Held {
        QPointer<QObject> target;
        std::unique_ptr<QEvent> event;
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
        // The window's own focus, whether or not it is the active window by now.
        if (isKey(*next.event))
            target = window_ && window_->focusWidget() ? window_->focusWidget() : window_.data();
        if (target) {
            giving_ = true;
            QCoreApplication::sendEvent(target, next.event.get());
            giving_ = false;
        }
        if (!queue_.empty())
            giveBackSoon();
    }

    QPointer<QWidget> window_;
    int holds_ = 0;
    bool giving_ = false;
    std::deque<Held> queue_;
};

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

} // namespace HeldInput

} // namespace platform
