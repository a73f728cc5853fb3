/*
 * Declares free functions that paint one sign apiece through a painter the caller owns.
 * Coordinates are those of the painter's current transform, so a caller that has scaled the
 * painter gets the box and the stroke width scaled with it. The usual parameter order is painter,
 * box, colour, width; extra arguments follow it, and a few signs drop the width or take their
 * colours differently.
 */
#pragma once
// Line glyphs shared by the icons: each draws into the box `r` with the given colour and
// stroke width, so one glyph serves a 16-pixel footer icon and a 32-pixel toolbar tile alike.
#include <QtCore/QRectF>
#include <QtGui/QColor>

class QPainter;

namespace glyph {
// This exact signature matters: listButton() in WindowPictures.cpp takes plus and minus as
// function pointers, so an added parameter, even a defaulted one, stops that code compiling.
void plus(QPainter &p, const QRectF &r, const QColor &c, double w);
void minus(QPainter &p, const QRectF &r, const QColor &c, double w);
void tick(QPainter &p, const QRectF &r, const QColor &c, double w);
void refresh(QPainter &p, const QRectF &r, const QColor &c, double w);
void duplicate(QPainter &p, const QRectF &r, const QColor &c, double w);
void table(QPainter &p, const QRectF &r, const QColor &c, double w, const QColor &header);
void sigma(QPainter &p, const QRectF &r, const QColor &c, double w);
void sortArrows(QPainter &p, const QRectF &r, const QColor &c, double w);
void resizeColumns(QPainter &p, const QRectF &r, const QColor &c, double w);
void columns(QPainter &p, const QRectF &r, const QColor &c, double w, int count);
void funnel(QPainter &p, const QRectF &r, const QColor &c, double w);
void globe(QPainter &p, const QRectF &r, const QColor &c, double w);
void clipboard(QPainter &p, const QRectF &r, const QColor &c, double w);
void star(QPainter &p, const QRectF &r, const QColor &c, double w, bool filled);
void undo(QPainter &p, const QRectF &r, const QColor &c, double w, bool mirrored);
void cross(QPainter &p, const QRectF &r, const QColor &c, double w);
void chevronDown(QPainter &p, const QRectF &r, const QColor &c, double w);
void chevronsUpDown(QPainter &p, const QRectF &r, const QColor &c, double w);
void triangle(QPainter &p, const QRectF &r, const QColor &c, bool pointsDown);
void bolt(QPainter &p, const QRectF &r, const QColor &c);
void play(QPainter &p, const QRectF &r, const QColor &c);
// The body and its outline are coloured separately: a toolbar tile passes a faint white fill with
// a white edge, the logo a nearly opaque white fill with a blue edge.
void cylinder(QPainter &p, const QRectF &r, const QColor &fill, const QColor &edge, double w);
void eye(QPainter &p, const QRectF &r, const QColor &c, double w);
void prompt(QPainter &p, const QRectF &r, const QColor &c, double w);
void schema(QPainter &p, const QRectF &r, const QColor &c, double w);
void document(QPainter &p, const QRectF &r, const QColor &c, double w);
void book(QPainter &p, const QRectF &r, const QColor &c, double w);
void checkbox(QPainter &p, const QRectF &r, const QColor &c, double w, bool checked, const QColor &fill);
void resizeArrows(QPainter &p, const QRectF &r, bool horizontal);
} // namespace glyph
