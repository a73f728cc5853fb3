// The content grid on screens of 1.5 and 2 device pixels per point: its back buffer has the
// device's pixels, so its text is drawn at the device's resolution, and the NULL badge is
// drawn from a picture of the device's pixels, as crisp as a drawing made for them (fewer
// in-between colours than the one-pixel badge scaled up has).
//
// The ratio is set before the application starts (QT_SCALE_FACTOR, which the offscreen
// platform honours): the test runs its own program again at each ratio.
#include "resources/ResourcesFolder.h"
#include "support/RatioRuns.h"
#include "support/Screenshot.h"
#include "support/WindowOnFile.h"

#include <QtCore/QtMath>
#include <QtGui/QPainter>
#include <QtWidgets/QApplication>

namespace {

using RatioRuns::startedRatio;

// The badge's own colours: its face, its edge and its text.
const QRgb kFace = qRgb(0xEC, 0xEE, 0xF2);
const QRgb kBadgeColours[] = {kFace, qRgb(0xC9, 0xCE, 0xD6), qRgb(0x5F, 0x68, 0x75)};

bool near(QRgb a, QRgb b)
{
    return std::abs(qRed(a) - qRed(b)) <= 10 && std::abs(qGreen(a) - qGreen(b)) <= 10 &&
           std::abs(qBlue(a) - qBlue(b)) <= 10;
}

// The pixels of `area` that are none of the badge's colours nor the `ground` behind it: the
// in-between shades at its edges.
int inBetweens(const QImage &area, QRgb ground)
{
    int count = 0;
    for (int y = 0; y < area.height(); ++y)
        for (int x = 0; x < area.width(); ++x) {
            const QRgb pixel = area.pixel(x, y);
            const bool own = near(pixel, ground) || std::any_of(std::begin(kBadgeColours), std::end(kBadgeColours),
                                                                [pixel](QRgb c) { return near(pixel, c); });
            count += own ? 0 : 1;
        }
    return count;
}

// The badge's place in `shown`: around the pixels of its face.
QRect badgeIn(const QImage &shown)
{
    QRect face;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            if ((shown.pixel(x, y) | 0xFF000000u) == kFace)
                face |= QRect(x, y, 1, 1);
    return face.adjusted(-2, -2, 2, 2);
}

class GridAtRatio : public WindowOnFile {};

} // namespace

TEST_F(GridAtRatio, DrawsAtTheDevicesResolution)
{
    if (startedRatio().isEmpty())
        GTEST_SKIP() << "runs at a ratio (see GridAtRatios)";
    const double ratio = startedRatio().toDouble();
    ASSERT_TRUE(openOn(QStringLiteral("CREATE TABLE t(id INTEGER PRIMARY KEY, note TEXT);"
                                      "INSERT INTO t VALUES (1, NULL), (2, 'pear');"),
                       QStringLiteral("t")));
    listboxcanvasClass &shownGrid = grid();
    ASSERT_DOUBLE_EQ(shownGrid.devicePixelRatioF(), ratio);
    shownGrid.Refresh();
    const QImage &frame = shownGrid.buffer();
    EXPECT_DOUBLE_EQ(frame.devicePixelRatio(), ratio);
    EXPECT_EQ(frame.size(), QSize(qCeil(shownGrid.width() * ratio), qCeil(shownGrid.height() * ratio)));

    // What the screen shows of the grid, at the device's pixels.
    const QImage shown = shownGrid.grab().toImage().convertToFormat(QImage::Format_RGB32);
    saveScreenshot(&shownGrid, QStringLiteral("grid-at-ratio-") + startedRatio());
    const QRect badge = badgeIn(shown);
    ASSERT_FALSE(badge.isEmpty()) << "no NULL badge shows";
    const QRgb ground = shown.pixel(badge.left() - 1, badge.center().y());
    const int drawn = inBetweens(shown.copy(badge), ground);

    // The one-pixel badge scaled up to the device's pixels, on the same ground.
    const QImage small(ResourcesFolder::FilePath(QStringLiteral("nulpic.png")));
    ASSERT_FALSE(small.isNull());
    QImage scaled(badge.size(), QImage::Format_RGB32);
    scaled.fill(ground);
    {
        QPainter painter(&scaled);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(QRectF(QPointF(2, 2), QSizeF(small.size()) * ratio), small);
    }
    const int blurred = inBetweens(scaled, ground);
    RecordProperty("in_betweens", std::to_string(drawn) + " of " + std::to_string(blurred));
    EXPECT_LT(drawn, blurred * 0.8) << "in-between shades: drawn " << drawn << ", the small badge scaled " << blurred;
}

// The same at 1.5 and 2 device pixels per point, each in a run of its own.
TEST(GridAtRatios, DrawsAtEachRatio)
{
    if (!startedRatio().isEmpty())
        GTEST_SKIP() << "a run at one ratio";
    RatioRuns::expectEachRatioPasses(QStringLiteral("GridAtRatio.*"),
                                     QStringLiteral("GridAtRatio.DrawsAtTheDevicesResolution"), 120000);
}
