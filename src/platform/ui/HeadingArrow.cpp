/*
 * Gives a header view a shared proxy style that swaps up and down arrows at paint time, then sets
 * its sort indicator with the real order.
 */
#include "platform/ui/HeadingArrow.h"

#include <QtCore/QPointer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QProxyStyle>
#include <QtWidgets/QStyleOption>

namespace platform {

namespace {

// The application's style with the heading's sort arrow turned round.
class UpForAscendingStyle : public QProxyStyle {
public:
    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget) const override
    {
        const auto *header = qstyleoption_cast<const QStyleOptionHeader *>(option);
        if (element != PE_IndicatorHeaderArrow || !header) {
            QProxyStyle::drawPrimitive(element, option, painter, widget);
            return;
        }
        // The option is const, so the swap is made on a copy: SortDown leaves as SortUp, while a
        // header without an arrow keeps None.
        QStyleOptionHeader turned(*header);
        if (header->sortIndicator == QStyleOptionHeader::SortDown)
            turned.sortIndicator = QStyleOptionHeader::SortUp;
        else if (header->sortIndicator == QStyleOptionHeader::SortUp)
            turned.sortIndicator = QStyleOptionHeader::SortDown;
        QProxyStyle::drawPrimitive(element, &turned, painter, widget);
    }
};

QStyle *upForAscending()
{
    // Shared by the headers, as setStyle takes no ownership. Parented to qApp, it dies with the
    // application; the QPointer then turns null instead of dangling.
    static QPointer<UpForAscendingStyle> style;
    if (!style) {
        style = new UpForAscendingStyle;
        style->setParent(qApp);
    }
    return style;
}

} // namespace

void showSortArrow(QHeaderView &header, int column, bool ascending)
{
    // Repeated calls skip setStyle, which would restyle the header each time.
    if (header.style() != upForAscending())
        header.setStyle(upForAscending());
    header.setSortIndicatorShown(true);
    header.setSortIndicator(column, ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
}

} // namespace platform
