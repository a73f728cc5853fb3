/*
 * Hands a QGroupBox to Control as its inner widget and keeps the caption solely in the box's
 * title.
 */
#include "platform/ui/GroupBox.h"

#include <QtWidgets/QGroupBox>

namespace platform {

GroupBox::GroupBox(QWidget *parent) : Control(parent), box_(new QGroupBox)
{
    setInner(box_);
    setFocusPolicy(Qt::NoFocus);
}

QString GroupBox::Caption() const { return box_->title(); }

void GroupBox::setCaption(const QString &caption) { box_->setTitle(caption); }

} // namespace platform
