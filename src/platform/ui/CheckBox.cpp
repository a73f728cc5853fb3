/*
 * Wraps a QCheckBox that fills the control; the caption and the value live in that inner widget
 * alone. A new caption or font can change the width needed, so both paths end in applyGeometry,
 * which asks shownRect for the place again.
 */
#include "platform/ui/CheckBox.h"

#include "platform/ui/LayoutScale.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOptionButton>

namespace platform {

CheckBox::CheckBox(QWidget *parent) : Control(parent), box_(new QCheckBox)
{
    setInner(box_);
    // Action is looked up at the moment of the toggle, so it may be set or replaced after
    // construction.
    connect(box_, &QCheckBox::toggled, this, [this] {
        if (Action)
            Action(*this);
    });
}

QString CheckBox::Caption() const { return box_->text(); }

void CheckBox::setCaption(const QString &caption)
{
    box_->setText(caption);
    applyGeometry();
}

QRect CheckBox::shownRect(const QRect &bounds) const { return LayoutScale::grownForCaption(*this, bounds); }

void CheckBox::applyFont()
{
    Control::applyFont();
    applyGeometry();
}

bool CheckBox::Value() const { return box_->isChecked(); }

void CheckBox::setValue(bool value) { box_->setChecked(value); }

} // namespace platform

namespace platform {

int CheckBox::CaptionRight() const
{
    QStyleOptionButton option;
    option.initFrom(box_);
    option.rect = rect(); // the box fills the control (its own geometry follows once shown)
    option.text = box_->text();
    const QRect room = box_->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, box_);
    const QRect text =
        QFontMetrics(box_->font()).boundingRect(room, int(Qt::AlignLeft | Qt::AlignVCenter), box_->text());
    // QRect::right() is the last pixel inside, so 1 more is the first free one: text 50 wide from
    // 20 has right 69, and with the control at 100 the result is 170.
    return x() + text.right() + 1;
}

} // namespace platform
