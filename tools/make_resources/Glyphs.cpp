/*
 * Draws the line-art shapes that the pictures are composed of, each into a rectangle chosen by the
 * caller. Points are mostly fractions of that rectangle, so a shape scales with it, while a stroke
 * width passed in stays in painter units and does not. The only shared state is the painter: a
 * glyph sets the pen and brush it needs and leaves them changed, so callers must set their own
 * afterwards. Glyphs that clip or transform the painter save and restore it around that work.
 */
#include "Glyphs.h"

#include "Draw.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtGui/QPolygonF>

#include <cmath>

namespace glyph {

namespace {

// A point of `r` given in fractions of its width and height.
QPointF at(const QRectF &r, double fx, double fy) { return {r.left() + fx * r.width(), r.top() + fy * r.height()}; }

// Clearing the brush matters as much as setting the pen: a fill left by an earlier glyph would
// otherwise flood closed shapes and polygons. The round caps reach half of `w` beyond each end
// point.
void stroke(QPainter &p, const QColor &c, double w)
{
    p.setPen(strokePen(c, w));
    p.setBrush(Qt::NoBrush);
}

// An arrow head at `tip`, pointing along `angleDegrees` (0 = right, 90 = down).
void arrowHead(QPainter &p, QPointF tip, double angleDegrees, double size, const QColor &c)
{
    // No sign flip is needed for 90 to mean down, because y grows downwards in the painter.
    const double a = angleDegrees * M_PI / 180.0;
    // With the tip at (10, 5), angle 0 and size 4, `back` is (-4, 0) and `side` is (0, 2.48),
    // which gives the corners (10, 5), (6, 7.48) and (6, 2.52).
    const QPointF back(-std::cos(a) * size, -std::sin(a) * size);
    const QPointF side(-std::sin(a) * size * 0.62, std::cos(a) * size * 0.62);
    // Without a pen the head keeps its exact size and a sharp tip. It also replaces the caller's
    // stroke, so glyphs draw their lines first and their heads last.
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawPolygon(QPolygonF({tip, tip + back + side, tip + back - side}));
}

} // namespace

void plus(QPainter &p, const QRectF &r, const QColor &c, double w)
{
    stroke(p, c, w);
    p.drawLine(at(r, 0.5, 0.15), at(r, 0.5, 0.85));
    p.drawLine(at(r, 0.15, 0.5), at(r, 0.85, 0.5));
}

// Uses the same bar as plus, so the two signs line up when shown side by side.
void minus(QPainter &p, const QRectF &r, const QColor &c, double w)
{
    stroke(p, c, w);
    p.drawLine(at(r, 0.15, 0.5), at(r, 0.85, 0.5));
}

void tick(QPainter &p, const QRectF &r, const QColor &c, double w)
{
    stroke(p, c, w);
    // One polyline rather than two lines, so the corner gets a proper round join.
    p.drawPolyline(QPolygonF({at(r, 0.12, 0.52), at(r, 0.4, 0.8), at(r, 0.88, 0.2)}));
}

void cross(QPainter &p, const QRectF &r, const QColor &c, double w)
{
    stroke(p, c, w);
    p.drawLine(at(r, 0.2, 0.2), at(r, 0.8, 0.8));
    p.drawLine(at(r, 0.8, 0.2), at(r, 0.2, 0.8));
}

void refresh(QPainter &p, const QRectF &r, const QColor &c, double w)
{
    // The 14% margin leaves room for the arrow head, which sticks out beyond the ring.
    const QRectF ring = r.adjusted(r.width() * 0.14, r.height() * 0.14, -r.width() * 0.14, -r.height() * 0.14);
    stroke(p, c, w);
    // Qt counts arcs in sixteenths of a degree, counterclockwise from three o'clock. This one runs
    // from 60 to 330 degrees and leaves a quarter turn open on the right.
    p.drawArc(ring, 60 * 16, 270 * 16);
    // The arrow head sits on the open end of the ring, pointing along the turn.
    const double a = 60 * M_PI / 180.0;
    // The sine is subtracted because arc angles turn counterclockwise while y grows downwards.
    const QPointF end(ring.center().x() + std::cos(a) * ring.width() / 2,
                      ring.center().y() - std::sin(a) * ring.height() / 2);
    // Clockwise along the ring at that end: 30 degrees below the horizontal.
    const double size = r.width() * 0.34;
    // The tip is pushed 0.55 of the head's size past the ring's end, so the head straddles it: for
    // a 10 pixel box the size is 3.4, with 1.87 in front and 1.53 behind.
    arrowHead(p, end + QPointF(std::cos(M_PI / 6), std::sin(M_PI / 6)) * size * 0.55, 30, size, c);
}

void duplicate(QPainter &p, const QRectF &r, const QColor &c, double w)
{
    stroke(p, c, w);
    // Both sides come from the width, so the sheets stay square; the front one ends at 0.34 + 0.56
    // = 0.9 of a square box.
    const double s = r.width() * 0.56, radius = r.width() * 0.1;
    p.drawRoundedRect(QRectF(at(r, 0.1, 0.1), QSizeF(s, s)), radius, radius);
    // The white fill hides the part of the back sheet that lies under the front one.
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(at(r, 0.34, 0.34), QSizeF(s, s)), radius, radius);
}

