/*
 * Wraps a Qt radio button and does the grouping itself. A click and setValue both end in the
 * toggled signal, which clears the rest of the group first and then calls Action. Clearing another
 * button sends its own toggled(false), which returns at once, so the clearing does not go round in
 * circles.
 */
#include "platform/ui/RadioButton.h"

#include "platform/ui/LayoutScale.h"

#include "platform/ui/Window.h"

#include <QtWidgets/QRadioButton>

namespace platform {

RadioButton::RadioButton(QWidget *parent) : Control(parent), radio_(new QRadioButton)
{
    radio_->setAutoExclusive(false); // each button sits in its own wrapper; the group is ours
    setInner(radio_);
    connect(radio_, &QRadioButton::toggled, this, [this](bool on) {
        if (!on)
            return;
        clearOthers();
        if (Action)
            Action(*this);
    });
    // Without auto-exclusion Qt unchecks a set button on a click before this signal arrives;
    // setting it again sends toggled(true), so Action runs again.
    connect(radio_, &QRadioButton::clicked, this, [this] {
        if (!radio_->isChecked())
            radio_->setChecked(true); // a click never clears a radio button
    });
}

QString RadioButton::Caption() const { return radio_->text(); }

void RadioButton::setCaption(const QString &caption)
{
    radio_->setText(caption);
    applyGeometry();
}

QRect RadioButton::shownRect(const QRect &bounds) const { return LayoutScale::grownForCaption(*this, bounds); }

void RadioButton::applyFont()
{
    Control::applyFont();
    applyGeometry();
}

bool RadioButton::Value() const { return radio_->isChecked(); }

void RadioButton::setValue(bool value) { radio_->setChecked(value); }

void RadioButton::clearOthers()
{
    Window *window = TrueWindow();
    // Outside a window there is no group to clear, yet Action still runs.
    if (!window)
        return;
    for (Control *control : window->Controls()) {
        auto *other = qobject_cast<RadioButton *>(control);
        if (other && other != this && other->Container() == Container() && other->Page() == Page())
            other->setValue(false);
    }
}

} // namespace platform
