#include "structure/TableListPaint.h"

#include "platform/ui/Graphics.h"
#include "resources/Pictures.h"

namespace TableListPaint {

QString countedHeading(int64_t tableCount)
{
    return QStringLiteral("TABLES (") + QString::number(tableCount) + QStringLiteral(")");
}

QColor nameColour(bool selected, bool windowInactive)
{
    if (selected)
        return Qt::white;
    // A window in the background greys its names, but no paler than reads on the band (5.2:1).
    return windowInactive ? QColor(0x59, 0x59, 0x59) : QColor(Qt::black);
}

void paintHeadingPiece(platform::Graphics &g, const QString &heading, int row, int column, int firstColumnWidth)
{
    // The text stands 3 pixels from the list's left edge with its baseline three fifths down
    // the band of the two rows (24 pixels below the top of row 0 with rows 20 high); each
    // piece draws it from where its cell lies in the band, so the pieces meet in one text.
    const int rowHeight = g.Height();
    const int x = 3 - (column == 0 ? 0 : firstColumnWidth);
    const int y = (2 * rowHeight * 3 + 2) / 5 - (row == 0 ? 0 : rowHeight);
    g.ForeColor = bandColour;
    g.FillRect(0, 0, g.Width(), g.Height());
    g.TextSize = 12;
    g.Bold = true;
    g.ForeColor = headingTextColour;
    g.DrawString(heading, x, y);
}

void paintTableCell(platform::Graphics &g, bool selected, bool withIcon)
{
    const platform::PicturePtr gradient = selected ? selectiongradient() : nullptr;
    if (gradient) {
        g.DrawPicture(gradient, 0, 0, g.Width(), g.Height(), 0, 0, gradient->Width(), gradient->Height());
    } else {
        g.ForeColor = bandColour;
        g.FillRect(0, 0, g.Width(), g.Height());
    }
    const platform::PicturePtr icon = withIcon ? tableicon() : nullptr;
    if (icon) {
        const int x = int(g.Width() / 2.0 - icon->Width() / 2.0);
        const int y = int(g.Height() / 2.0 - icon->Height() / 2.0);
        g.DrawPicture(icon, x, y);
    }
}

} // namespace TableListPaint
