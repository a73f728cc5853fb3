#pragma once
// The look of the Structure page's table list: a 40-pixel heading band over its first two
// rows ("TABLES (n)"), then one row per table with the table icon in column 0, on a pale
// blue-grey band; selected rows show the selection gradient and a white name.
#include <QtGui/QColor>
#include <QtCore/QString>

namespace platform {
class Graphics;
}

namespace TableListPaint {

inline constexpr int rowHeight = 20;
// Rows 0 (heading) and 1 (spacer) come before the first table's row.
inline constexpr int firstTableRow = 2;
inline const QColor bandColour{218, 222, 232};
inline const QColor headingTextColour{63, 63, 63};

// "TABLES (n)".
QString countedHeading(int64_t tableCount);
// The colour of a table's name: white when selected, grey in an inactive window, else black.
QColor nameColour(bool selected, bool windowInactive);
// Paints the cell (row 0 or 1, column 0 or 1) as its piece of the heading band: the four
// pieces, each drawn with its own offset, join into one text across the band. The offsets are
// the list's own (`firstColumnWidth`, the cell's height), which grow with a larger font.
void paintHeadingPiece(platform::Graphics &g, const QString &heading, int row, int column, int firstColumnWidth);
// Paints a table row's cell: the gradient when selected, else the band colour; the table icon
// centred when `withIcon`.
void paintTableCell(platform::Graphics &g, bool selected, bool withIcon);

} // namespace TableListPaint
