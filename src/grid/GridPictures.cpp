/*
 * Loads the grid's seven pictures in the constructor and puts one drawn in memory in place of each
 * null result, so the accessors can dereference their pointers unchecked. Fixed pictures go
 * through orStandIn; check boxes go through orCheckbox, which also carries the tick and colour to
 * draw.
 */
#include "grid/GridPictures.h"

#include "platform/ui/Graphics.h"
#include "resources/Pictures.h"

namespace {

// The grey the grid's header band and frame are drawn in.
const QColor kFrameGrey(0xC3, 0xC3, 0xC3);

platform::PicturePtr drawnBand()
{
    auto band = std::make_shared<platform::Picture>(16, 16, 32);
    platform::Graphics &g = band->Graphics();
    g.ForeColor = QColor(0xEC, 0xEC, 0xEC);
    // Fills rows 0 to 14, leaving row 15, the last of the 16, for the grey line.
    g.FillRect(0, 0, 16, 15);
    g.ForeColor = kFrameGrey;
    g.DrawLine(0, 15, 15, 15);
    return band;
}

platform::PicturePtr drawnNullMarker()
{
    auto marker = std::make_shared<platform::Picture>(30, 12);
    platform::Graphics &g = marker->Graphics();
    g.ForeColor = QColor(0x80, 0x80, 0x80);
    g.TextSize = 9;
    g.DrawString(QStringLiteral("NULL"), 1, 10);
    return marker;
}

platform::PicturePtr drawnCheckbox(bool checked, const QColor &colour)
{
    auto box = std::make_shared<platform::Picture>(16, 16);
    platform::Graphics &g = box->Graphics();
    g.ForeColor = colour;
    g.DrawRect(2, 2, 12, 12);
    if (checked) {
        // The tick is two strokes that meet at (6, 11): a short one down from (4, 8), then a
        // longer one up to (11, 4).
        g.DrawLine(4, 8, 6, 11);
        g.DrawLine(6, 11, 11, 4);
    }
    return box;
}

// The drawing function runs only for a null picture. It is a plain function pointer, so a lambda
// passed here cannot capture anything.
platform::PicturePtr orStandIn(platform::PicturePtr picture, platform::PicturePtr (*standIn)())
{
    return picture ? picture : standIn();
}

platform::PicturePtr orCheckbox(platform::PicturePtr picture, bool checked, const QColor &colour)
{
    return picture ? picture : drawnCheckbox(checked, colour);
}

} // namespace

GridPictures::GridPictures()
    : headerband_(orStandIn(headerbackground(), drawnBand)),
      // The strip left empty: it only marks the row, which the selection also shows.
      bookmark_(orStandIn(::bookmark(), [] { return std::make_shared<platform::Picture>(10, 17); })),
      nullmarker_(orStandIn(nulpic(), drawnNullMarker)),
      greenchecked_(orCheckbox(greenCheckmark(), true, QColor(0x2E, 0x8B, 0x3A))),
      whitechecked_(orCheckbox(whiteCheckmark(), true, Qt::white)),
      greenunchecked_(orCheckbox(greenUnCheckmark(), false, QColor(0x2E, 0x8B, 0x3A))),
      whiteunchecked_(orCheckbox(whiteCheckmarklight(), false, Qt::white))
{
}

const platform::Picture &GridPictures::checkmark(bool checked, bool white) const
{
    if (checked)
        return white ? *whitechecked_ : *greenchecked_;
    return white ? *whiteunchecked_ : *greenunchecked_;
}
