#include "platform/ui/Label.h"

#include "platform/ui/LayoutScale.h"
#include "platform/ui/Window.h"

#include <QtCore/QtMath>
#include <QtGui/QFontMetricsF>
#include <QtWidgets/QLabel>
#include <QtWidgets/QScrollArea>

namespace platform {

Label::Label(QWidget *parent) : Control(parent), label_(new QLabel)
{
    label_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label_->setTextFormat(Qt::PlainText);
    setInner(label_);
    setFocusPolicy(Qt::NoFocus);
}

namespace {
// A word joiner inside each arrow, so that line breaking (which may break after a hyphen)
// keeps "->" whole; the joiner has no width.
QString withWholeArrows(QString text) { return text.replace(QLatin1String("->"), QStringLiteral("-\u2060>")); }
// The program ends its lines with a carriage return (as a two-line prompt does); Qt breaks a
// plain-text label only at a line feed.
QString withLineFeeds(QString text)
{
    return text.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
}
} // namespace

QString Label::Text() const { return text_; }

void Label::setText(const QString &text)
{
    text_ = text;
    label_->setText(withWholeArrows(withLineFeeds(text)));
    applyGeometry();
}

int Label::TextRight() const
{
    const int flags = int(label_->alignment()) | (label_->wordWrap() ? Qt::TextWordWrap : 0);
    // The label fills the control (its own geometry follows only once it is shown). Its text,
    // shown larger with a larger desktop font, ends in design units as much nearer.
    const Window *window = TrueWindow();
    const double larger = TextSize() > 0 && window ? window->textScale() : LayoutScale::ofText();
    const QRect text = QFontMetrics(label_->font()).boundingRect(rect(), flags, label_->text());
    return Left() + qCeil((text.right() + 1) / larger);
}

void Label::setTextAlign(int align)
{
    align_ = align;
    Qt::Alignment h = align == 2 ? Qt::AlignHCenter : align == 3 ? Qt::AlignRight : Qt::AlignLeft;
    label_->setAlignment(h | Qt::AlignTop);
    applyGeometry();
}

void Label::applyFont()
{
    Control::applyFont();
    applyGeometry();
}

void Label::setScrollsText()
{
    if (scroll_)
        return;
    scroll_ = new QScrollArea;
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->setWidgetResizable(true);
    scroll_->viewport()->setAutoFillBackground(false);
    // The dialog's keys stay its buttons': the wheel and the scroll bar scroll the text.
    scroll_->setFocusPolicy(Qt::NoFocus);
    scroll_->setWidget(label_);
    label_->setAutoFillBackground(false);
    setInner(scroll_);
    // Widgets given a new parent are hidden until shown.
    scroll_->show();
    label_->show();
    applyGeometry();
}

QRect Label::shownRect(const QRect &bounds) const
{
    if (scroll_)
        return bounds;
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
