// How the query tab strip draws itself and builds its pictures. The pictures are not files:
// each is a constant text (TabStripPictureTexts.cpp) read into a picture when the strip opens.
// Every paint draws the whole strip: dark tab row, dividers, the shaded interior with its
// border, the titles, the light selected tab and the rail under the tabs.
#include "controls/TabControlCanvas.h"

#include "controls/TabStripPictureTexts.h"
#include "platform/ui/Graphics.h"
#include "platform/system/RuntimeExceptions.h"
#include "platform/text/Text.h"

#include <algorithm>
#include <cmath>

namespace {

const QColor interiorBorder(0x99, 0x99, 0x99);
const QColor unselectedTitle(0x1C, 0x1C, 0x1C);
const QColor selectedTitleLight(0xF5, 0xF5, 0xF5);
const QColor railLeftFill(0xAD, 0xAD, 0xAD);
const QColor railRightFill(0xDE, 0xDE, 0xDE);

int64_t whole(double value) { return int64_t(std::trunc(value)); }

int component(const QString &digits) { return std::clamp(int(whole(platform::Val(digits))), 0, 255); }

// Draws the whole picture stretched into (x, y, width, height); nothing for an empty area.
void drawStretched(platform::Graphics &g, const platform::PicturePtr &picture, int64_t x, int64_t y, int64_t width,
                   int64_t height)
{
    if (picture)
        g.DrawPicture(picture, int(x), int(y), int(width), int(height), 0, 0, picture->Width(), picture->Height());
}

int widthOf(const platform::PicturePtr &picture) { return picture ? picture->Width() : 0; }
int heightOf(const platform::PicturePtr &picture) { return picture ? picture->Height() : 0; }

void attachMask(const platform::PicturePtr &picture, const platform::PicturePtr &mask)
{
    if (picture && mask)
        picture->Mask()->Graphics().DrawPicture(mask, 0, 0);
}

} // namespace

// Entry i is the pixel (i mod width, i div width); its colour is cut from the entry at the
// fixed places 1-3, 4-6 and the last three characters, so a short entry still reads.
platform::PicturePtr TabControlCanvas::LoadImage(const QString &text)
{
    const QStringList fields = text.split(QLatin1Char('|'));
    if (fields.size() < 3)
        throw platform::OutOfBoundsException();
    const int width = int(whole(platform::Val(fields[0])));
    const int height = int(whole(platform::Val(fields[1])));
    const QStringList entries = fields[2].split(QLatin1Char(','));
    QImage image(std::max(0, width), std::max(0, height), QImage::Format_RGB32);
    for (int64_t i = 0; i < int64_t(width) * height; ++i) {
        if (i >= entries.size())
            throw platform::OutOfBoundsException();
        const QString &entry = entries[int(i)];
        image.setPixel(int(i % width), int(i / width),
                       qRgb(component(platform::Mid(entry, 1, 3)), component(platform::Mid(entry, 4, 3)),
                            component(platform::Right(entry, 3))));
    }
    return std::make_shared<platform::Picture>(image);
}

void TabControlCanvas::LoadClassGraphics()
{
    platform::PicturePtr *const slots[] = {&darktabbackground, &darktabdivider, &darktableft,      &darktabright,
                                           &interiorgradient,  &railleft,       &railleftmask,     &railpic,
                                           &railright,         &railrightmask,  &whitetabback,     &whitetableft,
                                           &whitetableftmask,  &whitetabright,  &whitetabrightmask};
    const auto &texts = tabStripPictureTexts();
    for (size_t i = 0; i < texts.size(); ++i)
        *slots[i] = LoadImage(QString::fromLatin1(texts[i].text));
    // The dark end caps share the white edges' masks.
    attachMask(railleft, railleftmask);
    attachMask(railright, railrightmask);
    attachMask(whitetableft, whitetableftmask);
    attachMask(whitetabright, whitetabrightmask);
    attachMask(darktableft, whitetableftmask);
    attachMask(darktabright, whitetabrightmask);
}

void TabControlCanvas::Event_Paint(platform::Graphics &g)
{
    if (TabTitles.isEmpty())
        return; // not open yet: nothing to draw
    const int64_t s = SelectedTab();
    const int64_t left = leftOf(s);
    g.TextFont = textfont;
    g.TextSize = double(textsize);
    paintTabRow(g, s);
    drawStretched(g, interiorgradient, 0, tabheight, g.Width(), g.Height() - tabheight);
    g.ForeColor = interiorBorder;
    g.DrawRect(0, int(tabheight), g.Width(), int(g.Height() - tabheight));
    paintUnselectedTitles(g, s);
    paintSelectedFace(g, s, left);
    paintSelectedTitle(g, s, left);
    paintRail(g, s, left);
}

