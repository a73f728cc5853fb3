// A table larger than the memory the program may use, as a user meets it under a small
// address-space limit (`ulimit -v`): Show All stops at the memory budget with the rows read so
// far shown and usable and a message saying how many of how many; the window answers afterwards
// (another table loads), the stopped load holds no more than its rows need, and the same SELECT
// on the SQL page stops the same way with times that are never negative.
#include "journeys/FileCheck.h"
#include "journeys/Journey.h"
#include "journeys/WideTable.h"

#include "controls/FooterBarCanvas.h"
#include "controls/ResultListbox.h"
#include "grid/listboxcanvasClass.h"
#include "mainwindow/TABLEBROWSER.h"
#include "platform/ui/Label.h"
#include "support/AddressSpaceLimit.h"
#include "support/ProcessMemory.h"

#include <sys/resource.h>

namespace {

constexpr int64_t kRows = 600000;
// Each row's body is 600 bytes: the table needs about 390 MB in the grid.
constexpr int64_t kBodyBytes = 600;
// What the program may still take when the limit is set: far less than the table needs.
constexpr int64_t kLimitRoom = int64_t(384) << 20;

class MemoryJourney : public Journey {
protected:
    void makeFile()
    {
        file = path(QStringLiteral("wide.sqlite"));
        WideTable::make(file, kRows, kBodyBytes);
    }

    static int64_t shownInMessage(const QStringList &messages) { return WideTable::shownInMessage(messages, kRows); }

    QString fileRow(int64_t offset) const
    {
        return FileCheck::rows(file,
                               QStringLiteral("SELECT id, body FROM wide ORDER BY id LIMIT 1 OFFSET %1").arg(offset))
            .value(0);
    }

    QString file;
};

TEST_F(MemoryJourney, ATableLargerThanTheMemoryStopsWithItsRowsShownAndTheProgramAnswers)
{
    makeFile();
    launch({file});
    TABLEBROWSER &window = front();
    listboxcanvasClass &grid = window.Contentlistbox();
    const int64_t residentBefore = ProcessMemory::residentBytes();
    AddressSpaceLimit limit(kLimitRoom);

    // Show All: the load stops at the budget; the rows so far are shown and the user is told.
    ASSERT_TRUE(chooseTable(window, QStringLiteral("wide")));
    ASSERT_TRUE(waitFor([&] { return !ui().messages.isEmpty(); }, 60000));
    const int64_t shown = shownInMessage(ui().messages);
    ASSERT_GT(shown, 1000) << ui().messages.join(QLatin1Char('\n')).toStdString();
    EXPECT_LT(shown, kRows);
    EXPECT_EQ(grid.listcount(), shown);
    EXPECT_FALSE(ui().messages.join(QLatin1Char('\n')).contains(QStringLiteral("bad_alloc")));
    const QString status = shownStatus(window);
    EXPECT_TRUE(status.startsWith(QStringLiteral("Records: ") + QLocale(QLocale::English).toString(shown) +
                                  QStringLiteral("   ")))
        << status.toStdString();
    EXPECT_FALSE(status.contains(QLatin1Char('-'))) << status.toStdString();
    const int64_t idColumn = gridColumn(grid, QStringLiteral("id"));
    const int64_t bodyColumn = gridColumn(grid, QStringLiteral("body"));
    for (int64_t row : {int64_t(0), shown / 2, shown - 1})
        EXPECT_EQ(grid.cell(row, idColumn) + QLatin1Char('|') + grid.cell(row, bodyColumn), fileRow(row));

    // The stopped load holds what its rows need, and no more: its memory beyond them went back.
    const int64_t rowsNeed = shown * (kBodyBytes + 64);
    EXPECT_LT(ProcessMemory::residentBytes() - residentBefore, rowsNeed + rowsNeed / 4 + (int64_t(48) << 20));

    // The window answers: another table loads over the stopped one.
    ui().messages.clear();
    ASSERT_TRUE(chooseTable(window, QStringLiteral("tiny")));
    EXPECT_EQ(grid.listcount(), 1);
    EXPECT_EQ(grid.cell(0, gridColumn(grid, QStringLiteral("a"))), QStringLiteral("x"));
    EXPECT_EQ(ui().messages, QStringList());

    // The same rows on the SQL page stop the same way, and its times are never negative.
    startQuery(window, QStringLiteral("SELECT id, body FROM wide ORDER BY id"));
    auto &figures = window.ControlAs<platform::Label>(queryFigures());
    ASSERT_TRUE(waitFor([&] { return !ui().messages.isEmpty(); }, 60000));
    ASSERT_TRUE(waitFor([&] { return figures.Text().startsWith(QStringLiteral("Records: ")); }, 10000));
    const int64_t listed = shownInMessage(ui().messages);
    // What the rest of the program took meanwhile (its threads' memory) leaves fewer rows here.
    ASSERT_GT(listed, 0) << ui().messages.join(QLatin1Char('\n')).toStdString();
    EXPECT_LT(listed, kRows);
    auto &results = window.ControlAs<ResultListbox>(queryResultRows());
    EXPECT_EQ(results.ListCount(), listed);
    // A cell shows the start of a long body; the whole value is the one the cell viewer shows.
    EXPECT_EQ(results.Cell(int(listed - 1), 0) + QLatin1Char('|') + results.FullCell(int(listed - 1), 1),
              fileRow(listed - 1));
    EXPECT_FALSE(figures.Text().contains(QLatin1Char('-'))) << figures.Text().toStdString();
    EXPECT_EQ(window.ControlAs<platform::Label>(queryErrorLine()).Text(), QStringLiteral("There were no errors"));
    EXPECT_FILE_SOUND(file);
}

} // namespace
