#include "platform/ui/WaitDialog.h"

#include "platform/ui/Quitting.h"

#include <QtCore/QTimer>
#include <QtGui/QKeyEvent>
#include <QtGui/QKeySequence>
#include <QtGui/QShortcutEvent>
#include <QtGui/QWindow>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

namespace platform {

namespace {
bool isUserInput(const QEvent &event)
{
    switch (event.type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
    case QEvent::Drop:
    case QEvent::Close: return true;
    default: return false;
    }
}

} // namespace

WaitDialog::WaitDialog(std::function<void()> cancel, int showAfterMs, bool holdsInput, QWidget *owner)
    : QDialog(owner), cancel_(std::move(cancel)), holdsInput_(holdsInput)
{
    setObjectName(QLatin1String(objectNameOfWait()));
    setWindowTitle(QStringLiteral("Waiting"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Waiting for the server..."), this));
    waited_.start();
    waitedLabel_ = new QLabel(this);
    waitedLabel_->setObjectName(QStringLiteral("WaitedTime"));
    layout->addWidget(waitedLabel_);
    showWaited();
    auto *clock = new QTimer(this);
    connect(clock, &QTimer::timeout, this, &WaitDialog::showWaited);
    clock->start(250);
    auto *button = new QPushButton(QStringLiteral("Cancel"), this);
    button->setAutoDefault(false);
    layout->addWidget(button, 0, Qt::AlignRight);
    connect(button, &QPushButton::clicked, this, &WaitDialog::giveUp);
    if (holdsInput_)
        qApp->installEventFilter(this);
    QTimer::singleShot(showAfterMs, this, [this] {
        if (cancelled_)
            return;
        adjustSize();
        QWidget *over = parentWidget() ? parentWidget()->window() : QApplication::activeWindow();
        if (over)
            move(over->frameGeometry().center() - rect().center());
        show();
        activateWindow();
    });
}

WaitDialog::~WaitDialog()
{
    if (holdsInput_)
        qApp->removeEventFilter(this);
}

QString WaitDialog::waitedText(qint64 ms)
{
    const qint64 seconds = std::max<qint64>(ms, 0) / 1000;
    const auto twoDigits = [](qint64 value) { return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0')); };
    const qint64 hours = seconds / 3600;
    const QString clock =
        hours > 0
            ? QStringLiteral("%1:%2:%3").arg(hours).arg(twoDigits((seconds / 60) % 60)).arg(twoDigits(seconds % 60))
            : QStringLiteral("%1:%2").arg(seconds / 60).arg(twoDigits(seconds % 60));
    return QStringLiteral("Time waited: ") + clock;
}

void WaitDialog::showWaited()
{
    const QString text = waitedText(waited_.elapsed());
    if (waitedLabel_->text() != text)
        waitedLabel_->setText(text);
}

void WaitDialog::reject() { giveUp(); }

// The windows' own Quit shortcut does not reach a wait window that is active: the quit it asks
// for is taken here. (A wait that holds the input takes it in its filter.)
bool WaitDialog::event(QEvent *event)
{
    const bool quitKey = (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress) &&
                         Quitting::IsQuitKey(static_cast<const QKeyEvent &>(*event));
    if (!quitKey || holdsInput_)
        return QDialog::event(event);
    event->accept();
    if (event->type() == QEvent::KeyPress)
        Quitting::Request(Quitting::Reason::Command);
    return true;
}

void WaitDialog::giveUp()
{
    if (cancelled_)
        return;
    cancelled_ = true;
    hide();
    if (cancel_)
        cancel_();
}

bool WaitDialog::ownsTarget(QObject *watched) const
{
    if (auto *window = qobject_cast<QWindow *>(watched))
        return window == windowHandle();
    auto *widget = qobject_cast<QWidget *>(watched);
    return widget && (widget == this || isAncestorOf(widget));
}

// Input aimed at the window whose work waits (or, for a wait of no window's, at any window).
bool WaitDialog::heldTarget(QObject *watched) const
{
    QWidget *owner = parentWidget() ? parentWidget()->window() : nullptr;
    if (!owner)
        return true;
    if (auto *window = qobject_cast<QWindow *>(watched))
        return window == owner->windowHandle();
    auto *widget = qobject_cast<QWidget *>(watched);
    return widget && widget->window() == owner;
}

bool WaitDialog::eventFilter(QObject *watched, QEvent *event)
{
    // Quit gives the wait up wherever it is pressed, this window included.
    const bool quit =
        (event->type() == QEvent::KeyPress && Quitting::IsQuitKey(static_cast<const QKeyEvent &>(*event))) ||
        (event->type() == QEvent::Shortcut &&
         static_cast<const QShortcutEvent &>(*event).key() == QKeySequence(QKeySequence::Quit));
    if (quit) {
        quitRequested_ = true;
        giveUp();
        return true;
    }
    // A shortcut would start a command of the waiting window in the middle of its wait; other
    // windows' shortcuts work (a shortcut goes to the active window's commands).
    if (event->type() == QEvent::Shortcut)
        return heldTarget(QApplication::activeWindow());
    if (!event->spontaneous() || !isUserInput(*event) || ownsTarget(watched) || !heldTarget(watched))
        return false;
    // Taken here, the input reaches no window; a shortcut's key is claimed so it runs nothing.
    event->setAccepted(event->type() == QEvent::ShortcutOverride);
    if (event->type() == QEvent::Close)
        event->ignore();
    return true;
}

} // namespace platform
