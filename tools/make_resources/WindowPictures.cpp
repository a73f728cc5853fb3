// Pictures of the dialogs and other windows: the favourites' and lists' small buttons, the
// resize grips, the help banner, the logo and the About window's backdrop.
#include "Catalogue.h"
#include "Draw.h"
#include "Glyphs.h"

#include <QtGui/QRadialGradient>

namespace draw {

namespace {

QRectF whole(const QSizeF &s) { return QRectF(QPointF(0, 0), s); }

// The 24-pixel round list button of the preferences and favourites windows.
void listButton(QPainter &p, const QSizeF &s, void (*sign)(QPainter &, const QRectF &, const QColor &, double),
                const QColor &colour)
{
    const QRectF circle = whole(s).adjusted(2, 2, -2, -2);
    p.setPen(QPen(ink::line, 1));
    p.setBrush(verticalGradient(circle, ink::white, ink::surfaceDim));
    // A pen 1 wide straddles its path, so the half-pixel inset keeps the ring within `circle`. In
    // a 24-pixel picture that is 2 to 22, and the sign below gets 7 to 17.
    p.drawEllipse(circle.adjusted(0.5, 0.5, -0.5, -0.5));
    sign(p, circle.adjusted(5, 5, -5, -5), colour, 2.0);
}

// The two flags are independent and give the four pictures below: `flat` picks a square-cornered
// plain face over a rounded shaded one, `checked` affects just the box drawn on it.
void checkAllButton(QPainter &p, const QSizeF &s, bool checked, bool flat)
{
    const QRectF face = whole(s).adjusted(1, 2, -1, -2);
    if (flat) {
        p.setPen(QPen(ink::line, 1));
        p.setBrush(ink::surface);
        p.drawRect(face.adjusted(0.5, 0.5, -0.5, -0.5));
    } else {
        roundBox(p, face, 5, verticalGradient(face, ink::white, ink::surface), ink::line);
    }
    glyph::checkbox(p, face.adjusted(5.5, 5.5, -5.5, -5.5), ink::slateSoft, 1.2, checked, ink::green);
}

// Fits duplicate() to listButton()'s pointer type and ignores the width of 2.0 passed there in
// favour of 1.5.
void duplicateSign(QPainter &p, const QRectF &r, const QColor &c, double) { glyph::duplicate(p, r, c, 1.5); }

} // namespace

void addrow(QPainter &p, const QSizeF &s) { listButton(p, s, glyph::plus, ink::green); }
void duprow(QPainter &p, const QSizeF &s) { listButton(p, s, duplicateSign, ink::slate); }
void deleterow(QPainter &p, const QSizeF &s) { listButton(p, s, glyph::minus, ink::red); }
void checkallnew(QPainter &p, const QSizeF &s) { checkAllButton(p, s, true, false); }
void uncheckallnew(QPainter &p, const QSizeF &s) { checkAllButton(p, s, false, false); }
void checkallnewwin(QPainter &p, const QSizeF &s) { checkAllButton(p, s, true, true); }
void uncheckallnewwin(QPainter &p, const QSizeF &s) { checkAllButton(p, s, false, true); }

void resizer(QPainter &p, const QSizeF &s)
{
    p.setPen(strokePen(ink::grey, 1.3));
    // Each line joins the right side to the bottom at 45 degrees. For d = 4 it runs from 5.5 above
    // the bottom edge to 5.5 left of the right edge; the longest reaches 13.5 from the corner.
    for (double d : {4.0, 8.0, 12.0})
        p.drawLine(QPointF(s.width() - 1.5, s.height() - 1.5 - d), QPointF(s.width() - 1.5 - d, s.height() - 1.5));
}

void WINRESIZER(QPainter &p, const QSizeF &s)
{
    p.setPen(Qt::NoPen);
    p.setBrush(ink::grey);
    // The inner loop starts at 2 - row, so the rows hold one, two and three dots, a triangle
    // filling the lower right corner. Dots are 2 wide at a pitch of 4, and the last leaves a
    // margin of 2.
    for (int row = 0; row < 3; ++row)
        for (int col = 2 - row; col < 3; ++col)
            p.drawRect(QRectF(s.width() - 4 - (2 - col) * 4, s.height() - 4 - (2 - row) * 4, 2, 2));
}

void helpbanner(QPainter &p, const QSizeF &s)
{
    // The disc is fixed in place with its middle at y = 23.5, while the word "Help" is centred on
    // the picture's height, so the two line up at a height of 47.
    const QRectF circle(4, 8.5, 30, 30);
    p.setPen(Qt::NoPen);
    p.setBrush(verticalGradient(circle, ink::blue.lighter(112), ink::blueDark));
    p.drawEllipse(circle);
    centredText(p, circle.adjusted(0, 1, 0, 0), QStringLiteral("?"), 20, ink::white);
    centredText(p, QRectF(38, 0, s.width() - 38, s.height()), QStringLiteral("Help"), 20, ink::slate);
}

// The program's logo: a blue tile with a white database drum, drawn to the picture's size.
void logo(QPainter &p, const QSizeF &s)
{
    // One unit is a 64th of the width, and the height is never consulted, so the picture has to be
    // square for the tile to sit centred. At 128 wide, u is 2 and the tile spans 6 to 122.
    const double u = s.width() / 64.0;
    const QRectF tile(3 * u, 3 * u, 58 * u, 58 * u);
    QLinearGradient g(tile.topLeft(), tile.bottomRight());
    g.setColorAt(0, QColor(0x4C, 0x95, 0xF5));
    g.setColorAt(1, QColor(0x3B, 0x4F, 0xC9));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawRoundedRect(tile, 14 * u, 14 * u);
    glyph::cylinder(p, QRectF(18 * u, 13 * u, 28 * u, 35 * u), QColor(255, 255, 255, 235), QColor(0x2D, 0x4C, 0xB8),
                    2.0 * u);
    // A tail on the drum's lower right, the stroke of the name's first letter.
    p.setPen(strokePen(ink::white, 4.5 * u));
    // Drawn last, so that it lies over the drum: it starts inside the drum's box, which ends at 46
    // by 48 units, and finishes outside it but still on the tile.
    p.drawLine(QPointF(40 * u, 44 * u), QPointF(50 * u, 53 * u));
}

void aboutback(QPainter &p, const QSizeF &s)
{
    p.fillRect(whole(s), verticalGradient(whole(s), QColor(0xF2, 0xF6, 0xFD), ink::white));
    // The glow's middle stays 120 from the top whatever the height. Past the radius of 170 the
    // last stop's zero alpha carries on, so filling the whole picture with it leaves the far parts
    // unchanged.
    QRadialGradient glow(QPointF(s.width() / 2, 120), 170);
    glow.setColorAt(0, QColor(0x4C, 0x95, 0xF5, 46));
    glow.setColorAt(1, QColor(0x4C, 0x95, 0xF5, 0));
    p.fillRect(whole(s), glow);
    p.fillRect(QRectF(0, s.height() - 1, s.width(), 1), ink::lineSoft);
}

} // namespace draw
