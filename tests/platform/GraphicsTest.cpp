// The drawing surface's geometry: lines include both ends, rectangles stay inside their
// bounds, text hangs from its baseline; and how a picture's mask and transparency show.
#include "platform/system/Array.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Picture.h"

#include <QtCore/QRect>
#include <gtest/gtest.h>

#include <set>

using platform::Graphics;
using platform::Picture;

namespace {

using PixelSet = std::set<std::pair<int, int>>;

// The pixels of a white picture that a drawing turned dark.
PixelSet inkedPixels(Picture &picture)
{
    PixelSet inked;
    const QImage &image = picture.Pixels();
    // The test is one of brightness: qGray weighs the channels as (11 * red + 16 * green + 5 *
    // blue) / 32, so pure red counts as ink (87) and a faint antialiased edge does not. A fully
    // transparent pixel reads as 0 and would count as ink too, so the picture must start out
    // opaque white, as one made with a depth of 32 does.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128)
                inked.insert({x, y});
    return inked;
}

QRect bounds(const PixelSet &pixels)
{
    // A null rectangle is the neutral start for the union: the first pixel replaces it, and an
    // empty set returns it unchanged. QRect's right() and bottom() name the last pixel inside, not
    // the one after it.
    QRect r;
    for (auto [x, y] : pixels)
        r |= QRect(x, y, 1, 1);
    return r;
}

PixelSet block(int x, int y, int w, int h)
{
    // The far edges are excluded: block(2, 3, 7, 1) holds x = 2 to 8 on row 3. A width or height
    // of zero or less gives an empty set.
    PixelSet out;
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i)
            out.insert({i, j});
    return out;
}

} // namespace

struct LineCase {
    const char *what;
    int x1, y1, x2, y2, penWidth, penHeight;
    // The pen's block hangs right and down from each point of the line. For x = 2 to 8 on row 3, a
    // pen 2 wide and 3 high adds one column and two rows: x = 2 to 9, y = 3 to 5, which is
    // block(2, 3, 8, 3).
    PixelSet expected;
};

TEST(Graphics, DrawLineCoversBothEndsWithThePenBlock)
{
    const LineCase cases[] = {
        {"horizontal", 2, 3, 8, 3, 1, 1, block(2, 3, 7, 1)},
        {"horizontal, drawn backwards", 8, 3, 2, 3, 1, 1, block(2, 3, 7, 1)},
        {"vertical", 4, 1, 4, 6, 1, 1, block(4, 1, 1, 6)},
        {"a single point", 5, 5, 5, 5, 1, 1, block(5, 5, 1, 1)},
        {"diagonal", 1, 1, 4, 4, 1, 1, {{1, 1}, {2, 2}, {3, 3}, {4, 4}}},
        {"thick pen grows right and down", 2, 3, 8, 3, 2, 3, block(2, 3, 8, 3)},
        {"thick vertical", 4, 1, 4, 6, 3, 1, block(4, 1, 3, 6)},
    };
    for (const LineCase &c : cases) {
        Picture picture(20, 20, 32);
        Graphics &g = picture.Graphics();
        g.PenWidth = c.penWidth;
        g.PenHeight = c.penHeight;
        g.DrawLine(c.x1, c.y1, c.x2, c.y2);
        // Comparing whole sets catches a stray pixel as well as a missing end.
        EXPECT_EQ(inkedPixels(picture), c.expected) << c.what;
    }
}

TEST(Graphics, DiagonalLineIsContinuousFromEndToEnd)
{
    Picture picture(20, 20, 32);
    picture.Graphics().DrawLine(2, 15, 17, 4);
    const PixelSet inked = inkedPixels(picture);
    // The ends are checked by name because the count below could also be met by a line shifted by
    // a pixel.
    EXPECT_TRUE(inked.count({2, 15}) && inked.count({17, 4}));
    EXPECT_EQ(inked.size(), 16u); // one pixel per column along the longer axis
}

struct RectCase {
    const char *what;
    int x, y, w, h, pen;
    // The thin 5 x 4 outline has two full rows of 5 and, between them, two sides of 2, so 14
    // without counting a corner twice. The thick one is the 8 x 8 area less the 4 x 4 hole that a
    // pen of 2 leaves, so 48.
    size_t pixels; // pixels an outline of that pen covers
};

TEST(Graphics, RectanglesStayInsideTheirBounds)
{
    const RectCase cases[] = {
        {"thin outline", 2, 2, 5, 4, 1, 2 * 5 + 2 * 2},
        {"thick outline grows inwards", 2, 2, 8, 8, 2, 64 - 16},
        {"pen wider than the rectangle fills it", 3, 3, 3, 3, 4, 9},
        {"one pixel", 5, 5, 1, 1, 1, 1},
    };
    for (const RectCase &c : cases) {
        Picture picture(20, 20, 32);
        Graphics &g = picture.Graphics();
        g.PenWidth = g.PenHeight = c.pen;
        g.DrawRect(c.x, c.y, c.w, c.h);
        const PixelSet inked = inkedPixels(picture);
        // Both checks are needed: a filled rectangle would have the right bounds, and an outline
        // in the wrong place could have the right count.
        EXPECT_EQ(bounds(inked), QRect(c.x, c.y, c.w, c.h)) << c.what;
        EXPECT_EQ(inked.size(), c.pixels) << c.what;
    }
    Picture filled(20, 20, 32);
    filled.Graphics().FillRect(3, 4, 6, 2);
    EXPECT_EQ(inkedPixels(filled), block(3, 4, 6, 2));
    // A zero width or a negative height draws nothing, rather than a line or a rectangle turned
    // the other way round.
    Picture empty(20, 20, 32);
    empty.Graphics().DrawRect(3, 3, 0, 5);
    empty.Graphics().FillRect(3, 3, 5, -1);
    EXPECT_TRUE(inkedPixels(empty).empty());
}

