#pragma once
// The palette and the small drawing helpers every picture of the set is made with, so the
// pictures share their colours, stroke widths and corner radii.
#include <QtGui/QColor>
#include <QtGui/QLinearGradient>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

namespace ink {
inline const QColor slate{0x3F, 0x48, 0x55};     // glyphs and dark strokes
inline const QColor slateSoft{0x6B, 0x74, 0x82}; // secondary glyph parts
inline const QColor grey{0x9A, 0xA2, 0xAD};      // inactive glyphs
inline const QColor line{0xC6, 0xCB, 0xD2};      // hairlines and borders
inline const QColor lineSoft{0xDA, 0xDE, 0xE3};
inline const QColor surface{0xF6, 0xF7, 0xF9}; // light faces
inline const QColor surfaceDim{0xE9, 0xEC, 0xEF};
inline const QColor pressed{0xD6, 0xDB, 0xE1};
inline const QColor white{0xFF, 0xFF, 0xFF};
inline const QColor blue{0x2F, 0x7B, 0xEA};
inline const QColor blueDark{0x1F, 0x5F, 0xC4};
inline const QColor green{0x2E, 0xA0, 0x5A};
inline const QColor greenDark{0x22, 0x80, 0x47};
inline const QColor red{0xE0, 0x48, 0x3E};
inline const QColor amber{0xF0, 0xA2, 0x2E};
inline const QColor teal{0x1F, 0xA0, 0xA3};
inline const QColor indigo{0x5B, 0x5F, 0xD6};
inline const QColor orange{0xE9, 0x7F, 0x2F};
inline const QColor purple{0x8A, 0x5C, 0xD1};
} // namespace ink

inline QPen strokePen(const QColor &colour, double width)
{
    return QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

inline QLinearGradient verticalGradient(const QRectF &r, const QColor &top, const QColor &bottom)
{
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    return g;
}

// A rounded box with a hairline border, the face of every small button of the set.
inline void roundBox(QPainter &p, const QRectF &r, double radius, const QBrush &fill, const QColor &border,
                     double borderWidth = 1.0)
{
    p.setPen(border.alpha() ? QPen(border, borderWidth) : QPen(Qt::NoPen));
    p.setBrush(fill);
    const double inset = border.alpha() ? borderWidth / 2 : 0;
    p.drawRoundedRect(r.adjusted(inset, inset, -inset, -inset), radius, radius);
}

// Text centred in `r` in the set's sans-serif face at `pixelSize`.
inline void centredText(QPainter &p, const QRectF &r, const QString &text, int pixelSize, const QColor &colour,
                        bool bold = true)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    font.setHintingPreference(QFont::PreferNoHinting);
    p.setFont(font);
    p.setPen(colour);
    p.drawText(r, Qt::AlignCenter, text);
}