void table(QPainter &p, const QRectF &r, const QColor &c, double w, const QColor &header)
{
    // Half a stroke of inset keeps the outline inside `r`.
    const QRectF box = r.adjusted(w / 2, w / 2, -w / 2, -w / 2);
    const double radius = r.width() * 0.12;
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawRoundedRect(box, radius, radius);
    QPainterPath clip;
    clip.addRoundedRect(box, radius, radius);
    // The header is a plain rectangle, so it is clipped to the rounded box or its corners would
    // show outside. The restore lifts the clip again before the outline, which would otherwise
    // lose its outer half.
    p.save();
    p.setClipPath(clip);
    p.fillRect(QRectF(box.left(), box.top(), box.width(), box.height() * 0.3), header);
    p.restore();
    stroke(p, c, w);
    p.drawRoundedRect(box, radius, radius);
    p.setPen(strokePen(c, w * 0.7));
    p.drawLine(QPointF(box.left(), box.top() + box.height() * 0.3),
               QPointF(box.right(), box.top() + box.height() * 0.3));
    // 0.65 is halfway between the header's edge at 0.3 and the bottom, so the two rows are equally
    // high.
    p.drawLine(QPointF(box.left(), box.top() + box.height() * 0.65),
               QPointF(box.right(), box.top() + box.height() * 0.65));
    // Starts below the header, which stays undivided.
    p.drawLine(QPointF(box.center().x(), box.top() + box.height() * 0.3), QPointF(box.center().x(), box.bottom()));
}

void sigma(QPainter &p, const QRectF &r, const QColor &c, double w)
{
    stroke(p, c, w);
    p.drawPolyline(
        QPolygonF({at(r, 0.8, 0.18), at(r, 0.22, 0.18), at(r, 0.55, 0.5), at(r, 0.22, 0.82), at(r, 0.8, 0.82)}));
}

void sortArrows(QPainter &p, const QRectF &r, const QColor &c, double w)
{
    stroke(p, c, w);
    // The shafts stop short of the tips, at 0.2 against 0.12 here, so their round ends stay hidden
    // behind the points.
    p.drawLine(at(r, 0.32, 0.2), at(r, 0.32, 0.82));
    p.drawLine(at(r, 0.68, 0.18), at(r, 0.68, 0.8));
    arrowHead(p, at(r, 0.32, 0.12), -90, r.height() * 0.28, c);
    arrowHead(p, at(r, 0.68, 0.88), 90, r.height() * 0.28, c);
}

void resizeColumns(QPainter &p, const QRectF &r, const QColor &c, double w)
{
    stroke(p, c, w);
    p.drawLine(at(r, 0.12, 0.15), at(r, 0.12, 0.85));
    p.drawLine(at(r, 0.88, 0.15), at(r, 0.88, 0.85));
    p.drawLine(at(r, 0.3, 0.5), at(r, 0.7, 0.5));
    // The heads point outwards and are 0.22 of the width long, so their bases lie at 0.48 and 0.52
    // and almost meet.
    arrowHead(p, at(r, 0.26, 0.5), 180, r.width() * 0.22, c);
    arrowHead(p, at(r, 0.74, 0.5), 0, r.width() * 0.22, c);
}

void columns(QPainter &p, const QRectF &r, const QColor &c, double w, int count)
{
    stroke(p, c, w);
    const QRectF box = r.adjusted(w / 2, w / 2, -w / 2, -w / 2);
    p.drawRoundedRect(box, r.width() * 0.1, r.width() * 0.1);
    // `count` is the number of columns, so there is one divider fewer; 1 or less gives just the
    // frame. With a box 10 wide from x = 1, a stroke of 1.5 and two columns, the divider falls at
    // 1.75 + 8.5 / 2 = 6.
    for (int i = 1; i < count; ++i) {
        const double x = box.left() + box.width() * i / count;
        p.drawLine(QPointF(x, box.top()), QPointF(x, box.bottom()));
    }
}