TEST(Graphics, OvalsRoundRectsAndPolygonsStayInsideTheirBounds)
{
    const QRect box(3, 4, 12, 9);
    for (int shape = 0; shape < 5; ++shape) {
        Picture picture(20, 20, 32);
        Graphics &g = picture.Graphics();
        // With a pen of 2, an outline centred on the edge of the box would spill over it, which a
        // pen of 1 might not reveal.
        g.PenWidth = g.PenHeight = 2;
        switch (shape) {
        case 0: g.DrawOval(3, 4, 12, 9); break;
        case 1: g.FillOval(3, 4, 12, 9); break;
        case 2: g.DrawRoundRect(3, 4, 12, 9, 6, 6); break;
        case 3: g.FillRoundRect(3, 4, 12, 9, 6, 6); break;
        // The coordinates count from index 1, so the leading 0 is a filler; the corners are (3,
        // 4), (14, 4) and (8, 12). The box reaches x = 14 and y = 12, so they touch its edges from
        // inside.
        case 4: g.FillPolygon(platform::Array<int>{0, 3, 4, 14, 4, 8, 12}); break;
        }
        const PixelSet inked = inkedPixels(picture);
        // QRect::contains() is false for a null rectangle as well, so without this check a shape
        // that drew nothing would be reported as drawn outside.
        ASSERT_FALSE(inked.empty()) << shape;
        EXPECT_TRUE(box.contains(bounds(inked))) << shape << " drew outside its bounds";
    }
}

TEST(Graphics, TextHangsFromItsBaseline)
{
    Picture picture(120, 60, 32);
    Graphics &g = picture.Graphics();
    g.TextSize = 20;
    const int baseline = 40;
    g.DrawString(QStringLiteral("HH"), 5, baseline);
    const QRect ink = bounds(inkedPixels(picture));
    // The baseline is the first row below a capital: with it at 40, the lowest inked row is 39.
    EXPECT_EQ(ink.bottom(), baseline - 1) << "capitals sit on the baseline";
    EXPECT_GE(ink.top(), baseline - g.TextAscent());
    // The text starts at x = 5; up to 3 pixels are allowed for the blank space a font puts before
    // its first letter.
    EXPECT_LE(ink.left(), 8);

    Picture descender(120, 60, 32);
    descender.Graphics().TextSize = 20;
    descender.Graphics().DrawString(QStringLiteral("gy"), 5, baseline);
    EXPECT_GT(bounds(inkedPixels(descender)).bottom(), baseline) << "descenders hang below it";
}

TEST(Graphics, WrappedAndCondensedText)
{
    // Measuring needs no surface, so this Graphics is made without one.
    Graphics g;
    g.TextSize = 12;
    const QString text = QStringLiteral("alpha beta alpha beta");
    // Using the measured width of the first half makes the whole text wrap into exactly two lines
    // whatever font is installed.
    const double width = g.StringWidth(QStringLiteral("alpha beta"));
    EXPECT_EQ(g.StringHeight(text, width), 2.0 * g.TextHeight());
    EXPECT_EQ(g.StringHeight(text), 1.0 * g.TextHeight());
    // The "\r\n" pair counts as one line break; counted as two, the height would be four lines.
    EXPECT_EQ(g.StringHeight(QStringLiteral("one\ntwo\r\nthree")), 3.0 * g.TextHeight());

    const QString cut = g.Condensed(text, width);
    EXPECT_TRUE(cut.endsWith(QStringLiteral("..."))) << cut.toStdString();
    // With the three dots taken off, what is left must be an unaltered beginning of the text.
    EXPECT_TRUE(text.startsWith(cut.chopped(3)));
    EXPECT_LE(g.StringWidth(cut), width);
    EXPECT_EQ(g.Condensed(QStringLiteral("ab"), width), QStringLiteral("ab"));
    // The dots stay even when they are themselves wider than the room given, so the result can
    // exceed the width in this case.
    EXPECT_EQ(g.Condensed(text, 1), QStringLiteral("...")) << "nothing of the text fits";

    Picture picture(200, 60, 32);
    Graphics &drawn = picture.Graphics();
    drawn.TextSize = 12;
    drawn.DrawString(text, 0, 20, width, true);
    // The extra pixel allows for the fraction that int() cuts off and for rounding at the glyph
    // edges.
    EXPECT_LE(bounds(inkedPixels(picture)).right(), int(width) + 1) << "condensed text stays in its width";
}

