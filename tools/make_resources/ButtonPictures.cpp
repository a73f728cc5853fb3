// The main window's small pictures: the search rows' buttons and picker, the footer icons,
// the picture buttons of the Content and Structure pages and the table list's pieces.
#include "Catalogue.h"
#include "Draw.h"
#include "Glyphs.h"

namespace draw {

namespace {

// Drawers work in picture pixels with the origin at the top left, so this rectangle covers the
// picture from edge to edge and the faces below inset it as they need.
QRectF whole(const QSizeF &s) { return QRectF(QPointF(0, 0), s); }

// refreshFace strokes its arrow with this width too, whatever the size of its button.
constexpr double kIconStroke = 1.5; // footer icons, 16 x 16
// Thirteen pixels with a margin of 1.5 on either side make up the 16 that the footer icons count
// on. Their drawers leave the size argument unnamed, so a different size in the catalogue would
// add or cut edge space without scaling the icon.
const QRectF kIconBox(1.5, 1.5, 13, 13);

// Only stripButton tells all three states apart. paramButton, refreshFace and prejudiceFace test
// for Down alone, so Inactive passed to them would give the Rest look.
enum class Face { Rest, Down, Inactive };

// Down keeps the slate glyph; a pressed button is told by its darker face instead.
QColor glyphColour(Face face) { return face == Face::Inactive ? ink::grey : ink::slate; }

// The round search-row button with its sign.
void paramButton(QPainter &p, const QSizeF &s, bool plus, Face face)
{
    // In a 20 pixel square picture the circle spans 1 to 19 and the sign's box below spans 4 to
    // 16, so the sign gets 12 pixels.
    const QRectF circle = whole(s).adjusted(1, 1, -1, -1);
    p.setPen(QPen(face == Face::Down ? QColor(0xA3, 0xAA, 0xB4) : ink::line, 1.0));
    // Both arms are wrapped in QBrush because a colour and a gradient share no common type for the
    // conditional.
    p.setBrush(face == Face::Down ? QBrush(ink::pressed)
                                  : QBrush(verticalGradient(circle, ink::white, ink::surfaceDim)));
    // The pen straddles the path, so the half pixel inset keeps the whole 1 pixel outline inside
    // the circle.
    p.drawEllipse(circle.adjusted(0.5, 0.5, -0.5, -0.5));
    const QRectF sign = circle.adjusted(3, 3, -3, -3);
    const QColor colour = plus ? ink::green : ink::red;
    // darker(120) divides the colour's brightness by 1.2, so the sign darkens together with the
    // pressed face.
    if (plus)
        glyph::plus(p, sign, face == Face::Down ? colour.darker(120) : colour, 1.8);
    else
        glyph::minus(p, sign, face == Face::Down ? colour.darker(120) : colour, 1.8);
}

// The field-values picker: a rounded button with a chevron.
void pickerFace(QPainter &p, const QSizeF &s, const QBrush &fill, const QColor &border, const QColor &chevron,
                bool upDown)
{
    // The fill arrives ready made, so gradients must already be in picture coordinates. The
    // chevron loses 5 pixels at each side and 6 at top and bottom, so the picture must be wider
    // than 10 and taller than 12 pixels.
    const QRectF face = whole(s).adjusted(1, 1, -1, -1);
    roundBox(p, face, 4, fill, border);
    const QRectF box = face.adjusted(4, 5, -4, -5);
    if (upDown)
        glyph::chevronsUpDown(p, box, chevron, 1.6);
    else
        glyph::chevronDown(p, box, chevron, 1.6);
}

// A square picture button of the Structure page's header strip.
void stripButton(QPainter &p, const QSizeF &s, Face face,
                 void (*glyphFn)(QPainter &, const QRectF &, const QColor &, double))
{
    // Together with the 5 pixel inset of the glyph this takes 6 pixels off each side: a 24 pixel
    // square button leaves a 12 pixel glyph.
    const QRectF box = whole(s).adjusted(1, 1, -1, -1);
    if (face == Face::Down)
        roundBox(p, box, 5, ink::pressed, QColor(0xB4, 0xBB, 0xC4));
    else
        roundBox(p, box, 5, verticalGradient(box, ink::white, ink::surface),
                 face == Face::Inactive ? ink::lineSoft : ink::line);
    glyphFn(p, box.adjusted(5, 5, -5, -5), glyphColour(face), 1.5);
}

// At Rest no face is painted at all, only the arrow, so whatever lies under the picture's canvas
// stays as it was; Down adds the pressed box.
void refreshFace(QPainter &p, const QSizeF &s, Face face, bool withList)
{
    // The transparent border has zero alpha, which makes roundBox drop the pen and its half pixel
    // inset, so the fill reaches the box's full edge.
    if (face == Face::Down)
        roundBox(p, whole(s).adjusted(1, 1, -1, -1), 4, ink::pressed, Qt::transparent);
    // The arrow is a centred square that leaves 3 pixels on the shorter axis. In a 32 x 20 picture
    // the side is 14 and the box runs from 9 to 23 across and 3 to 17 down.
    const double side = std::min(s.width(), s.height()) - 6;
    const QRectF box(s.width() / 2 - side / 2, s.height() / 2 - side / 2, side, side);
    glyph::refresh(p, box, face == Face::Down ? ink::blueDark : ink::slate, kIconStroke);
    // The three bars reach 6 pixels past the arrow's box, to 29 in a 32 x 20 picture. The picture
    // must be over 6 pixels wider than it is high, or the bars run off the right edge.
    if (withList) {
        p.setPen(strokePen(ink::blue, 1.2));
        p.drawLine(QPointF(box.right() + 2, box.top() + 3), QPointF(box.right() + 6, box.top() + 3));
        p.drawLine(QPointF(box.right() + 2, box.center().y()), QPointF(box.right() + 6, box.center().y()));
        p.drawLine(QPointF(box.right() + 2, box.bottom() - 3), QPointF(box.right() + 6, box.bottom() - 3));
    }
}

// Matches the parameter list of stripButton's function pointer exactly. A glyph with a further
// argument, such as the filled flag of glyph::star, would need a wrapper of this kind to fix that
// argument.
void documentGlyph(QPainter &p, const QRectF &r, const QColor &c, double w) { glyph::document(p, r, c, w); }
void bookGlyph(QPainter &p, const QRectF &r, const QColor &c, double w) { glyph::book(p, r, c, w); }

} // namespace

// ---- search rows ----

void addparameter(QPainter &p, const QSizeF &s) { paramButton(p, s, true, Face::Rest); }
void addparameterdown(QPainter &p, const QSizeF &s) { paramButton(p, s, true, Face::Down); }
void subtractparameter(QPainter &p, const QSizeF &s) { paramButton(p, s, false, Face::Rest); }
void subtractparameterdown(QPainter &p, const QSizeF &s) { paramButton(p, s, false, Face::Down); }

void comboboxpopup(QPainter &p, const QSizeF &s)
{
    // The gradient spans the whole picture while the face is inset, so the face starts slightly
    // below the pure top colour.
    pickerFace(p, s, verticalGradient(whole(s), ink::white, ink::surfaceDim), ink::line, ink::slate, false);
}
void comboboxpopupdown(QPainter &p, const QSizeF &s)
{
    pickerFace(p, s, ink::pressed, QColor(0xA3, 0xAA, 0xB4), ink::slate, false);
}
void combobox_yos(QPainter &p, const QSizeF &s)
{
    // The final argument picks the pair of chevrons, up and down, over the single one.
    pickerFace(p, s, verticalGradient(whole(s), ink::blue.lighter(110), ink::blue), ink::blueDark, ink::white, true);
}
void combobox_yosdown(QPainter &p, const QSizeF &s)
{
    pickerFace(p, s, ink::blueDark, ink::blueDark.darker(115), ink::white, true);
}
void comboboxdeactivated_yos(QPainter &p, const QSizeF &s)
{
    pickerFace(p, s, ink::surfaceDim, ink::lineSoft, ink::grey, true);
}
// Bypasses pickerFace for a flat, square-cornered button. Its 0.5 inset puts the 1 pixel border on
// the outermost pixels, where pickerFace leaves a 1 pixel margin.
void comboboxpopupwin(QPainter &p, const QSizeF &s)
{
    const QRectF face = whole(s).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(ink::line, 1));
    p.setBrush(ink::surface);
    p.drawRect(face);
    glyph::triangle(p, face.adjusted(5, 6, -5, -6), ink::slate, true);
}
void comboboxpopupdisabled(QPainter &p, const QSizeF &s)
{
    pickerFace(p, s, ink::surface, ink::lineSoft, ink::lineSoft.darker(115), false);
}
void comboboxpopupgray(QPainter &p, const QSizeF &s)
{
    pickerFace(p, s, verticalGradient(whole(s), QColor(0x8E, 0x96, 0xA1), QColor(0x74, 0x7C, 0x88)),
               QColor(0x5F, 0x67, 0x72), ink::white, false);
}

