// How a footer segment draws itself. Every paint draws the whole segment from its properties:
// the bar background first (so segments side by side read as one bar), then the look of its
// kind, dividers and the pressed or on-state shades. Masked pieces (the rounded popup body,
// the shades) are composed in temporary pictures made and dropped within the paint.
#include "controls/FooterBarCanvas.h"

#include "controls/FooterSegmentGeometry.h"
#include "platform/ui/Graphics.h"
#include "resources/Pictures.h"

#include <memory>

namespace geometry = FooterSegmentGeometry;

namespace {

const QColor disabledButtonGrey(0x94, 0x94, 0x94);
const QColor disabledFillerGrey(0x76, 0x76, 0x76);
const QColor gripColor(0x5E, 0x5E, 0x5E);
const QColor pressedShadeLevel(0x9E, 0x9E, 0x9E);
const QColor onFrameTopLeft(0x75, 0x75, 0x75);
const QColor onFrameBottomRight(0xA2, 0xA2, 0xA2);
const QColor onShadeLevel(0xC3, 0xC3, 0xC3);
constexpr int bodyHeight = 18;
constexpr int bodyArc = 18;

// Black laid over a whole width x height area through a mask of one grey level: the level
// gives how much of what lies below shows through.
std::unique_ptr<platform::Picture> shade(int width, int height, const QColor &maskLevel)
{
    auto picture = std::make_unique<platform::Picture>(width, height, 32);
    picture->Graphics().FillRect(0, 0, width, height);
    platform::Graphics &mask = picture->Mask()->Graphics();
    mask.ForeColor = maskLevel;
    mask.FillRect(0, 0, width, height);
    return picture;
}

// A mask that is `inside` within the body's capsule and white (transparent) outside it.
void capsuleMask(platform::Picture &picture, const QColor &inside)
{
    platform::Graphics &mask = picture.Mask()->Graphics();
    mask.ForeColor = Qt::white;
    mask.FillRect(0, 0, picture.Width(), picture.Height());
    mask.ForeColor = inside;
    mask.FillRoundRect(0, 0, picture.Width(), picture.Height(), bodyArc, bodyArc);
}

} // namespace

void FooterBarCanvas::Event_Paint(platform::Graphics &g)
{
    switch (type) {
    case PushButton: paintPushButton(g); break;
    case PopupButton: paintPopupButton(g); break;
    case Filler: paintFiller(g); break;
    case UpDownSplitter:
    case LeftRightSplitter: paintSplitter(g, type == UpDownSplitter); break;
    case Toggle: paintToggle(g); break;
    default: break; // no look of its own
    }
}

void FooterBarCanvas::paintPushButton(platform::Graphics &g)
{
    drawBackground(g);
    if (icon)
        drawIcon(g);
    else
        drawCaption(g, disabledButtonGrey);
    drawRightDivider(g);
    if (pressed)
        drawPressedLook(g);
}

void FooterBarCanvas::paintPopupButton(platform::Graphics &g)
{
    drawBackground(g);
    if (icon) {
        drawIcon(g);
        drawRightDivider(g);
        if (pressed)
            drawPressedLook(g);
        return;
    }
    drawPopupBody(g);
    drawRightDivider(g);
    if (pressed)
        drawPressedPopupLook(g);
}

void FooterBarCanvas::paintFiller(platform::Graphics &g)
{
    drawBackground(g);
    drawRightDivider(g);
    drawCaption(g, disabledFillerGrey);
}

// Three short horizontal lines (up-down) or two short vertical ones (left-right), centred.
void FooterBarCanvas::paintSplitter(platform::Graphics &g, bool upDown)
{
    drawBackground(g);
    const int w = g.Width();
    const int h = g.Height();
    g.ForeColor = gripColor;
    if (upDown) {
        for (double dy : {-3.0, 0.0, 3.0})
            g.DrawLine(int(geometry::half(w, -5)), int(geometry::half(h, dy)), int(geometry::half(w, 5)),
                       int(geometry::half(h, dy)));
    } else {
        for (double dx : {-2.0, 2.0})
            g.DrawLine(int(geometry::half(w, dx)), int(geometry::half(h, -5)), int(geometry::half(w, dx)),
                       int(geometry::half(h, 5)));
    }
    drawRightDivider(g);
}

// The divider goes last here, over the shades.
void FooterBarCanvas::paintToggle(platform::Graphics &g)
{
    drawBackground(g);
    drawCaption(g, disabledFillerGrey);
    if (pressed)
        drawPressedLook(g);
    else if (state == 1 && !icontoggled)
        drawOnStateLook(g);
    drawRightDivider(g);
}

