/*
 * Wraps a Qt button in a Control so that a click and a call to Push both note the press and then
 * run Action, if one is set. Caption and font changes end in applyGeometry, because shownRect
 * widens the bounds to suit the caption.
 */
#include "platform/ui/PushButton.h"

#include "platform/ui/ButtonPresses.h"
#include "platform/ui/LayoutScale.h"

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

// The caption as it reads: a mnemonic's marker ("&Delete") is not part of it.
QString PushButton::Caption() const
{
    QString text = button_->text();
    // Doubled ampersands are parked as \x01 before the single ones go, so "Save && &Close" reads
    // "Save & Close".
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return text;
}

void PushButton::setCaption(const QString &caption)
{
    button_->setText(caption);
    applyGeometry();
}

QRect PushButton::shownRect(const QRect &bounds) const { return LayoutScale::widenedForCaption(*this, bounds); }

void PushButton::applyFont()
{
    Control::applyFont();
    applyGeometry();
}

void PushButton::setDefault(bool isDefault)
{
    default_ = isDefault;
    button_->setDefault(isDefault);
}

void PushButton::Push()
{
    // A disabled button neither notes the press nor runs Action.
    if (!isEnabled())
        return;
    noteButtonPress();
    if (Action)
        Action(*this);
}

} // namespace platform
