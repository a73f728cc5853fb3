/*
 * Passes Maximum and Value on to the toolkit's bar, clamped to what it can show.
 */
#include "platform/ui/ProgressBar.h"

#include <QtWidgets/QProgressBar>

#include <algorithm>

namespace platform {

ProgressBar::ProgressBar(QWidget *parent) : Control(parent), bar_(new QProgressBar)
{
    bar_->setTextVisible(false);
    setInner(bar_);
    setFocusPolicy(Qt::NoFocus);
    apply();
}

void ProgressBar::setMaximum(int maximum)
{
    maximum_ = maximum;
    apply();
}

void ProgressBar::setValue(int value)
{
    value_ = value;
    apply();
}

// A range of 0..0 is the toolkit's busy indicator.
void ProgressBar::apply()
{
    // The range goes first, since the bar ignores values outside it. Value 150 of 100 shows full,
    // yet value_ keeps 150 for a later, larger maximum.
    bar_->setRange(0, std::max(maximum_, 0));
    bar_->setValue(maximum_ <= 0 ? 0 : std::clamp(value_, 0, maximum_));
}

} // namespace platform