void funnel(QPainter &p, const QRectF &r, const QColor &c, double w)
{
    stroke(p, c, w);
    // The spout's end is slanted, from 0.88 on the right up to 0.78 on the left.
    p.drawPolygon(QPolygonF({at(r, 0.08, 0.12), at(r, 0.92, 0.12), at(r, 0.58, 0.52), at(r, 0.58, 0.88),
                             at(r, 0.42, 0.78), at(r, 0.42, 0.52)}));
}

void globe(QPainter &p, const QRectF &r, const QColor &c, double w)
{
    const QRectF ring = r.adjusted(w / 2 + r.width() * 0.06, w / 2 + r.height() * 0.06, -w / 2 - r.width() * 0.06,
                                   -w / 2 - r.height() * 0.06);
    stroke(p, c, w);
    p.drawEllipse(ring);
    p.setPen(strokePen(c, w * 0.75));
    // The narrow ellipse shares the ring's top and bottom, so it reads as a meridian meeting the
    // poles.
    p.drawEllipse(QRectF(ring.center().x() - ring.width() * 0.22, ring.top(), ring.width() * 0.44, ring.height()));
    p.drawLine(QPointF(ring.left(), ring.center().y()), QPointF(ring.right(), ring.center().y()));
}

void clipboard(QPainter &p, const QRectF &r, const QColor &c, double w)
{
    stroke(p, c, w);
    p.drawRoundedRect(QRectF(at(r, 0.18, 0.16), at(r, 0.82, 0.92)), r.width() * 0.1, r.width() * 0.1);
    // Filled, so that the clip covers the board's top edge running behind it.
    p.setBrush(c);
    p.drawRoundedRect(QRectF(at(r, 0.34, 0.06), at(r, 0.66, 0.24)), r.width() * 0.05, r.width() * 0.05);
    p.setPen(strokePen(c, w * 0.75));
    p.drawLine(at(r, 0.34, 0.5), at(r, 0.66, 0.5));
    p.drawLine(at(r, 0.34, 0.7), at(r, 0.6, 0.7));
}

void star(QPainter &p, const QRectF &r, const QColor &c, double w, bool filled)
{
    QPolygonF points;
    for (int i = 0; i < 10; ++i) {
        // Starts at the top and moves 36 degrees a step; even points are the outer tips and odd
        // ones the notches between them.
        const double a = -M_PI / 2 + i * M_PI / 5;
        const double radius = (i % 2 ? 0.22 : 0.47);
        // The 4% shift evens out the margins, as a star reaches further up than down from its
        // centre: the top tip lands at 0.07 of the height and the lower two at about 0.92.
        points << QPointF(r.center().x() + std::cos(a) * radius * r.width(),
                          r.center().y() + 0.04 * r.height() + std::sin(a) * radius * r.height());
    }
    p.setPen(strokePen(c, w));
    p.setBrush(filled ? QBrush(c) : QBrush(Qt::NoBrush));
    p.drawPolygon(points);
}

void undo(QPainter &p, const QRectF &r, const QColor &c, double w, bool mirrored)
{
    p.save();
    if (mirrored) {
        // Maps x to twice the centre minus x, a flip about the middle of `r`. With the centre at
        // 8, the arrow tip at 2.54 moves to 13.46.
        p.translate(r.center().x() * 2, 0);
        p.scale(-1, 1);
    }
    stroke(p, c, w);
    QPainterPath path(at(r, 0.3, 0.38));
    path.lineTo(at(r, 0.6, 0.38));
    path.cubicTo(at(r, 0.95, 0.38), at(r, 0.95, 0.85), at(r, 0.6, 0.85));
    path.lineTo(at(r, 0.4, 0.85));
    p.drawPath(path);
    arrowHead(p, at(r, 0.08, 0.38), 180, r.width() * 0.3, c);
    p.restore();
}

void chevronDown(QPainter &p, const QRectF &r, const QColor &c, double w)
{
    stroke(p, c, w);
    p.drawPolyline(QPolygonF({at(r, 0.2, 0.35), at(r, 0.5, 0.65), at(r, 0.8, 0.35)}));
}

void chevronsUpDown(QPainter &p, const QRectF &r, const QColor &c, double w)
{
    stroke(p, c, w);
    p.drawPolyline(QPolygonF({at(r, 0.22, 0.38), at(r, 0.5, 0.16), at(r, 0.78, 0.38)}));
    p.drawPolyline(QPolygonF({at(r, 0.22, 0.62), at(r, 0.5, 0.84), at(r, 0.78, 0.62)}));
}

