/*
 * Shows text in an inner QLabel and works out the rectangle it needs so that text too large for
 * the given bounds is not cut off. The setters for text, alignment and wrapping, and a font
 * change, call applyGeometry last, once the label holds the new state that shownRect measures.
 */
#include "platform/Label.h"

#include <QtCore/QtMath>
#include <QtGui/QFontMetricsF>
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

void Label::setText(const QString &text)
{
    label_->setText(text);
    applyGeometry();
}

void Label::setTextAlign(int align)
{
    align_ = align;
    // Any value but 2 and 3 aligns left.
    Qt::Alignment h = align == 2 ? Qt::AlignHCenter : align == 3 ? Qt::AlignRight : Qt::AlignLeft;
    label_->setAlignment(h | Qt::AlignTop);
    applyGeometry();
}

void Label::applyFont()
{
    Control::applyFont();
    applyGeometry();
}

QRect Label::shownRect(const QRect &bounds) const
{
    const QFontMetricsF metrics(label_->font());
    QRect shown = bounds;
    const int lineHeight = qCeil(metrics.height());
    if (shown.height() < lineHeight)
        shown.setHeight(lineHeight);
    // Wrapped text in a label of more than one line grows downwards; a label of one line
    // keeps its text on that line.
    if (label_->wordWrap() && bounds.height() >= 2 * lineHeight) {
        shown.setHeight(std::max(shown.height(), label_->heightForWidth(bounds.width())));
        return shown;
    }
    // With bounds at x 50, 100 wide, and text 120 wide, extra is 120 + 1 - 100 = 21: left-aligned
    // text grows to the right, right-aligned text starts at 29 so that its right edge stays,
    // centred text starts at 40 (21 / 2 rounds down).
    const int extra = qCeil(metrics.horizontalAdvance(label_->text())) + 1 - bounds.width();
    if (extra <= 0)
        return shown;
    shown.setWidth(bounds.width() + extra);
    if (align_ == 3)
        shown.moveLeft(bounds.x() - extra);
    else if (align_ == 2)
        shown.moveLeft(bounds.x() - extra / 2);
    return shown;
}

void Label::setTextColor(const QColor &color) { setPaletteColor(label_, QPalette::WindowText, color); }

QColor Label::TextColor() const { return label_->palette().color(QPalette::WindowText); }

void Label::setMultiline(bool multiline)
{
    label_->setWordWrap(multiline);
    applyGeometry();
}

void Label::setSelectable(bool selectable)
{
    label_->setTextInteractionFlags(selectable ? Qt::TextSelectableByMouse : Qt::NoTextInteraction);
}

} // namespace platform
