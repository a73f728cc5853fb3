/*
 * Wraps a QPushButton so that a click and a call of Push do the same: the press is noted first,
 * then Action runs if one is set.
 */
#include "platform/PushButton.h"

#include "platform/ButtonPresses.h"

#include <QtWidgets/QPushButton>

namespace platform {

PushButton::PushButton(QWidget *parent) : Control(parent), button_(new QPushButton)
{
    button_->setAutoDefault(false);
    setInner(button_);
    connect(button_, &QPushButton::clicked, this, [this] {
        noteButtonPress();
        if (Action)
            Action(*this);
    });
}

QString PushButton::Caption() const { return button_->text(); }

void PushButton::setCaption(const QString &caption) { button_->setText(caption); }

void PushButton::setDefault(bool isDefault)
{
    default_ = isDefault;
    button_->setDefault(isDefault);
}

void PushButton::Push()
{
    // Push does not go through button_, which sends no click while disabled, so it has to check
    // for itself.
    if (!isEnabled())
        return;
    noteButtonPress();
    if (Action)
        Action(*this);
}

} // namespace platform
