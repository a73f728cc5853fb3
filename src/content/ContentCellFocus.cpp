// The focus frame around one cell of a list box, drawn over the window: the frame is painted
// into a picture that a mouse-transparent layer shows above the list, since a widget is only
// drawn from its own paint event.
#include "content/ContentPage.h"
#include "mainwindow/MainWindowBase.h"

#include "content/CellFocusFrame.h"
#include "platform/ui/Listbox.h"

#include <QtGui/QPainter>
#include <QtWidgets/QLabel>

void ContentPage::paintcellfocus(platform::Control &listbox, int64_t row, int64_t column)
{
    auto &list = platform::controlAs<platform::Listbox>(listbox);
    int preceding = 0;
    for (int c = 0; c < int(column); ++c)
        preceding += list.Column(c);
    const QRect cell = CellFocusFrame::cellRect(list.Left(), list.Top(), preceding, list.Column(int(column)), int(row),
                                                list.ScrollPosition(), list.RowHeight());
    const QRect area = cell.adjusted(-2, -2, 3, 4);
    QPixmap frame(area.size());
    frame.fill(Qt::transparent);
    {
        QPainter painter(&frame);
        painter.translate(-area.topLeft());
        for (const CellFocusFrame::Line &line :
             CellFocusFrame::lines(cell.x(), cell.y(), cell.width(), cell.height())) {
            painter.setPen(QColor::fromRgb(line.colour));
            painter.drawLine(line.line);
        }
    }
    auto *layer = window.contentArea()->findChild<QLabel *>(QStringLiteral("cellfocusframe"));
    if (!layer) {
        layer = new QLabel(window.contentArea());
        layer->setObjectName(QStringLiteral("cellfocusframe"));
        layer->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    layer->setPixmap(frame);
    layer->setGeometry(area);
    layer->show();
    layer->raise();
}
