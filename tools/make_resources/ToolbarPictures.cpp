// The toolbar's icons: a rounded tile in the page's colour with a white glyph. The tile's
// outline is what the masks cut, so icons that share a mask share the tile.
#include "Catalogue.h"
#include "Draw.h"
#include "Glyphs.h"

namespace draw {

namespace {

constexpr double kGlyphStroke = 2.2;

const QRectF kTile(2, 2, 28, 28);
const QRectF kGlyphBox(9, 9, 14, 14);

void tile(QPainter &p, const QColor &colour)
{
    QLinearGradient g(kTile.topLeft(), kTile.bottomLeft());
    g.setColorAt(0, colour.lighter(112));
    g.setColorAt(1, colour.darker(106));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawRoundedRect(kTile, 7, 7);
    // A soft top light gives the flat tile a little depth.
    p.setBrush(QColor(255, 255, 255, 30));
    p.drawRoundedRect(QRectF(kTile.left(), kTile.top(), kTile.width(), kTile.height() / 2), 7, 7);
}

} // namespace

void menudbpopuplite(QPainter &p, const QSizeF &)
{
    tile(p, QColor(0x56, 0x66, 0x7D));
    glyph::cylinder(p, QRectF(9.5, 8, 13, 16), QColor(255, 255, 255, 40), ink::white, 1.8);
}

void contentmenubutton(QPainter &p, const QSizeF &)
{
    tile(p, ink::blue);
    glyph::table(p, QRectF(8, 9, 16, 14), ink::blueDark, 1.4, QColor(0xBF, 0xD7, 0xFA));
}

void viewsmenubutton(QPainter &p, const QSizeF &)
{
    tile(p, ink::teal);
    glyph::eye(p, QRectF(7, 9, 18, 14), ink::white, kGlyphStroke);
}

void customquerymenubutton(QPainter &p, const QSizeF &)
{
    tile(p, ink::indigo);
    glyph::prompt(p, kGlyphBox, ink::white, kGlyphStroke);
}

void structuremenubutton1(QPainter &p, const QSizeF &)
{
    tile(p, ink::orange);
    glyph::schema(p, QRectF(8, 8, 16, 16), ink::white, 1.8);
}

void triggermenubutton(QPainter &p, const QSizeF &)
{
    tile(p, ink::purple);
    glyph::bolt(p, QRectF(8, 7, 16, 18), ink::white);
}

namespace {

// AutoCommit: a ring of two arrows around an "A".
void autoCommitGlyph(QPainter &p, const QColor &tileColour)
{
    tile(p, tileColour);
    glyph::refresh(p, QRectF(7, 7, 18, 18), ink::white, 2.0);
    centredText(p, QRectF(7, 7.5, 18, 18), QStringLiteral("A"), 9, ink::white);
}

} // namespace

void acommiton(QPainter &p, const QSizeF &) { autoCommitGlyph(p, ink::green); }
void acommitoff(QPainter &p, const QSizeF &) { autoCommitGlyph(p, ink::grey); }

void starttx(QPainter &p, const QSizeF &)
{
    tile(p, ink::amber);
    glyph::play(p, QRectF(9, 8, 16, 16), ink::white);
}

void rollback(QPainter &p, const QSizeF &)
{
    tile(p, ink::red);
    glyph::undo(p, QRectF(7.5, 7.5, 17, 17), ink::white, kGlyphStroke, false);
}

void commit(QPainter &p, const QSizeF &)
{
    tile(p, ink::green);
    glyph::tick(p, QRectF(8.5, 9, 15, 14), ink::white, 2.6);
}

} // namespace draw