void triangle(QPainter &p, const QRectF &r, const QColor &c, bool pointsDown)
{
    // The stroke in the fill's own colour rounds the corners and adds half a pixel all round.
    p.setPen(strokePen(c, 1.0));
    p.setBrush(c);
    if (pointsDown)
        p.drawPolygon(QPolygonF({at(r, 0.12, 0.25), at(r, 0.88, 0.25), at(r, 0.5, 0.8)}));
    else
        p.drawPolygon(QPolygonF({at(r, 0.25, 0.12), at(r, 0.8, 0.5), at(r, 0.25, 0.88)}));
}

void bolt(QPainter &p, const QRectF &r, const QColor &c)
{
    // With no width parameter, the edge follows the box: 0.8 for a bolt 20 pixels wide.
    p.setPen(strokePen(c, r.width() * 0.04));
    p.setBrush(c);
    p.drawPolygon(QPolygonF({at(r, 0.58, 0.04), at(r, 0.2, 0.56), at(r, 0.47, 0.56), at(r, 0.4, 0.96), at(r, 0.8, 0.42),
                             at(r, 0.53, 0.42)}));
}

void play(QPainter &p, const QRectF &r, const QColor &c)
{
    p.setPen(strokePen(c, r.width() * 0.08));
    p.setBrush(c);
    p.drawPolygon(QPolygonF({at(r, 0.28, 0.16), at(r, 0.84, 0.5), at(r, 0.28, 0.84)}));
}

void cylinder(QPainter &p, const QRectF &r, const QColor &fill, const QColor &edge, double w)
{
    // Height of the ellipse that stands for each disc seen at an angle; the sides start and stop
    // at half of it, where the ellipse is widest.
    const double capH = r.height() * 0.26;
    const QRectF top(r.left(), r.top(), r.width(), capH);
    QPainterPath body;
    body.moveTo(r.left(), r.top() + capH / 2);
    body.lineTo(r.left(), r.bottom() - capH / 2);
    // Goes counterclockwise from the left side through the bottom to the right side, the front
    // half of the base.
    body.arcTo(QRectF(r.left(), r.bottom() - capH, r.width(), capH), 180, 180);
    body.lineTo(r.right(), r.top() + capH / 2);
    p.setPen(strokePen(edge, w));
    p.setBrush(fill);
    p.drawPath(body);
    // Must follow the body, whose fill ends in a straight, unstroked edge across the middle of
    // this ellipse.
    p.drawEllipse(top);
    // Two bands mark the stacked discs of a database.
    p.setBrush(Qt::NoBrush);
    for (double f : {0.42, 0.7}) {
        // A factor of 0 would put the band on the lid and 1 on the base. At a height of 100 the
        // cap is 26 and the bands' ellipses start at 31.08 and 51.8.
        const double y = r.top() + (r.height() - capH) * f;
        p.drawArc(QRectF(r.left(), y, r.width(), capH), 180 * 16, 180 * 16);
    }
}

void eye(QPainter &p, const QRectF &r, const QColor &c, double w)
{
    stroke(p, c, w);
    QPainterPath lid(at(r, 0.05, 0.5));
    // A quadratic curve gets only halfway to its control point, so the lids peak at 0.26 and 0.74,
    // not at 0.02 and 0.98.
    lid.quadTo(at(r, 0.5, 0.02), at(r, 0.95, 0.5));
    lid.quadTo(at(r, 0.5, 0.98), at(r, 0.05, 0.5));
    p.drawPath(lid);
    p.setBrush(c);
    // Both radii come from the width, which keeps the pupil round in a box that is not square.
    p.drawEllipse(at(r, 0.5, 0.5), r.width() * 0.14, r.width() * 0.14);
}

void prompt(QPainter &p, const QRectF &r, const QColor &c, double w)
{
    stroke(p, c, w);
    p.drawPolyline(QPolygonF({at(r, 0.12, 0.25), at(r, 0.42, 0.5), at(r, 0.12, 0.75)}));
    p.drawLine(at(r, 0.52, 0.78), at(r, 0.88, 0.78));
}