TEST(Graphics, PixelReadAndWriteAndClear)
{
    // Made without a depth, the picture has an alpha channel and starts out transparent, unlike
    // the 32-bit ones used elsewhere here.
    Picture picture(10, 10);
    Graphics &g = picture.Graphics();
    EXPECT_EQ(g.Pixel(3, 3).alpha(), 0) << "a new alpha picture is transparent";
    g.setPixel(3, 4, QColor(10, 200, 30));
    EXPECT_EQ(g.Pixel(3, 4), QColor(10, 200, 30));
    g.setPixel(-1, 50, Qt::red); // outside: ignored
    EXPECT_EQ(g.Pixel(-1, 50).alpha(), 0);
    g.ForeColor = Qt::blue;
    g.FillRect(0, 0, 10, 10);
    // The cleared square spans 2 to 4 both ways, so (4, 4) is its last pixel and (5, 5) is the
    // first that must keep the blue.
    g.ClearRect(2, 2, 3, 3);
    EXPECT_EQ(g.Pixel(2, 2).alpha(), 0);
    EXPECT_EQ(g.Pixel(4, 4).alpha(), 0);
    EXPECT_EQ(g.Pixel(5, 5), QColor(Qt::blue));
    EXPECT_EQ(Picture(4, 4, 32).Graphics().Pixel(1, 1), QColor(Qt::white)) << "a new 32-bit picture is white";
}

TEST(Graphics, DrawPictureUnscaledAndStretched)
{
    Picture source(2, 2, 32);
    source.Graphics().setPixel(0, 0, Qt::black);
    source.Graphics().setPixel(1, 1, Qt::black);

    Picture target(20, 20, 32);
    Graphics &g = target.Graphics();
    g.DrawPicture(&source, 5, 6);
    // The black source pixels (0, 0) and (1, 1) move by the offset (5, 6). The two white ones are
    // drawn as well but do not count as ink.
    EXPECT_EQ(inkedPixels(target), PixelSet({{5, 6}, {6, 7}}));

    Picture stretched(20, 20, 32);
    stretched.Graphics().DrawPicture(&source, 2, 2, 8, 8, 0, 0, 1, 1); // the black corner, blown up
    EXPECT_EQ(bounds(inkedPixels(stretched)), QRect(2, 2, 8, 8));

    Picture untouched(4, 4, 32);
    untouched.Graphics().DrawPicture(static_cast<Picture *>(nullptr), 0, 0); // no picture draws nothing
    EXPECT_TRUE(inkedPixels(untouched).empty());
}

TEST(Picture, MaskWhiteIsTransparentAndTheSettingDropsWhite)
{
    Picture picture(4, 1, 32);
    Graphics &g = picture.Graphics();
    // The four pixels play different parts: 0 stays red and unmasked, 1 is red under white mask, 2
    // is drawn white, and 3 keeps its initial white under grey mask.
    g.setPixel(0, 0, Qt::red);
    g.setPixel(1, 0, Qt::red);
    g.setPixel(2, 0, Qt::white);
    EXPECT_EQ(picture.Image().pixelColor(0, 0).alpha(), 255);

    Picture *mask = picture.Mask();
    EXPECT_EQ(picture.Image().pixelColor(0, 0).alpha(), 255) << "a fresh mask is opaque";
    mask->Graphics().setPixel(1, 0, Qt::white);
    mask->Graphics().setPixel(3, 0, QColor(128, 128, 128));
    const QImage shown = picture.Image();
    EXPECT_EQ(shown.pixelColor(0, 0).alpha(), 255);
    EXPECT_EQ(shown.pixelColor(1, 0).alpha(), 0) << "white in the mask";
    // The mask's brightness is taken away from the opacity: 255 - 128 = 127, with 2 allowed for
    // rounding.
    EXPECT_NEAR(shown.pixelColor(3, 0).alpha(), 127, 2) << "grey in the mask";
    EXPECT_EQ(shown.pixelColor(2, 0).alpha(), 255) << "white shows without the setting";

    // The setting is switched on after the check above, so that the change in pixel 2 can be put
    // down to it and not to the mask.
    picture.Transparent = 1;
    EXPECT_EQ(picture.Image().pixelColor(2, 0).alpha(), 0);
    // Image() combines pixels, mask and setting into what is shown, while Pixels() gives the
    // drawing itself, so pixel 1 is still red there although it shows as transparent.
    EXPECT_EQ(picture.Pixels().pixelColor(1, 0), QColor(Qt::red)) << "stored pixels are left as drawn";
}

TEST(Picture, OpenGivesNoPictureForMissingOrBrokenFiles)
{
    // Failure is a null result and not an exception, so a caller has to test the pointer before
    // using it.
    EXPECT_EQ(Picture::Open(QStringLiteral("/nonexistent/picture.png")), nullptr);
    EXPECT_EQ(Picture::Open(QString()), nullptr);
    EXPECT_EQ(Picture::Open(QStringLiteral(__FILE__)), nullptr) << "a text file is not a picture";
}
