#include "platform/ui/LayoutScale.h"

#include "platform/ui/Control.h"

#include <QtCore/QtMath>
#include <QtGui/QFontInfo>
#include <QtGui/QFontMetricsF>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QStyle>

#include <algorithm>

namespace platform {

namespace {
// The design font's metrics (a 9-point sans serif at 96 dots per inch).
constexpr double kDesignCharWidth = 6.08;
constexpr double kDesignLineHeight = 13.97;
// A caption that would need more grows its own control instead (a label does so by itself).
constexpr double kMostAcross = 2.0;

int advance(const QWidget *widget, const QString &text, int flags = 0)
{
    return qCeil(QFontMetricsF(widget->font()).size(flags, text).width());
}

int labelRoom(const QLabel *label, const Control &control)
{
    const double line = QFontMetricsF(label->font()).height();
    if (label->text().isEmpty() || (label->wordWrap() && control.Height() >= 2 * line))
        return 0;
    return advance(label, label->text()) + 1;
}

int buttonRoom(const QAbstractButton *button)
{
    if (button->text().isEmpty())
        return 0;
    const QStyle *style = button->style();
    const int text = advance(button, button->text(), Qt::TextShowMnemonic);
    if (qobject_cast<const QCheckBox *>(button) || qobject_cast<const QRadioButton *>(button))
        return style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, button) +
               style->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, button) + text + 2;
    return text + 2 * (style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button) +
                       style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, button));
}
} // namespace

int LayoutScale::textRoom(const Control &control)
{
    for (const QObject *child : control.children()) {
        if (const auto *label = qobject_cast<const QLabel *>(child))
            return labelRoom(label, control);
        if (const auto *button = qobject_cast<const QAbstractButton *>(child))
            return buttonRoom(button);
    }
    return 0;
}

QRect LayoutScale::grownForCaption(const Control &control, const QRect &place)
{
    const int room = textRoom(control);
    if (room <= place.width())
        return place;
    QRect shown = place;
    const QWidget *area = control.parentWidget();
    shown.setWidth(area ? std::max(place.width(), std::min(room, area->width() - place.x())) : room);
    return shown;
}

namespace {
LayoutScale ofFont()
{
    const QFontMetricsF font(QApplication::font());
    LayoutScale scale;
    scale.x = std::max(1.0, font.averageCharWidth() / kDesignCharWidth);
    scale.y = std::max(1.0, font.height() / kDesignLineHeight);
    return scale;
}
} // namespace

double LayoutScale::ofFontAlike()
{
    const LayoutScale scale = ofFont();
    return std::max(scale.x, scale.y);
}

double LayoutScale::ofText()
{
    const int shown = QFontInfo(QApplication::font()).pixelSize();
    return std::max(1.0, double(shown) / designPixelSize);
}

QRect LayoutScale::widenedForCaption(const Control &control, const QRect &place)
{
    const int room = textRoom(control);
    if (room <= place.width())
        return place;
    QRect shown = place.adjusted(-(room - place.width()) / 2, 0, 0, 0);
    shown.setWidth(room);
    if (const QWidget *area = control.parentWidget(); area && room <= area->width())
        shown.moveLeft(std::clamp(shown.left(), 0, area->width() - room));
    return shown;
}

LayoutScale LayoutScale::forControls(const std::vector<Control *> &controls, int width)
{
    LayoutScale scale = ofFont();
    for (const Control *control : controls) {
        // Controls kept beyond the window's edge are not shown.
        if (control->Width() <= 0 || control->Left() >= width)
            continue;
        if (const int room = textRoom(*control); room > 0)
            scale.x = std::max(scale.x, std::min(kMostAcross, acrossFor(*control, room, width)));
    }
    return scale;
}

// A label takes the room its text needs on the side its alignment leaves free, so it only
// needs the window to keep that room inside; a button's caption must fit the button itself.
double LayoutScale::acrossFor(const Control &control, int room, int width)
{
    const QLabel *label = control.findChild<QLabel *>();
    if (!label || label->parentWidget() != &control)
        return double(room) / control.Width();
    const double left = control.Left();
    const double right = control.Left() + control.Width();
    const Qt::Alignment align = label->alignment();
    if (align & Qt::AlignRight)
        return right > 0 ? room / right : kMostAcross;
    if (align & Qt::AlignHCenter) {
        const double centre = (left + right) / 2;
        return centre > 0 && centre < width ? room / (2 * std::min(centre, width - centre)) : kMostAcross;
    }
    return left < width ? room / (width - left) : kMostAcross;
}

} // namespace platform
