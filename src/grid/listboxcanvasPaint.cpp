// The grid's paint: for now a plain drawing of the header band with its headings and the
// visible rows with their texts, alternate rows in the green-bar colour, selected rows
// highlighted and NULL cells as the null picture where the grid shows NULL so. The full
// repaint (check boxes, popup cells, sort triangle, drag feedback, cached picture) is still
// to be written.
#include "grid/listboxcanvasClass.h"

#include "platform/Graphics.h"
#include "resources/Pictures.h"

namespace {

constexpr int headerHeight = 16;

} // namespace

void listboxcanvasClass::candraw() { Refresh(); }

// Before drawing: a changed width divides star widths afresh, a changed height refits the
// vertical scroll bar.
void listboxcanvasClass::Event_Paint(platform::Graphics &g)
{
    if (mpic) {
        g.DrawPicture(mpic, 0, 0);
        return;
    }
    if (columnwidths.contains(QLatin1Char('*')) && Width() != lastwidth) {
        if (loadcolsfrompopertypane)
            loadcolumnsfromproperty();
        lastwidth = Width();
    }
    if (Height() != lastheight) {
        recalibratescrollbar();
        lastheight = Height();
    }
    layoutcolumns();
    g.ForeColor = Qt::white;
    g.FillRect(0, 0, g.Width(), g.Height());
    g.TextFont = textfont;
    g.TextSize = double(textsize);
    drawrows(g);
    drawheader(g);
}

void listboxcanvasClass::drawheader(platform::Graphics &g)
{
    g.ForeColor = QColor(0xE6, 0xE6, 0xE6);
    g.FillRect(0, 0, g.Width(), headerHeight);
    g.ForeColor = QColor(0xA0, 0xA0, 0xA0);
    g.DrawLine(0, headerHeight - 1, g.Width(), headerHeight - 1);
    for (int64_t c = std::max<int64_t>(0, scrollpositionX()); c < columncount && c <= column.Ubound(); ++c) {
        if (columnishidden(c))
            continue;
        const ColumnClass &record = *column[c];
        if (record.left > g.Width())
            break;
        g.ForeColor = QColor(0xA0, 0xA0, 0xA0);
        g.DrawLine(int(record.left + record.widthactual - 1), 0, int(record.left + record.widthactual - 1), headerHeight - 1);
        if (c > heading.Ubound())
            continue;
        g.ForeColor = Qt::black;
        g.DrawString(heading[c], double(record.left + 4), 12, double(record.widthactual - 8), true);
    }
}

void listboxcanvasClass::drawrows(platform::Graphics &g)
{
    const int64_t rowHeight = std::max<int64_t>(1, defaultrowheight);
    const platform::PicturePtr nullPicture = shownullasgraphic ? nulpic() : nullptr;
    for (int64_t r = std::max<int64_t>(0, scrollposition()); r < listcount(); ++r) {
        const int64_t top = headerHeight + (r - scrollposition()) * rowHeight;
        if (top > g.Height())
            break;
        const bool isSelected = r <= selected.Ubound() && selected[r];
        g.ForeColor = isSelected ? QColor(0x38, 0x75, 0xD7) : (r % 2 == 1 ? greenbarcolor : QColor(Qt::white));
        g.FillRect(0, int(top), g.Width(), int(rowHeight));
        for (int64_t c = std::max<int64_t>(0, scrollpositionX()); c < columncount && c <= column.Ubound(); ++c) {
            if (columnishidden(c) || c > cells.ColumnUbound())
                continue;
            const ColumnClass &record = *column[c];
            if (record.left > g.Width())
                break;
            if (nullPicture && cellisnull(r, c)) {
                g.DrawPicture(nullPicture, int(record.left + 4), int(top + (rowHeight - nullPicture->Height()) / 2));
                continue;
            }
            const QString text = cell(r, c);
            const double room = double(record.widthactual - 8);
            double x = double(record.left + 4);
            if (record.alignment == 3)
                x += std::max(0.0, room - g.StringWidth(text));
            else if (record.alignment == 2)
                x += std::max(0.0, (room - g.StringWidth(text)) / 2);
            g.ForeColor = isSelected ? QColor(Qt::white) : QColor(Qt::black);
            g.DrawString(text, x, double(top + rowHeight - 5), room, true);
        }
    }
}
