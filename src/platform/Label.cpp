#include "platform/Label.h"

#include <QtWidgets/QLabel>

namespace platform {

Label::Label(QWidget *parent) : Control(parent), label_(new QLabel)
{
    label_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label_->setTextFormat(Qt::PlainText);
    setInner(label_);
    setFocusPolicy(Qt::NoFocus);
}

QString Label::Text() const { return label_->text(); }

void Label::setText(const QString &text) { label_->setText(text); }

void Label::setTextAlign(int align)
{
    align_ = align;
    Qt::Alignment h = align == 2 ? Qt::AlignHCenter : align == 3 ? Qt::AlignRight : Qt::AlignLeft;
    label_->setAlignment(h | Qt::AlignTop);
}

void Label::setTextColor(const QColor &color)
{
    setPaletteColor(label_, QPalette::WindowText, color);
}

QColor Label::TextColor() const { return label_->palette().color(QPalette::WindowText); }

void Label::setMultiline(bool multiline) { label_->setWordWrap(multiline); }

void Label::setSelectable(bool selectable)
{
    label_->setTextInteractionFlags(selectable ? Qt::TextSelectableByMouse : Qt::NoTextInteraction);
}

} // namespace platform
