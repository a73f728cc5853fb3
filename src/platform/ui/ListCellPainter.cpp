#include "platform/ui/ListCellPainter.h"

#include <QtGui/QFontMetrics>
#include <QtWidgets/QStyle>

namespace platform::listcells {

namespace {
constexpr int kTextMargins = 4;
}

QSize rowSize(QSize styled, int rowHeight, const QFont &font)
{
    if (rowHeight > 0)
        styled.setHeight(rowHeight);
    return styled.expandedTo(QSize(0, QFontMetrics(font).height() + kTextMargins));
}

QImage withoutFill(const QImage &cell)
{
    QImage image = cell.convertToFormat(QImage::Format_ARGB32);
    const QRgb fill = image.pixel(0, 0);
    if (qAlpha(fill) == 0)
        return image;
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (line[x] == fill)
                line[x] = 0;
    }
    return image;
}

int drawCheckIndicator(QPainter *painter, const QStyleOptionViewItem &opt)
{
    if (!(opt.features & QStyleOptionViewItem::HasCheckIndicator))
        return 0;
    QStyle *style = opt.widget->style();
    QStyleOptionViewItem box = opt;
    box.rect = style->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &opt, opt.widget);
    box.state &= ~QStyle::State_HasFocus;
    box.state |= opt.checkState == Qt::Checked            ? QStyle::State_On
                 : opt.checkState == Qt::PartiallyChecked ? QStyle::State_NoChange
                                                          : QStyle::State_Off;
    style->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &box, painter, opt.widget);
    return box.rect.right() + 1 - opt.rect.left();
}

void drawGridLines(QPainter *painter, const QRect &cell, bool horizontal, bool vertical)
{
    if (!horizontal && !vertical)
        return;
    painter->save();
    painter->setPen(QColor(0xD0, 0xD0, 0xD0));
    if (horizontal)
        painter->drawLine(cell.bottomLeft(), cell.bottomRight());
    if (vertical)
        painter->drawLine(cell.topRight(), cell.bottomRight());
    painter->restore();
}

void drawCellText(QPainter *painter, const QStyleOptionViewItem &opt, const QRect &cell, int x, int y, bool highlighted)
{
    painter->setFont(opt.font);
    painter->setPen(opt.palette.color(highlighted ? QPalette::HighlightedText : QPalette::Text));
    const QString text = QFontMetrics(opt.font).elidedText(opt.text, Qt::ElideRight, cell.width() - 2 * x);
    painter->drawText(cell.left() + x, cell.top() + y, text);
}

} // namespace platform::listcells
