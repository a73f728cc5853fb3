// Pictures of the grid and the custom controls: header band, check marks, the NULL marker,
// the bookmark strip, the footer bar's parts, grips and the cursors' pictures.
#include "Catalogue.h"
#include "Draw.h"
#include "Glyphs.h"

namespace draw {

namespace {

QRectF whole(const QSizeF &s) { return QRectF(QPointF(0, 0), s); }

// The check box of the set: a 13-pixel rounded square centred in the picture.
QRectF checkBox(const QSizeF &s) { return QRectF(1.5, 1.5, s.width() - 3, s.height() - 3); }

// The popup field of a footer bar, drawn whole; its three pictures are slices of it.
void popupField(QPainter &p, double width, double offset)
{
    // Moving the origin left brings column `offset` of the field to the picture's left edge, and
    // the picture's own bounds cut off the rest. With offset 10, field column 10 lands at x = 0.
    p.translate(-offset, 0);
    const QRectF field(0, 0, width, 18);
    // Radius 9 is half the height of 18, so the ends are half circles and the straight part runs
    // from x = 9 to 22.
    roundBox(p, field, 9, verticalGradient(field, ink::white, ink::surface), ink::line);
    // With width 31 the chevrons span x = 16 to 25, clear of the middle slice taken from 10 and
    // inside the right one, which starts at 13.
    glyph::chevronsUpDown(p, QRectF(width - 15, 4, 9, 10), ink::slateSoft, 1.3);
}

constexpr double kPopupFieldWidth = 31; // 9 left + 4 middle + 18 right

} // namespace

void headerbackground(QPainter &p, const QSizeF &s)
{
    p.fillRect(whole(s), verticalGradient(whole(s), QColor(0xFB, 0xFB, 0xFC), QColor(0xEE, 0xF0, 0xF3)));
    // Painted after the gradient, which would otherwise cover it; the rule takes the bottom row,
    // whereas footerbarbg() puts its rule on the top row.
    p.fillRect(QRectF(0, s.height() - 1, s.width(), 1), ink::line);
}

void greenCheckmark(QPainter &p, const QSizeF &s)
{
    glyph::checkbox(p, checkBox(s), ink::green, 1.0, true, ink::green);
}

void whiteCheckmark(QPainter &p, const QSizeF &s)
{
    roundBox(p, checkBox(s), 3, ink::white, ink::white);
    // In a 16-pixel picture the box runs from 1.5 to 14.5, which leaves the tick 4 to 12, a square
    // of 8.
    glyph::tick(p, checkBox(s).adjusted(2.5, 2.5, -2.5, -2.5), ink::blueDark, 1.8);
}

void greenUnCheckmark(QPainter &p, const QSizeF &s)
{
    roundBox(p, checkBox(s), 3, verticalGradient(checkBox(s), ink::white, ink::surface), QColor(0xA9, 0xB0, 0xBA));
}

void whiteCheckmarklight(QPainter &p, const QSizeF &s)
{
    // Alpha 56 of 255 leaves the face about 22% opaque, so what lies behind the picture shows
    // through, while the outline at 230 stays nearly solid.
    roundBox(p, checkBox(s), 3, QColor(255, 255, 255, 56), QColor(255, 255, 255, 230), 1.2);
}

void nulpic(QPainter &p, const QSizeF &s)
{
    roundBox(p, whole(s), 6, QColor(0xEC, 0xEE, 0xF2), QColor(0xC9, 0xCE, 0xD6));
    // Lowering just the top edge by 0.5 moves the middle of the text's box down by 0.25.
    centredText(p, whole(s).adjusted(0, 0.5, 0, 0), QStringLiteral("NULL"), 8,
                QColor(0x5F, 0x68, 0x75)); // 4.8:1 on the badge
}

void bookmark(QPainter &p, const QSizeF &s)
{
    QLinearGradient g(0, 0, s.width(), 0);
    g.setColorAt(0, QColor(0xF3, 0xF4, 0xF6));
    g.setColorAt(1, QColor(0xE6, 0xE9, 0xED));
    p.fillRect(whole(s), g);
    p.fillRect(QRectF(s.width() - 1, 0, 1, s.height()), ink::line);
}

void footerbarbg(QPainter &p, const QSizeF &s)
{
    p.fillRect(whole(s), verticalGradient(whole(s), QColor(0xF8, 0xF9, 0xFA), QColor(0xE9, 0xEC, 0xEF)));
    p.fillRect(QRectF(0, 0, s.width(), 1), ink::line);
}

void footerdivider(QPainter &p, const QSizeF &s)
{
    QLinearGradient g(0, 0, 0, s.height());
    // Both end stops have alpha 0, so the line fades in over the first quarter and out over the
    // last. At height 20 it is at full strength from y = 5 to 15.
    g.setColorAt(0, QColor(0xC6, 0xCB, 0xD2, 0));
    g.setColorAt(0.25, ink::line);
    g.setColorAt(0.75, ink::line);
    g.setColorAt(1, QColor(0xC6, 0xCB, 0xD2, 0));
    p.fillRect(QRectF(0, 1, 1, s.height() - 1), g);
}

void footerPopupleft(QPainter &p, const QSizeF &) { popupField(p, kPopupFieldWidth, 0); }
// Starts past the rounded left end, where the columns are alike, so this slice can be repeated or
// stretched sideways without a seam.
void footerpopupbg(QPainter &p, const QSizeF &) { popupField(p, kPopupFieldWidth, 10); }
void footerpopupright(QPainter &p, const QSizeF &) { popupField(p, kPopupFieldWidth, kPopupFieldWidth - 18); }

void dimple(QPainter &p, const QSizeF &s)
{
    // The ellipse fills the picture to its edges, so a pen's outline would be half cut off there.
    p.setPen(Qt::NoPen);
    p.setBrush(ink::grey);
    p.drawEllipse(whole(s));
}

void sheetbottomrail(QPainter &p, const QSizeF &s)
{
    p.fillRect(whole(s), verticalGradient(whole(s), QColor(0xF6, 0xF7, 0xF9), QColor(0xE8, 0xEB, 0xEE)));
}

void disclose(QPainter &p, const QSizeF &s) { glyph::triangle(p, whole(s), ink::slateSoft, true); }
void undisclose(QPainter &p, const QSizeF &s) { glyph::triangle(p, whole(s), ink::slateSoft, false); }

void resizerhorpic(QPainter &p, const QSizeF &s) { glyph::resizeArrows(p, whole(s).adjusted(1, 1, -1, -1), true); }
void resizervertpic(QPainter &p, const QSizeF &s) { glyph::resizeArrows(p, whole(s).adjusted(1, 1, -1, -1), false); }

} // namespace draw