// ---- footer icons ----

void footeraddrecord(QPainter &p, const QSizeF &) { glyph::plus(p, kIconBox, ink::slate, 1.8); }
void footerdeleterecord(QPainter &p, const QSizeF &) { glyph::minus(p, kIconBox, ink::slate, 1.8); }
void footerduplicate(QPainter &p, const QSizeF &) { glyph::duplicate(p, kIconBox, ink::slate, kIconStroke); }
void footerrefresh(QPainter &p, const QSizeF &) { glyph::refresh(p, kIconBox, ink::slate, kIconStroke); }
void footersummation(QPainter &p, const QSizeF &) { glyph::sigma(p, kIconBox, ink::slate, kIconStroke); }
void footerresizecolumns(QPainter &p, const QSizeF &) { glyph::resizeColumns(p, kIconBox, ink::slate, kIconStroke); }
void footershowallcols(QPainter &p, const QSizeF &) { glyph::columns(p, kIconBox, ink::slate, kIconStroke, 3); }
void footersort(QPainter &p, const QSizeF &) { glyph::sortArrows(p, kIconBox, ink::slate, kIconStroke); }
void footerglobal(QPainter &p, const QSizeF &) { glyph::globe(p, kIconBox, ink::blue, kIconStroke); }
void footerclipboard(QPainter &p, const QSizeF &) { glyph::clipboard(p, kIconBox, ink::slate, kIconStroke); }
void footerview(QPainter &p, const QSizeF &) { glyph::star(p, kIconBox, ink::amber, 1.2, true); }
void footerundo(QPainter &p, const QSizeF &) { glyph::undo(p, kIconBox, ink::slate, kIconStroke, false); }
// The final argument mirrors the undo arrow, so both icons come from one path.
void footerredo(QPainter &p, const QSizeF &) { glyph::undo(p, kIconBox, ink::slate, kIconStroke, true); }

