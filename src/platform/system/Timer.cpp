#include "platform/system/Timer.h"

#include <QtCore/QTimer>

namespace platform {

Timer::Timer() : timer_(std::make_unique<QTimer>()), alive_(std::make_shared<bool>(true))
{
    timer_->setTimerType(Qt::PreciseTimer);
    QObject::connect(timer_.get(), &QTimer::timeout, timer_.get(), [this] { fire(); });
}

Timer::~Timer()
{
    *alive_ = false;
    timer_->stop();
    // Destroyed from inside its own Action: the QTimer is still delivering its timeout, so it
    // goes later, when the event loop has left it.
    if (firing_) {
        QObject::disconnect(timer_.get(), nullptr, nullptr, nullptr);
        timer_.release()->deleteLater();
    }
}

void Timer::setMode(int mode)
{
    mode_ = (mode == ModeSingle || mode == ModeMultiple) ? mode : ModeOff;
    restart();
}

void Timer::setPeriod(int milliseconds)
{
    period_ = std::max(0, milliseconds);
    if (timer_->isActive())
        restart();
}

void Timer::setEnabled(bool enabled)
{
    enabled_ = enabled;
    restart();
}

void Timer::Reset() { restart(); }

void Timer::restart()
{
    timer_->stop();
    if (mode_ == ModeOff || !enabled_)
        return;
    timer_->setSingleShot(mode_ == ModeSingle);
    timer_->start(period_);
}

void Timer::fire()
{
    if (mode_ == ModeSingle) // off before the action, so the action may start it again
        mode_ = ModeOff;
    const std::shared_ptr<bool> alive = alive_;
    firing_ = true;
    Event_Action();
    if (*alive)
        firing_ = false;
}

void Timer::Event_Action()
{
    if (Action)
        Action();
}

} // namespace platform
