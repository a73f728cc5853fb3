/*
 * Wraps a QCheckBox in a Control. Action hangs on toggled, so it runs when the state changes,
 * through setValue as well, but not when the same value is set again.
 */
#include "platform/CheckBox.h"

#include <QtWidgets/QCheckBox>

namespace platform {

CheckBox::CheckBox(QWidget *parent) : Control(parent), box_(new QCheckBox)
{
    setInner(box_);
    connect(box_, &QCheckBox::toggled, this, [this] {
        if (Action)
            Action(*this);
    });
}

QString CheckBox::Caption() const { return box_->text(); }

void CheckBox::setCaption(const QString &caption) { box_->setText(caption); }

bool CheckBox::Value() const { return box_->isChecked(); }

void CheckBox::setValue(bool value) { box_->setChecked(value); }

} // namespace platform