void footerlimitcols(QPainter &p, const QSizeF &)
{
    // The columns end at x = 11 and the funnel starts at 8, so they overlap and the funnel must be
    // drawn second to lie on top.
    glyph::columns(p, QRectF(1, 1.5, 10, 13), ink::slate, kIconStroke, 2);
    glyph::funnel(p, QRectF(8, 6.5, 7.5, 8.5), ink::blue, 1.3);
}

void footeremptytable(QPainter &p, const QSizeF &)
{
    glyph::table(p, QRectF(1, 1.5, 12, 12), ink::slate, 1.3, ink::lineSoft);
    // glyph::table leaves its own pen set; without this the disc would get a slate outline and
    // grow past its 8 pixels, which already touch the icon's right and bottom edges.
    p.setPen(Qt::NoPen);
    p.setBrush(ink::red);
    p.drawEllipse(QRectF(8, 8, 8, 8));
    glyph::cross(p, QRectF(8, 8, 8, 8), Qt::white, 1.4);
}

// ---- picture buttons ----

void refreshtablessmall(QPainter &p, const QSizeF &s) { refreshFace(p, s, Face::Rest, false); }
void refreshtablessmalldown(QPainter &p, const QSizeF &s) { refreshFace(p, s, Face::Down, false); }
void showcreatetable(QPainter &p, const QSizeF &s) { stripButton(p, s, Face::Rest, documentGlyph); }
void showcreatetabledown(QPainter &p, const QSizeF &s) { stripButton(p, s, Face::Down, documentGlyph); }
void showcreatetableinactive(QPainter &p, const QSizeF &s) { stripButton(p, s, Face::Inactive, documentGlyph); }
void reservedwords(QPainter &p, const QSizeF &s) { stripButton(p, s, Face::Rest, bookGlyph); }
void reservedwordsdown(QPainter &p, const QSizeF &s) { stripButton(p, s, Face::Down, bookGlyph); }
void reservedwordsinactive(QPainter &p, const QSizeF &s) { stripButton(p, s, Face::Inactive, bookGlyph); }

