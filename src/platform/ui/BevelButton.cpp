/*
 * Wraps a QToolButton whose clicked signal drives Action, for the mouse and for Push alike.
 * setValue changes the state without a click, so it does not raise Action.
 */
#include "platform/ui/BevelButton.h"

#include <QtGui/QIcon>
#include <QtWidgets/QToolButton>

namespace platform {

BevelButton::BevelButton(QWidget *parent) : Control(parent), button_(new QToolButton)
{
    button_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    setInner(button_);
    connect(button_, &QToolButton::clicked, this, [this] {
        // Qt has already toggled the button when clicked arrives, so a second click would release
        // it; it is pressed again before Action reads Value.
        if (type_ == 2)
            button_->setChecked(true);
        if (Action)
            Action(*this);
    });
}

QString BevelButton::Caption() const { return button_->text(); }

void BevelButton::setCaption(const QString &caption) { button_->setText(caption); }

void BevelButton::setIcon(const PicturePtr &icon)
{
    icon_ = icon;
    button_->setIcon(icon ? icon->Icon() : QIcon());
    if (icon)
        button_->setIconSize(QSize(icon->Width(), icon->Height()));
}

void BevelButton::setButtonType(int type)
{
    type_ = type;
    // Type 0 is not checkable, so setValue has no effect on it.
    button_->setCheckable(type != 0);
}

bool BevelButton::Value() const { return button_->isChecked(); }

void BevelButton::setValue(bool value) { button_->setChecked(value); }

void BevelButton::Push()
{
    if (isEnabled())
        button_->click();
}

} // namespace platform
