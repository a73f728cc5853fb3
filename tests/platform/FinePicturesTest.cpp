// A picture with a drawing for finer pixels shows that drawing wherever a surface or an icon
// has more than one pixel to a point, and its plain pixels elsewhere; once the program changes
// the picture (draws on it, gives it a mask or transparency) only the changed plain pixels
// show, so what it draws is never hidden behind the drawing made at build time.
#include "platform/ui/BevelButton.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Picture.h"

#include <QtGui/QIcon>
#include <QtGui/QPixmap>
#include <QtWidgets/QToolButton>

#include <gtest/gtest.h>

#include <functional>

using namespace platform;

namespace {

const QRgb kPlain = qRgb(200, 0, 0);
const QRgb kFine = qRgb(0, 0, 200);

// A 4 x 4 picture in the plain colour with its 8 x 8 drawing in the fine colour.
PicturePtr pictureWithFineDrawing()
{
    QImage plain(4, 4, QImage::Format_ARGB32_Premultiplied);
    plain.fill(kPlain);
    auto picture = std::make_shared<Picture>(plain);
    QImage fine(8, 8, QImage::Format_ARGB32_Premultiplied);
    fine.fill(kFine);
    picture->setFinePixels(fine);
    return picture;
}

// The colour at the middle of the picture drawn at (1, 1) on a surface of `ratio` pixels to
// a point, by the plain call and by the call with a target rectangle (twice the size).
QRgb drawnOn(const PicturePtr &picture, qreal ratio, bool sized)
{
    QImage surface(qRound(12 * ratio), qRound(12 * ratio), QImage::Format_ARGB32_Premultiplied);
    surface.setDevicePixelRatio(ratio);
    surface.fill(Qt::white);
    {
        Graphics g(&surface);
        if (sized)
            g.DrawPicture(picture, 1, 1, 4, 4, 0, 0, 4, 4);
        else
            g.DrawPicture(picture, 1, 1);
    }
    return surface.pixel(qRound(3 * ratio), qRound(3 * ratio)) | 0xFF000000u;
}

} // namespace

TEST(FinePictures, TheFineDrawingShowsOnFinerPixelsOnly)
{
    const struct {
        const char *what;
        qreal ratio;
        std::function<void(Picture &)> change;
        QRgb shows;
    } cases[] = {
        {"one pixel to a point", 1, [](Picture &) {}, kPlain},
        {"two pixels to a point", 2, [](Picture &) {}, kFine},
        {"one and a half", 1.5, [](Picture &) {}, kFine},
        {"drawn on by the program", 2, [](Picture &p) { p.Graphics().setPixel(0, 0, Qt::green); }, kPlain},
        {"given a mask", 2, [](Picture &p) { p.Mask(); }, kPlain},
        {"made transparent", 2, [](Picture &p) { p.Transparent = 1; }, kPlain},
    };
    for (const auto &c : cases)
        for (bool sized : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (sized ? ", into a rectangle" : ""));
            PicturePtr picture = pictureWithFineDrawing();
            c.change(*picture);
            EXPECT_EQ(drawnOn(picture, c.ratio, sized), c.shows);
            EXPECT_EQ(picture->Width(), 4) << "the picture keeps its size in points";
        }
}

TEST(FinePictures, AnIconOffersTheFineDrawingForFinerPixels)
{
    BevelButton button;
    button.setIcon(pictureWithFineDrawing());
    const QIcon icon = button.button()->icon();
    const QPixmap fine = icon.pixmap(QSize(4, 4), 2.0);
    EXPECT_EQ(fine.size(), QSize(8, 8));
    EXPECT_EQ(fine.toImage().pixel(4, 4) | 0xFF000000u, kFine);
    EXPECT_EQ(icon.pixmap(QSize(4, 4), 1.0).toImage().pixel(2, 2) | 0xFF000000u, kPlain);
}
