// A large table's memory goes back to the system however the grid is emptied: choosing no table,
// another table, a search that finds few rows, closing the window; after a heading sort too, whose
// keys are made and ordered on threads of their own. The process's resident memory
// is read (/proc/self/statm) before the rows come, with them shown, and soon after each
// way of letting them go, when it must be back to within 30 MB of the first figure. The rows'
// blocks in the process's own file (platform::SpilledBlocks) count with it: they must go too.
#include "journeys/Journey.h"

#include "grid/listboxcanvasClass.h"
#include "mainwindow/TABLEBROWSER.h"
#include "platform/memory/BlockPool.h"
#include "platform/memory/SpilledBlocks.h"
#include "platform/ui/PopupMenu.h"
#include "support/SqlFixture.h"

#include <QtCore/QFile>
#include <QtTest/QTest>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QComboBox>

#include <unistd.h>

namespace {

constexpr int64_t kMb = 1024 * 1024;
constexpr int64_t kSlackMb = 30;
constexpr int64_t kRows = 1000000;

int64_t residentMb()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    const int64_t spilled = int64_t(platform::SpilledBlocks::LiveBlocks() * platform::BlockPool::kBlockBytes);
    return fields.size() < 2 ? 0 : (fields[1].toLongLong() * sysconf(_SC_PAGESIZE) + spilled) / kMb;
}

class MemoryReturnJourney : public Journey {
protected:
    void SetUp() override
    {
        Journey::SetUp();
        file = path(QStringLiteral("big.sqlite"));
        SqlFixture::run(
            file, QStringLiteral("CREATE TABLE big(id INTEGER PRIMARY KEY, name TEXT, qty INTEGER, price REAL, "
                                 "note TEXT);"
                                 "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1000000) "
                                 "INSERT INTO big SELECT i, 'name ' || i, i % 1000, i / 7.0, "
                                 "CASE WHEN i % 10 = 0 THEN NULL ELSE 'a note of row ' || i END FROM n;"
                                 "CREATE TABLE tiny(a TEXT); INSERT INTO tiny VALUES ('x');"));
    }

    // The program on the file, the window through one load of the small table so that its own
    // memory is in place; `before` the resident memory then.
    void launchPastTiny(int64_t &before)
    {
        launch({file});
        ASSERT_TRUE(chooseTable(front(), QStringLiteral("tiny")));
        before = residentMb();
    }

    // The big table shown; the resident memory then.
    int64_t showBig(TABLEBROWSER &window)
    {
        EXPECT_TRUE(chooseTable(window, QStringLiteral("big")));
        EXPECT_TRUE(waitFor([&] { return window.Contentlistbox().listcount() == kRows; }, 60000));
        return residentMb();
    }

    // Whether the memory falls back to within the slack of `before` at once (memory kept stays).
    static bool givenBack(int64_t before, int64_t &now)
    {
        const bool back = waitFor([&] { return (now = residentMb()) <= before + kSlackMb; }, 3000);
        return back;
    }

    static bool pick(platform::PopupMenu &popup, const QString &text)
    {
        QComboBox *combo = popup.comboBox();
        QTest::mouseClick(combo, Qt::LeftButton);
        if (!waitFor([combo] { return combo->view()->isVisible(); }, 2000))
            return false;
        settle(100);
        type(text);
        key(Qt::Key_Return);
        settle(50);
        return combo->currentText() == text;
    }

    QString file;
};

TEST_F(MemoryReturnJourney, EveryWayOfEmptyingTheGridGivesTheMemoryBack)
{
    int64_t before = 0;
    ASSERT_NO_FATAL_FAILURE(launchPastTiny(before));
    TABLEBROWSER &window = front();
    listboxcanvasClass &grid = window.Contentlistbox();
    int64_t now = 0;

    const int64_t shown = showBig(window);
    EXPECT_GT(shown, before + kSlackMb) << "the rows must take more than the slack for this to show anything";

    // No table.
    ASSERT_TRUE(choosePopupRowAt(window.ControlAs<platform::PopupMenu>(tableChooser()), 0));
    EXPECT_TRUE(waitFor([&] { return grid.listcount() == 0; }));
    EXPECT_TRUE(givenBack(before, now)) << "no table: " << before << " MB before, " << shown << " shown, " << now;

    // Another table.
    (void)showBig(window);
    ASSERT_TRUE(chooseTable(window, QStringLiteral("tiny")));
    EXPECT_TRUE(givenBack(before, now)) << "another table: " << before << " MB before, " << now;

    // A search that finds a few rows.
    (void)showBig(window);
    ASSERT_TRUE(pick(window.ControlAs<platform::PopupMenu>(searchFieldPopup(), 0), QStringLiteral("id")));
    settle(200);
    ASSERT_TRUE(pick(window.ControlAs<platform::PopupMenu>(searchOperatorPopup(), 0), QStringLiteral("=")));
    clickControl(window, searchValueField(), 0);
    type(QStringLiteral("4"));
    key(Qt::Key_Tab);
    ASSERT_TRUE(pressButton(&window, QStringLiteral("Search")));
    ASSERT_TRUE(waitFor([&] { return grid.listcount() == 1 && window.runningtasks == 0; }, 30000));
    EXPECT_TRUE(givenBack(before, now)) << "a search: " << before << " MB before, " << now;

    // The window closed.
    ASSERT_TRUE(pressButton(&window, QStringLiteral("Show All")));
    ASSERT_TRUE(waitFor([&] { return grid.listcount() == kRows && window.runningtasks == 0; }, 60000));
    ASSERT_GT(residentMb(), before + kSlackMb);
    menu(window, {QStringLiteral("File"), QStringLiteral("Close Window")});
    EXPECT_TRUE(givenBack(before, now)) << "closed: " << before << " MB before, " << now;
}

// The rows sorted by a heading click first: what the sort's threads used goes back with the rows.
TEST_F(MemoryReturnJourney, ASortedGridGivesItsMemoryBackToo)
{
    int64_t before = 0;
    ASSERT_NO_FATAL_FAILURE(launchPastTiny(before));
    TABLEBROWSER &window = front();
    listboxcanvasClass &grid = window.Contentlistbox();
    int64_t now = 0;

    (void)showBig(window);
    // Twice, up and down: the C library serves a sort's large buffers differently once such
    // buffers have come and gone.
    const int64_t note = gridColumn(grid, QStringLiteral("note"));
    for (int click = 0; click < 2; ++click) {
        const QString top = grid.cell(0, note);
        clickHeading(grid, note);
        ASSERT_TRUE(waitFor([&] { return !grid.sorting() && grid.cell(0, note) != top; }, 30000)) << click;
    }
    ASSERT_TRUE(waitFor([&] { return window.runningtasks == 0; }, 30000));

    ASSERT_TRUE(choosePopupRowAt(window.ControlAs<platform::PopupMenu>(tableChooser()), 0));
    EXPECT_TRUE(waitFor([&] { return grid.listcount() == 0; }));
    EXPECT_TRUE(givenBack(before, now)) << "sorted, then no table: " << before << " MB before, " << now;
}

} // namespace