void FooterBarCanvas::drawBackground(platform::Graphics &g)
{
    if (const platform::PicturePtr bg = footerbarbg())
        g.DrawPicture(bg, 0, 0, g.Width(), g.Height(), 0, 0, bg->Width(), bg->Height());
}

void FooterBarCanvas::drawRightDivider(platform::Graphics &g)
{
    if (!isrightend)
        g.DrawPicture(footerdivider(), g.Width() - 1, 0);
}

void FooterBarCanvas::drawIcon(platform::Graphics &g)
{
    g.DrawPicture(icon, int(geometry::iconOffset(g.Width(), icon->Width(), pressed)),
                  int(geometry::iconOffset(g.Height(), icon->Height(), pressed)));
}

// In the surface's default font, never wrapped or shortened: what runs past the edges is cut.
void FooterBarCanvas::drawCaption(platform::Graphics &g, const QColor &disabledColor)
{
    if (text.isEmpty())
        return;
    g.ForeColor = Enabled() ? textcolor : disabledColor;
    g.TextSize = double(textsize);
    const int64_t w = int64_t(g.StringWidth(text));
    const auto x = geometry::captionX(textalignment, g.Width(), w, pressed);
    if (!x)
        return;
    g.DrawString(text, double(*x), double(geometry::captionBaseline(textsize, g.Height(), pressed)));
}

void FooterBarCanvas::drawPressedLook(platform::Graphics &g)
{
    g.DrawPicture(footerdivider(), 0, 0);
    const auto dark = shade(g.Width(), g.Height(), pressedShadeLevel);
    g.DrawPicture(dark.get(), 0, 0);
}

// A capsule 18 high between the two caps, showing the chosen item when it fits.
void FooterBarCanvas::drawPopupBody(platform::Graphics &g)
{
    const int bodyWidth = g.Width() - 10;
    if (bodyWidth <= 0)
        return;
    platform::Picture body(bodyWidth, bodyHeight, 32);
    platform::Graphics &bg = body.Graphics();
    bg.TextSize = 11;
    const platform::PicturePtr left = footerPopupleft();
    const platform::PicturePtr right = footerpopupright();
    const platform::PicturePtr middle = footerpopupbg();
    const int leftWidth = left ? left->Width() : 0;
    const int rightWidth = right ? right->Width() : 0;
    bg.DrawPicture(left, 0, 0);
    bg.DrawPicture(right, bodyWidth - rightWidth, 0);
    if (middle)
        bg.DrawPicture(middle, leftWidth, 0, bodyWidth - leftWidth - rightWidth, middle->Height(), 0, 0,
                       middle->Width(), middle->Height());
    if (listindex() >= 0 && listindex() < listcount()) {
        const QString item = popuplist.at(int(listindex()));
        // Measured in the segment's surface as it was handed over; an item that does not fit is
        // left out rather than shortened.
        if (int64_t(g.StringWidth(item)) < bodyWidth - 20)
            bg.DrawString(item, 10, 13);
    }
    capsuleMask(body, Qt::black);
    g.DrawPicture(&body, 5, int(geometry::half(g.Height(), -bodyHeight / 2.0)));
}

// Only the capsule darkens; the bar around it keeps its look.
void FooterBarCanvas::drawPressedPopupLook(platform::Graphics &g)
{
    g.DrawPicture(footerdivider(), 0, 0);
    const int bodyWidth = g.Width() - 10;
    if (bodyWidth <= 0)
        return;
    platform::Picture capsule(bodyWidth, bodyHeight, 32);
    capsule.Graphics().FillRoundRect(0, 0, bodyWidth, bodyHeight, bodyArc, bodyArc);
    capsuleMask(capsule, pressedShadeLevel);
    g.DrawPicture(&capsule, 5, int(geometry::half(g.Height(), -bodyHeight / 2.0)));
}

void FooterBarCanvas::drawOnStateLook(platform::Graphics &g)
{
    const int w = g.Width();
    const int h = g.Height();
    g.ForeColor = onFrameTopLeft;
    g.DrawLine(0, 0, w - 1, 0);
    g.DrawLine(0, 0, 0, h - 1);
    g.ForeColor = onFrameBottomRight;
    g.DrawLine(w - 1, 0, w - 1, h - 1);
    g.DrawLine(0, h - 1, w - 1, h - 1);
    const auto dark = shade(w, h, onShadeLevel);
    g.DrawPicture(dark.get(), 0, 0);
}
