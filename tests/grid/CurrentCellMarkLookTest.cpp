// The content grid's current-cell mark, read from a grab of the grid in each desktop look
// (light, a dark Qt palette, a dark GTK theme): on the left-most cell it frames the cell beside
// the row margin, not the margin's bookmarks, and on the next cell it frames that cell; its
// black line is whole from the cell's top to its bottom.
#include "support/DesktopLooks.h"
#include "support/Screenshot.h"
#include "support/WindowOnFile.h"

#include "grid/GridGeometry.h"

#include <QtTest/QTest>
#include <QtWidgets/QApplication>

namespace {

using DesktopLooks::distance;

// The left-most column of `grab` within `band` holding a black line from the band's top to its
// bottom: the mark's outer line; -1 when none does.
int markLeft(const QImage &grab, const QRect &band)
{
    for (int x = band.left(); x <= band.right(); ++x) {
        int black = 0;
        for (int y = band.top(); y <= band.bottom(); ++y)
            black += distance(grab.pixel(x, y), qRgb(0, 0, 0)) < 48 ? 1 : 0;
        if (black >= band.height() - 1)
            return x;
    }
    return -1;
}

class CurrentCellMarkLook : public WindowOnFile, public ::testing::WithParamInterface<const char *> {
protected:
    void SetUp() override
    {
        saved = QApplication::palette();
        QApplication::setPalette(DesktopLooks::palette(GetParam()));
        ASSERT_TRUE(openOn(QStringLiteral("CREATE TABLE t(id INTEGER PRIMARY KEY, name TEXT, price REAL);"
                                          "INSERT INTO t VALUES (1, 'pear', 1.5), (2, 'plum', 2.5);"),
                           QStringLiteral("t")));
    }
    void TearDown() override
    {
        WindowOnFile::TearDown();
        QApplication::setPalette(saved);
    }

    // Where the mark's outer line stands in a grab of the grid with `column` current on the
    // first row, device pixels from the grid's left; and where that cell begins.
    struct Reading {
        int mark = -1;
        int cell = 0;
    };
    Reading markOn(int64_t column, const char *shot)
    {
        listboxcanvasClass &records = grid();
        records.setFocus();
        QTest::keyClick(&records, Qt::Key_Left); // the first row current, at its first column
        for (int64_t c = 0; c < column; ++c)
            QTest::keyClick(&records, Qt::Key_Right);
        records.repaint();
        const QImage grab = records.grab().toImage().convertToFormat(QImage::Format_RGB32);
        saveScreenshot(&records,
                       QStringLiteral("current-cell-%1-%2").arg(QLatin1String(GetParam()), QLatin1String(shot)));
        const double scale = grab.devicePixelRatio() * window->canvasMagnification();
        const int top = int(records.rowtop(0) * scale);
        const int height = int(records.defaultrowheight * scale);
        const int cellLeft = int(records.xPosFromEditColumn(column));
        const int margin = column == 0 ? int(GridGeometry::rowMarginWidth) : 0;
        // The band of the row below the mark's top and above its bottom lines.
        const QRect band(0, top + int(4 * scale), grab.width(), height - int(8 * scale));
        return {markLeft(grab, band), int((cellLeft + margin) * scale)};
    }

    QPalette saved;
};

} // namespace

TEST_P(CurrentCellMarkLook, TheMarkFramesTheCellNotTheRowMargin)
{
    for (const auto &[column, shot] : {std::pair<int64_t, const char *>{0, "first"}, {1, "second"}}) {
        SCOPED_TRACE(std::string(shot) + " cell in the " + GetParam() + " look");
        const Reading read = markOn(column, shot);
        ASSERT_GE(read.mark, 0) << "no mark is drawn round the current cell";
        EXPECT_GE(read.mark, read.cell) << "the mark stands " << read.cell - read.mark
                                        << " px left of its cell, over the row margin";
        EXPECT_LE(read.mark, read.cell + 2) << "the mark stands " << read.mark - read.cell << " px inside its cell";
    }
}

INSTANTIATE_TEST_SUITE_P(Looks, CurrentCellMarkLook, ::testing::Values("light", "dark", "gtk_dark"),
                         [](const auto &info) { return std::string(info.param); });
