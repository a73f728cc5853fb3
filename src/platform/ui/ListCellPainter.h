#pragma once
// The cell painting the list boxes share (the platform's Listbox and the query page's result
// list): a list with paint events hands each cell to them, each painting into an image the size
// of the cell through Graphics, which is then drawn in place; a list without them paints as
// the style does. Only the rows shown are painted, whatever the number of rows.
#include "platform/ui/Graphics.h"
#include "platform/ui/TextScale.h"

#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtWidgets/QStyledItemDelegate>

namespace platform::listcells {

// A row is never lower than a line of its font and the margins the style keeps above and
// below the text: a lower one cuts descenders and underscores off.
QSize rowSize(QSize styled, int rowHeight, const QFont &font);
// A handler's cell background with its fill taken out: the pixels of the colour that fills
// the cell's corner become transparent, so that a selected row shows the list's highlight
// under the pictures the handler drew, instead of the handler's band colour.
QImage withoutFill(const QImage &cell);
// A check-box cell keeps its box when the list paints its cells itself; returns the width
// the box takes from the cell's left edge (0 for other cells).
int drawCheckIndicator(QPainter *painter, const QStyleOptionViewItem &opt);
void drawGridLines(QPainter *painter, const QRect &cell, bool horizontal, bool vertical);
// The cell's own text, elided to its width, where no handler painted it.
void drawCellText(QPainter *painter, const QStyleOptionViewItem &opt, const QRect &cell, int x, int y,
                  bool highlighted);

// `List` has RowHeight(), GridLinesHorizontal(), GridLinesVertical() (a Control) and the optional
// handlers CellBackgroundPaint(list, g, row, column) and CellTextPaint(list, g, row, column, x, y).
template <class List> class CellPainter : public QStyledItemDelegate {
public:
    explicit CellPainter(List *list) : QStyledItemDelegate(list), list_(list) {}

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        return rowSize(QStyledItemDelegate::sizeHint(option, index), list_->RowHeight(), option.font);
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        if (!list_->CellBackgroundPaint && !list_->CellTextPaint)
            QStyledItemDelegate::paint(painter, option, index);
        else
            paintThroughEvents(painter, option, index);
        drawGridLines(painter, option.rect, list_->GridLinesHorizontal(), list_->GridLinesVertical());
    }

private:
    void paintThroughEvents(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
    {
        const int row = index.row(); // the lists are flat: the model row is the list row
        const int column = index.column();
        QImage cell(option.rect.size().expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
        bool ownBackground = false;
        if (list_->CellBackgroundPaint) {
            cell.fill(Qt::transparent);
            Graphics g(&cell);
            g.TextScale = textScaleOf(*list_);
            ownBackground = list_->CellBackgroundPaint(*list_, g, row, column);
            g.Flush();
        }
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        // A selected row keeps the list's highlight (and its highlighted text below) unless the
        // handler took the whole background: a band colour under white text cannot be read.
        const bool highlighted = (opt.state & QStyle::State_Selected) && !ownBackground;
        if (!ownBackground)
            opt.widget->style()->drawPrimitive(QStyle::PE_PanelItemViewItem, &opt, painter, opt.widget);
        if (list_->CellBackgroundPaint)
            painter->drawImage(option.rect.topLeft(), highlighted ? withoutFill(cell) : cell);
        const QFontMetrics metrics(opt.font);
        const int textX = drawCheckIndicator(painter, opt) + 2;
        const int textY = (option.rect.height() + metrics.ascent() - metrics.descent()) / 2;
        bool ownText = false;
        if (list_->CellTextPaint) {
            cell.fill(Qt::transparent);
            Graphics g(&cell);
            // The handler's fixed text sizes show as large as the list's own font.
            g.TextScale = textScaleOf(*list_);
            ownText = list_->CellTextPaint(*list_, g, row, column, textX, textY);
            g.Flush();
            painter->drawImage(option.rect.topLeft(), cell);
        }
        if (!ownText)
            drawCellText(painter, opt, option.rect, textX, textY, highlighted);
    }

    List *list_;
};

} // namespace platform::listcells