void schema(QPainter &p, const QRectF &r, const QColor &c, double w)
{
    stroke(p, c, w);
    const QRectF a(at(r, 0.05, 0.08), at(r, 0.5, 0.42)), b(at(r, 0.5, 0.58), at(r, 0.95, 0.92));
    p.drawRoundedRect(a, r.width() * 0.06, r.width() * 0.06);
    p.drawRoundedRect(b, r.width() * 0.06, r.width() * 0.06);
    // The connector leaves the first box's lower edge and enters the second at 0.75, the middle of
    // its left side.
    p.drawPolyline(QPolygonF({at(r, 0.27, 0.42), at(r, 0.27, 0.75), at(r, 0.5, 0.75)}));
    p.drawLine(at(r, 0.14, 0.25), at(r, 0.4, 0.25));
    p.drawLine(at(r, 0.6, 0.75), at(r, 0.86, 0.75));
}

void document(QPainter &p, const QRectF &r, const QColor &c, double w)
{
    stroke(p, c, w);
    p.drawPolygon(
        QPolygonF({at(r, 0.18, 0.06), at(r, 0.62, 0.06), at(r, 0.84, 0.28), at(r, 0.84, 0.94), at(r, 0.18, 0.94)}));
    p.setPen(strokePen(c, w * 0.8));
    // The last line is shorter, like the end of a paragraph. The comparison is exact because `y`
    // holds the same literal.
    for (double y : {0.42, 0.58, 0.74})
        p.drawLine(at(r, 0.32, y), at(r, y == 0.74 ? 0.56 : 0.7, y));
}

void book(QPainter &p, const QRectF &r, const QColor &c, double w)
{
    stroke(p, c, w);
    QPainterPath left(at(r, 0.5, 0.22));
    left.quadTo(at(r, 0.3, 0.1), at(r, 0.06, 0.16));
    left.lineTo(at(r, 0.06, 0.84));
    left.quadTo(at(r, 0.3, 0.78), at(r, 0.5, 0.9));
    QPainterPath right(at(r, 0.5, 0.22));
    right.quadTo(at(r, 0.7, 0.1), at(r, 0.94, 0.16));
    right.lineTo(at(r, 0.94, 0.84));
    right.quadTo(at(r, 0.7, 0.78), at(r, 0.5, 0.9));
    p.drawPath(left);
    p.drawPath(right);
    // The page outlines are left open along the middle; the spine closes both.
    p.drawLine(at(r, 0.5, 0.22), at(r, 0.5, 0.9));
}

void checkbox(QPainter &p, const QRectF &r, const QColor &c, double w, bool checked, const QColor &fill)
{
    // `c` colours the border only while unchecked; a checked box takes `fill` for face and border
    // alike. The tick is white, so `fill` needs to contrast with it.
    roundBox(p, r, r.width() * 0.22, checked ? QBrush(fill) : QBrush(Qt::white), checked ? fill : c, w);
    if (checked)
        tick(p, r.adjusted(r.width() * 0.18, r.height() * 0.18, -r.width() * 0.18, -r.height() * 0.18), Qt::white,
             w * 1.5);
}

// The black double arrow with a white outline that pointer cursors are drawn as: a shaft
// with a head at each end, crossed by the divider being dragged.
void resizeArrows(QPainter &p, const QRectF &r, bool horizontal)
{
    p.save();
    if (!horizontal) {
        // The turn is about the centre, so a box that is not square has its extent swapped: 20 x
        // 10 is drawn as 10 x 20.
        p.translate(r.center());
        p.rotate(90);
        p.translate(-r.center());
    }
    QPainterPath shape;
    shape.addPolygon(
        QPolygonF({at(r, 0.0, 0.5), at(r, 0.3, 0.2), at(r, 0.3, 0.4), at(r, 0.7, 0.4), at(r, 0.7, 0.2), at(r, 1.0, 0.5),
                   at(r, 0.7, 0.8), at(r, 0.7, 0.6), at(r, 0.3, 0.6), at(r, 0.3, 0.8), at(r, 0.0, 0.5)}));
    shape.addRect(QRectF(at(r, 0.43, 0.05), at(r, 0.57, 0.95)));
    // The divider overlaps the shaft, and the default odd-even rule would leave a hole there. It
    // has to be set before simplified(), which merges both into one outline.
    shape.setFillRule(Qt::WindingFill);
    const QPainterPath outline = shape.simplified();
    p.setPen(QPen(Qt::white, 2.0, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(outline);
    // The black fill covers the inner half of the 2 pixel stroke, leaving a white rim 1 pixel
    // wide. That rim lies outside the shape, whose tips touch the edges of `r`, so the caller must
    // leave a margin.
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    p.drawPath(outline);
    p.restore();
}

} // namespace glyph