namespace {
// The face follows the size given, but both glyphs sit at fixed places and reach x = 25 and y =
// 17, so a smaller picture would crop them. The arrow's box overlaps the table's between x = 15
// and 17, hence the drawing order.
void prejudiceFace(QPainter &p, const QSizeF &s, Face face)
{
    const QRectF box = whole(s).adjusted(1, 1, -1, -1);
    roundBox(p, box, 5,
             face == Face::Down ? QBrush(ink::pressed) : QBrush(verticalGradient(box, ink::white, ink::surface)),
             ink::line);
    glyph::table(p, QRectF(5, 5, 12, 12), ink::slate, 1.2, QColor(0xBF, 0xD7, 0xFA));
    glyph::refresh(p, QRectF(15, 6, 10, 10), face == Face::Down ? ink::blueDark : ink::blue, 1.4);
}
} // namespace

// This name has "w" where its pressed partner has "with"; both spellings must agree with the
// declarations in Catalogue.h.
void contentwprejudice(QPainter &p, const QSizeF &s) { prejudiceFace(p, s, Face::Rest); }
void contentwithprejudicedown(QPainter &p, const QSizeF &s) { prejudiceFace(p, s, Face::Down); }
// Draws exactly what refreshtablessmall does; only the size passed in can make the two differ.
void refreshtables(QPainter &p, const QSizeF &s) { refreshFace(p, s, Face::Rest, false); }
void refreshtablesdown(QPainter &p, const QSizeF &s) { refreshFace(p, s, Face::Down, false); }
void refreshindex(QPainter &p, const QSizeF &s) { refreshFace(p, s, Face::Rest, true); }
void refreshindexdown(QPainter &p, const QSizeF &s) { refreshFace(p, s, Face::Down, true); }

// ---- table list, corners and the tab strip ----

void tableicon(QPainter &p, const QSizeF &) { glyph::table(p, QRectF(1, 2, 14, 12), ink::slateSoft, 1.2, ink::blue); }

void selectiongradient(QPainter &p, const QSizeF &s)
{
    p.fillRect(whole(s), verticalGradient(whole(s), QColor(0x4A, 0x8F, 0xF0), QColor(0x2A, 0x6E, 0xDA)));
}

void scrollbarslowerright(QPainter &p, const QSizeF &s)
{
    p.fillRect(whole(s), ink::surface);
    // The hairlines go over the background, so the fill has to come first. Whole-pixel rectangles
    // keep them sharp without depending on a pen.
    p.fillRect(QRectF(0, 0, s.width(), 1), ink::lineSoft);
    p.fillRect(QRectF(0, 0, 1, s.height()), ink::lineSoft);
}

void ApertureTabs(QPainter &p, const QSizeF &s)
{
    p.fillRect(whole(s), verticalGradient(whole(s), QColor(0xF3, 0xF4, 0xF6), QColor(0xE4, 0xE7, 0xEB)));
    // Starts one pixel above the bottom edge, so it covers the last row: y = 23 in a picture 24
    // high.
    p.fillRect(QRectF(0, s.height() - 1, s.width(), 1), ink::line);
}

} // namespace draw
