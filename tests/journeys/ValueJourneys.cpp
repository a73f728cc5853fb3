// Values as a user adds them up: the content page's column sums over a table of a million
// rows, with the window answering and the progress wheel turning while they are taken.
#include "journeys/Journey.h"

#include "controls/FooterBarCanvas.h"
#include "grid/listboxcanvasClass.h"
#include "mainwindow/TABLEBROWSER.h"
#include "platform/ui/PopupMenu.h"
#include "support/EventLoopGaps.h"
#include "support/SqlFixture.h"

#include <QtCore/QTimer>

namespace {

constexpr int64_t kRows = 1000000;
// A window frozen by the sums stopped for seconds; a busy test machine alone can stop it for a
// fraction of that.
constexpr double kLongestGapMs = 1500;

class ValueJourney : public Journey {
protected:
    QString status(TABLEBROWSER &window) const { return window.ControlAs<FooterBarCanvas>(statusLine()).text; }
    EventLoopGaps gaps;
};

TEST_F(ValueJourney, ColumnSumsOverAMillionRowsKeepTheWindowAnswering)
{
    // qty runs through 0..999 in every thousand rows; price is a quarter of the id.
    const QString file = path(QStringLiteral("sums.sqlite"));
    SqlFixture::run(file,
                    QStringLiteral("CREATE TABLE big(id INTEGER PRIMARY KEY, qty INTEGER, price REAL, name TEXT);"
                                   "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1000000) "
                                   "INSERT INTO big SELECT i, (i * 7) % 1000, i / 4.0, 'name ' || i FROM n;"));
    launch({file});
    TABLEBROWSER &window = front();
    listboxcanvasClass &grid = window.Contentlistbox();
    menu(window, {QStringLiteral("Tab"), QStringLiteral("Content")});
    ASSERT_TRUE(choosePopupRow(window.ControlAs<platform::PopupMenu>(tableChooser()), QStringLiteral("big")));
    settle(100);
    ASSERT_TRUE(pressButton(&window, QStringLiteral("Show All")));
    ASSERT_TRUE(waitFor([&] { return status(window).startsWith(QStringLiteral("Records: ")); }, 60000))
        << status(window).toStdString();
    ASSERT_EQ(grid.listcount(), kRows);
    settle(200);

    QWidget *wheel = window.FindControl(QStringLiteral("ProgressWheel1"));
    ASSERT_TRUE(wheel);
    bool wheelShown = false;
    gaps.start();
    // The click arrives through the event loop, as a user's does, so the probe sees its handling.
    QTimer::singleShot(0, &window, [&] { clickControl(window, sumColumnsButton()); });
    ASSERT_TRUE(waitFor(
        [&] {
            wheelShown = wheelShown || wheel->isVisible();
            return grid.listcount() == kRows + 2;
        },
        60000));
    settle(200);
    EXPECT_LT(gaps.stopMs(), kLongestGapMs) << "the window stopped answering while the columns were summed";
    EXPECT_TRUE(wheelShown) << "no progress was shown while the columns were summed";
    EXPECT_FALSE(wheel->isVisible());
    EXPECT_EQ(gridRow(grid, kRows + 1), QStringList({QStringLiteral("Total"), QStringLiteral("499500000"),
                                                     QStringLiteral("125000125000.0"), QString()}));
    EXPECT_EQ(gridRow(grid, kRows), QStringList({QString(), QString(), QString(), QString()}));
}

} // namespace