// The dark row from the left edge to the end of the last tab, with a divider between two
// unselected neighbours.
void TabControlCanvas::paintTabRow(platform::Graphics &g, int64_t selectedTab)
{
    const int leftCap = widthOf(darktableft);
    const int rightCap = widthOf(darktabright);
    g.DrawPicture(darktableft, 0, 0);
    g.DrawPicture(darktabright, int(totaltabswidth - rightCap), 0);
    drawStretched(g, darktabbackground, leftCap, 0, totaltabswidth - leftCap - rightCap, heightOf(darktabbackground));
    for (int64_t j = 0; j + 1 < TabCount(); ++j)
        if (j != selectedTab - 1 && j != selectedTab)
            g.DrawPicture(darktabdivider, int(leftOf(j + 1) - 1), 0);
}

// In the strip's own font and size, starting 15 pixels into the tab (centred in the width
// measured for the title).
void TabControlCanvas::paintUnselectedTitles(platform::Graphics &g, int64_t selectedTab)
{
    for (int64_t j = 0; j < TabCount() && j < int64_t(tabWidths.size()); ++j) {
        if (j == selectedTab)
            continue;
        const double w = double(tabWidths[size_t(j)]);
        g.ForeColor = unselectedTitle;
        g.DrawString(TabTitles[int(j)], double(whole(double(leftOf(j)) + w / 2 - (w - 30) / 2)),
                     double(whole(g.TextSize / 2 + tabheight / 2.0 - 1)));
    }
}

// The first tab's left edge is one row shorter, and the corner above it is cleared.
void TabControlCanvas::paintSelectedFace(platform::Graphics &g, int64_t selectedTab, int64_t left)
{
    const int64_t edgeHeight = selectedTab != 0 ? tabheight + 2 : tabheight + 1;
    const int leftEdge = widthOf(whitetableft);
    const int rightEdge = widthOf(whitetabright);
    const int64_t w = tabWidths[size_t(selectedTab)];
    if (selectedTab == 0)
        g.ClearRect(0, 0, 6, 6);
    if (whitetableft)
        g.DrawPicture(whitetableft, int(left), 0, leftEdge, int(edgeHeight), 0, 0, leftEdge, int(edgeHeight));
    if (whitetabback)
        g.DrawPicture(whitetabback, int(left + leftEdge), 0, int(w - leftEdge - rightEdge), int(tabheight + 1), 0, 0,
                      whitetabback->Width(), int(tabheight + 1));
    if (whitetabright)
        g.DrawPicture(whitetabright, int(left + w - rightEdge), 0, rightEdge, int(tabheight + 1), 0, 0, rightEdge,
                      int(tabheight + 1));
}

// Always "Tahoma" 11, whatever the strip's font: black over a light copy one pixel lower.
void TabControlCanvas::paintSelectedTitle(platform::Graphics &g, int64_t selectedTab, int64_t left)
{
    g.TextSize = 11;
    g.TextFont = QStringLiteral("Tahoma");
    const double w = double(tabWidths[size_t(selectedTab)]);
    const double x = double(whole(double(left) + w / 2 - (w - 30) / 2));
    const QString &title = TabTitles[int(selectedTab)];
    g.ForeColor = selectedTitleLight;
    g.DrawString(title, x, double(whole(11 / 2.0 + tabheight / 2.0)));
    g.ForeColor = Qt::black;
    g.DrawString(title, x, double(whole(11 / 2.0 + tabheight / 2.0 - 1)));
}

// The rail's two top rows stop under the selected tab, so the tab opens into the interior;
// its lower rows run across the whole width.
void TabControlCanvas::paintRail(platform::Graphics &g, int64_t selectedTab, int64_t left)
{
    const int64_t railLeftWidth = widthOf(railleft);
    const int64_t railRightWidth = widthOf(railright);
    const int64_t railHeight = RailHeight();
    const int64_t right = left + tabWidths[size_t(selectedTab)];
    const int width = g.Width();
    drawStretched(g, railpic, railLeftWidth, tabheight, left - railLeftWidth + 1, railHeight);
    drawStretched(g, railpic, right, tabheight, width - right - railRightWidth, railHeight);
    if (railpic)
        g.DrawPicture(railpic, 1, int(tabheight + 2), width - 2, int(railHeight - 2), 0, 2, railpic->Width(),
                      int(railHeight - 2));
    if (selectedTab != 0) {
        g.ForeColor = railLeftFill;
        g.FillRect(1, int(tabheight), 4, 7);
        g.DrawPicture(railleft, 0, int(tabheight));
    }
    g.ForeColor = railRightFill;
    g.FillRect(width - 6, int(tabheight), 6, 7);
    g.DrawPicture(railright, width - 6, int(tabheight));
}
