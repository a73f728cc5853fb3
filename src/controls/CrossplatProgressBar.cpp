#include "controls/CrossplatProgressBar.h"

#include "platform/ui/Graphics.h"

#include <cmath>

CrossplatProgressBar::CrossplatProgressBar(Look look) : look_(look)
{
    Open = [this](platform::Control &) { Event_Open(); };
    // A paint comes from the window system, which cannot take an exception back: a failure
    // leaves the last composed picture on screen.
    Paint = [this](platform::Canvas &, platform::Graphics &g) {
        try {
            Event_Paint(g);
        } catch (const platform::RuntimeException &) {
        }
    };
}

CrossplatProgressBar::~CrossplatProgressBar() = default;

void CrossplatProgressBar::Event_Open()
{
    mypic = std::make_shared<platform::Picture>(Width(), Height(), 32);
    if (look_ == Look::Windows) {
        loadbarpicwin();
        loadwinbarberpole();
    } else {
        loadpulse();
        loadbarberpole();
        loadmacbackpic();
    }
}

void CrossplatProgressBar::Event_Paint(platform::Graphics &g)
{
    if (!painting)
        candraw();
    g.DrawPicture(&platform::deref(mypic), 0, 0);
}

void CrossplatProgressBar::candraw()
{
    if (painting)
        return;
    painting = true;
    struct ClearPainting {
        bool &flag;
        ~ClearPainting() { flag = false; }
    } clear{painting};
    platform::Graphics &g = platform::deref(mypic).Graphics();
    const bool pole = maximum == 0;
    if (look_ == Look::Windows)
        pole ? paintwinbarberpole(g) : paintladder(g);
    else
        pole ? paintmacbarberpole(g) : paintpulsar(g);
    g.Flush();
    ++compositions_;
    sinceRepaint_.start();
}

void CrossplatProgressBar::Refresh()
{
    if (sinceRepaint_.isValid() && sinceRepaint_.elapsed() < minRepaintMs) {
        update(); // painted when the event loop next runs, unless a later Refresh comes first
        return;
    }
    platform::Canvas::Refresh();
}

namespace {
// value / maximum x span, in double precision; the ratio is capped at 1 so that a value
// above the maximum draws a full bar and the product always fits an integer.
double fillProduct(int64_t value, int64_t maximum, int span)
{
    const double ratio = double(value) / double(maximum);
    return std::min(ratio, 1.0) * double(span);
}
} // namespace

int64_t CrossplatProgressBar::pulseCount(int64_t value, int64_t maximum, int width)
{
    const double product = fillProduct(value, maximum, width - 2);
    return std::isfinite(product) ? int64_t(std::max(std::floor(product), -1.0)) : -1;
}

int64_t CrossplatProgressBar::ladderCount(int64_t value, int64_t maximum, int width)
{
    const double product = fillProduct(value, maximum, width - 6);
    return std::isfinite(product) ? int64_t(std::max(std::trunc(product), -1.0)) : -1;
}
