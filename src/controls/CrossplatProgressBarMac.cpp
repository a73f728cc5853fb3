// The Mac look of the progress bar: the pulse bar over a grey strip, and the still barber pole.
#include "controls/CrossplatProgressBar.h"
#include "controls/ProgressBarColours.h"

#include "platform/ui/Graphics.h"

#include <QtGui/QPainter>

namespace {

using platform::deref;

constexpr QRgb macBorder = 0xA3A3A3;

QColor opaque(uint32_t rgb) { return QColor::fromRgb(QRgb(rgb)); }

} // namespace

void CrossplatProgressBar::paintpulsar(platform::Graphics &g)
{
    const int w = g.Width();
    const int h = g.Height();
    // The strip is stretched pixel for pixel (no smoothing), so strip row y lands on row y.
    const platform::Picture &strip = deref(macbackpic);
    const QImage stripImage = strip.Image();
    QPainter &painter = g.Painter();
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(QRect(0, 0, Width(), Height()), stripImage, stripImage.rect());
    g.ForeColor = opaque(macBorder);
    g.DrawLine(0, 0, 0, h - 1);
    g.DrawLine(w - 1, 0, w - 1, h - 1);
    const int64_t count = pulseCount(value, maximum, Width());
    if (count >= 1) {
        int64_t j = lastpulsepic;
        // Columns beyond the back buffer's right edge would draw nothing.
        for (int64_t i = 0; i <= count && i + 1 < w; ++i) {
            g.DrawPicture(&deref(macpulsepic[j]), int(i + 1), 1);
            j = j == 17 ? 0 : j + 1;
        }
    }
    if (refreshcounter == 3) {
        refreshcounter = 1;
        lastpulsepic = lastpulsepic < 17 ? lastpulsepic + 1 : 0;
    } else {
        ++refreshcounter;
    }
}

void CrossplatProgressBar::paintmacbarberpole(platform::Graphics &g)
{
    int64_t k = 0;
    for (int i = 0; i <= Width() - 2; ++i) {
        g.DrawPicture(&deref(macbbpolepic[k]), i + 1, 1);
        k = k == 31 ? 0 : k + 1;
    }
    g.ForeColor = opaque(macBorder);
    g.DrawRect(0, 0, g.Width(), g.Height());
}

void CrossplatProgressBar::loadpulse()
{
    using namespace ProgressBarColours;
    for (int k = 0; k < pulseFrames; ++k)
        macpulsepic[k] = columnPicture(pulse, k);
}

void CrossplatProgressBar::loadbarberpole()
{
    using namespace ProgressBarColours;
    for (int k = 0; k < macBarberPoleColumns; ++k)
        macbbpolepic[k] = columnPicture(macBarberPole, k);
}

void CrossplatProgressBar::loadmacbackpic()
{
    using namespace ProgressBarColours;
    macbackpic = columnPicture(macBackStrip);
}
