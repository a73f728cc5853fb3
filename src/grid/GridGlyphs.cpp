/*
 * Paints the grid's small arrows pixel by pixel, picks text and arrow colours from the selection
 * and window state, mixes two pictures and draws a list cell's text. An arrow is one fixed shape
 * plus four pixel rows listed from apex to base: the row functions supply that list, and its order
 * alone decides whether paintArrow's arrow points up or down. Partly covered pixels are blended
 * with what is already on the surface, so the background must be painted first.
 */
#include "grid/GridGlyphs.h"

#include "grid/GridTextFit.h"
#include "platform/ui/Graphics.h"

#include <algorithm>
#include <cmath>

namespace GridGlyphs {

// Row 1 is the apex, row 4 the base; in each row the pixels run from left to right.
const std::array<ArrowPixel, 18> arrowShape = {{
    {1, 9, 38},
    {1, 8, 38},
    {2, 10, 17},
    {2, 9, 96},
    {2, 8, 96},
    {2, 7, 17},
    {3, 11, 4},
    {3, 10, 84},
    {3, 9, 100},
    {3, 8, 100},
    {3, 7, 84},
    {3, 6, 4},
    {4, 11, 67},
    {4, 10, 100},
    {4, 9, 100},
    {4, 8, 100},
    {4, 7, 100},
    {4, 6, 67},
}};

QColor blend(const QColor &old, const QColor &fore, int share)
{
    // Each product is cut to a whole number by itself, so the sum can fall one short: 255 over 255
    // at share 38 gives 158 + 96 = 254. Share 100 gives the fore value exactly.
    auto mix = [share](int o, int f) { return o * (100 - share) / 100 + f * share / 100; };
    return QColor(mix(old.red(), fore.red()), mix(old.green(), fore.green()), mix(old.blue(), fore.blue()));
}

std::array<int64_t, 4> sortArrowUpRows() { return {7, 8, 9, 10}; }
std::array<int64_t, 4> sortArrowDownRows() { return {10, 9, 8, 7}; }

std::array<int64_t, 4> popupUpperArrowRows(double middle)
{
    return {int64_t(std::trunc(middle - 5)), int64_t(std::trunc(middle - 4)), int64_t(std::trunc(middle - 3)),
            int64_t(std::trunc(middle - 2))};
}

std::array<int64_t, 4> popupLowerArrowRows(double middle)
{
    // The apex is the lowest pixel row here: middle 20.5 gives 24, 23, 22, 21, while the upper
    // arrow gets 15, 16, 17, 18.
    return {int64_t(std::trunc(middle + 4)), int64_t(std::trunc(middle + 3)), int64_t(std::trunc(middle + 2)),
            int64_t(std::trunc(middle + 1))};
}

void paintArrow(platform::Graphics &g, int64_t anchor, const std::array<int64_t, 4> &rows)
{
    const QColor fore = g.ForeColor;
    for (int shapeRow = 4; shapeRow >= 1; --shapeRow) {
        const int y = int(rows[size_t(shapeRow - 1)]);
        for (const ArrowPixel &pixel : arrowShape) {
            if (pixel.row != shapeRow)
                continue;
            const int x = int(anchor - pixel.back);
            // Full pixels skip the blend and need no read of the surface.
            g.setPixel(x, y, pixel.share == 100 ? fore : blend(g.Pixel(x, y), fore, pixel.share));
        }
    }
}

std::array<QList<QPoint>, 2> popupTriangles(int64_t right, double middle)
{
    auto row = [middle](double offset) { return int(std::trunc(middle + offset)); };
    // With right 100 and middle 20.5 the upper triangle is (89,19), (92,15), (95,19) and the lower
    // one (89,21), (92,25), (95,21).
    const int a = int(right);
    return {QList<QPoint>{{a - 11, row(-1)}, {a - 8, row(-5)}, {a - 5, row(-1)}},
            QList<QPoint>{{a - 11, row(1)}, {a - 8, row(5)}, {a - 5, row(1)}}};
}

QColor popupArrowColour(const QColor &foreAtEntry, bool windowInactive)
{
    // Compared as rgba values, since QColor's own equality also tells apart colour models holding
    // the same colour.
    if (foreAtEntry.rgba() == selectionColour.rgba())
        return Qt::white;
    return windowInactive ? QColor(132, 132, 132) : QColor(88, 88, 112);
}

QColor cellTextColour(bool selected, bool editedRow, bool editCell, bool windowInactive)
{
    if (!selected)
        return Qt::black;
    // Tested before editCell, so a selected cell of the edited row takes these colours even when
    // it is the edit cell.
    if (editedRow)
        // A light cream on the selection: an orange there (#FFCA69) reads at 3.2:1 only, and
        // nothing but a tint of white reaches 4.5:1 on it.
        return windowInactive ? QColor(0x5C, 0x33, 0x00) : QColor(0xFF, 0xFA, 0xE0);
    return windowInactive || editCell ? QColor(Qt::black) : QColor(Qt::white);
}

QColor headingTextColour(bool windowInactive)
{
    return windowInactive ? QColor(0x5C, 0x5C, 0x5C) : QColor(0x32, 0x32, 0x32);
}

// The result has the source's size; source pixels beyond dest are copied unchanged. Both percents
// are used as plain factors, so 0.5 and 0.5 average the pictures.
platform::PicturePtr blendPictures(const platform::Picture &source, double sourcePercent, const platform::Picture &dest,
                                   double destPercent)
{
    // With one 32-bit format on both sides, each scan line can be read as an array of QRgb.
    const QImage src = source.Image().convertToFormat(QImage::Format_ARGB32);
    const QImage dst = dest.Image().convertToFormat(QImage::Format_ARGB32);
    QImage out(src.size(), QImage::Format_ARGB32);
    for (int y = 0; y < src.height(); ++y) {
        const auto *s = reinterpret_cast<const QRgb *>(src.constScanLine(y));
        const auto *d = y < dst.height() ? reinterpret_cast<const QRgb *>(dst.constScanLine(y)) : nullptr;
        auto *o = reinterpret_cast<QRgb *>(out.scanLine(y));
        for (int x = 0; x < src.width(); ++x) {
            if (!d || x >= dst.width()) {
                o[x] = s[x];
                continue;
            }
            // The factors need not add up to 1, so the sum is clamped: 200 and 200 at 1.0 and 0.5
            // make 300, stored as 255.
            auto mix = [&](int a, int b) { return std::clamp(qRound(a * sourcePercent + b * destPercent), 0, 255); };
            o[x] = qRgba(mix(qRed(s[x]), qRed(d[x])), mix(qGreen(s[x]), qGreen(d[x])), mix(qBlue(s[x]), qBlue(d[x])),
                         mix(qAlpha(s[x]), qAlpha(d[x])));
        }
    }
    return std::make_shared<platform::Picture>(out);
}

void drawListCellText(platform::Graphics &g, const QString &text, bool numbers, double baseline)
{
    if (!numbers) {
        g.DrawString(text, 5, baseline);
        return;
    }
    const GridTextFit::Measure measure = [&g](const QString &part) { return g.StringWidth(part); };
    int64_t textWidth = 0;
    const QString shown = GridTextFit::cutFromStart(
        text, g.Width(), GridTextFit::widthOf(measure, QStringLiteral("...")), measure, textWidth);
    // Right-aligned with 3 pixels to spare, using the width cutFromStart leaves in textWidth: in a
    // width of 100, a text 30 wide starts at 67.
    g.DrawString(shown, double(g.Width() - 3 - textWidth), baseline);
}

} // namespace GridGlyphs
