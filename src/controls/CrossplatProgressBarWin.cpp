// The Windows look of the progress bar: a framed white field filled with green segments of six
// columns, and the still green barber pole.
#include "controls/CrossplatProgressBar.h"
#include "controls/ProgressBarColours.h"

#include "platform/ui/Graphics.h"

namespace {

using platform::deref;

constexpr QRgb outline = 0x686868;
constexpr QRgb innerTopLeft = 0xBEBEBE;
constexpr QRgb innerBottomRight = 0xEFEFEF;

QColor opaque(uint32_t rgb) { return QColor::fromRgb(QRgb(rgb)); }

} // namespace

// The frame both painters draw first: white inside, dark outline, light inner lines and
// shaded corners. Six pixels are left as they were (see the corner table).
void CrossplatProgressBar::drawWinFrame(platform::Graphics &g)
{
    const int w = g.Width();
    const int h = g.Height();
    g.ForeColor = Qt::white;
    g.FillRect(2, 2, w - 4, h - 4);
    for (int x = 3; x <= w - 2; ++x) {
        g.setPixel(x, 0, opaque(outline));
        g.setPixel(x, h - 1, opaque(outline));
        g.setPixel(x, h - 2, opaque(innerBottomRight));
        g.setPixel(x, 1, opaque(innerTopLeft));
    }
    for (int y = 3; y <= h - 3; ++y) {
        g.setPixel(0, y, opaque(outline));
        g.setPixel(w - 1, y, opaque(outline));
        g.setPixel(w - 2, y, opaque(innerBottomRight));
        g.setPixel(1, y, opaque(innerTopLeft));
    }
    for (const auto &pixel : ProgressBarColours::winFrameCorners)
        g.setPixel(pixel.fromRight ? w - pixel.x : pixel.x, pixel.fromBottom ? h - pixel.y : pixel.y,
                   opaque(pixel.colour));
}

void CrossplatProgressBar::paintladder(platform::Graphics &g)
{
    drawWinFrame(g);
    const int64_t n = ladderCount(value, maximum, Width());
    if (n < 1)
        return;
    for (int64_t k = 0; k <= n; ++k)
        if (k % 7 != 0)
            g.DrawPicture(&deref(barpic), int(k + 2), 3);
}

void CrossplatProgressBar::paintwinbarberpole(platform::Graphics &g)
{
    drawWinFrame(g);
    int64_t j = 0;
    for (int x = 1; x <= Width() - 6; ++x) {
        g.DrawPicture(&deref(winbbpolepic[j]), x + 2, 3);
        j = j == 8 ? 0 : j + 1;
    }
}

void CrossplatProgressBar::loadbarpicwin()
{
    using namespace ProgressBarColours;
    barpic = columnPicture(winBarColumn);
}

void CrossplatProgressBar::loadwinbarberpole()
{
    using namespace ProgressBarColours;
    for (int i = 0; i < winBarberPoleColumns; ++i)
        winbbpolepic[i] = columnPicture(winBarberPole, i);
}
