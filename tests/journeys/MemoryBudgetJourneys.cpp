// The memory budget alone stops a load, with no address-space limit to fail an allocation
// first: an installation that gives the rows 16 MB (QS_MEMORY_LIMIT) sees Show All of a larger
// table stop with its message and no more rows than the budget holds, and the same SELECT on
// the SQL page and a view of it on the Views page stop the same way.
#include "journeys/FileCheck.h"
#include "journeys/Journey.h"
#include "journeys/WideTable.h"

#include "controls/ResultListbox.h"
#include "grid/listboxcanvasClass.h"
#include "mainwindow/TABLEBROWSER.h"
#include "platform/ui/Label.h"
#include "platform/ui/PopupMenu.h"
#include "support/ProcessMemory.h"

namespace {

constexpr int64_t kRows = 200000;
constexpr int64_t kBodyBytes = 200; // some 46 MB of rows in the grid
constexpr int64_t kBudget = int64_t(16) << 20;

class MemoryBudgetJourney : public Journey {
protected:
    void SetUp() override
    {
        Journey::SetUp();
        qputenv("QS_MEMORY_LIMIT", QByteArray::number(kBudget));
        file = path(QStringLiteral("wide.sqlite"));
        WideTable::make(file, kRows, kBodyBytes);
        SqlFixture::run(file, QStringLiteral("CREATE VIEW widev AS SELECT id, body FROM wide ORDER BY id"));
    }
    void TearDown() override
    {
        qunsetenv("QS_MEMORY_LIMIT");
        Journey::TearDown();
    }

    static int64_t shownInMessage(const QStringList &messages) { return WideTable::shownInMessage(messages, kRows); }

    QString file;
};

TEST_F(MemoryBudgetJourney, ShowAllStopsAtTheBudgetAnInstallationSets)
{
    launch({file});
    TABLEBROWSER &window = front();
    listboxcanvasClass &grid = window.Contentlistbox();
    const int64_t residentBefore = ProcessMemory::residentBytes();

    ASSERT_TRUE(chooseTable(window, QStringLiteral("wide")));
    ASSERT_TRUE(waitFor([&] { return !ui().messages.isEmpty(); }, 60000)) << grid.listcount();
    const int64_t shown = shownInMessage(ui().messages);
    ASSERT_GT(shown, 1000) << ui().messages.join(QLatin1Char('\n')).toStdString();
    EXPECT_LT(shown, kRows / 2);
    EXPECT_EQ(grid.listcount(), shown);
    EXPECT_EQ(grid.cell(shown - 1, gridColumn(grid, QStringLiteral("id"))), QString::number(shown));
    EXPECT_LT(ProcessMemory::residentBytes() - residentBefore, 4 * kBudget + (int64_t(32) << 20));

    ui().messages.clear();
    startQuery(window, QStringLiteral("SELECT id, body FROM wide ORDER BY id"));
    ASSERT_TRUE(waitFor([&] { return !ui().messages.isEmpty(); }, 60000));
    const int64_t listed = shownInMessage(ui().messages);
    ASSERT_GT(listed, 0) << ui().messages.join(QLatin1Char('\n')).toStdString();
    EXPECT_LT(listed, kRows / 2);

    ui().messages.clear();
    menu(window, {QStringLiteral("Tab"), QStringLiteral("Views")});
    auto &viewRows = window.ControlAs<ResultListbox>(viewResultRows());
    ASSERT_TRUE(choosePopupRow(window.ControlAs<platform::PopupMenu>(viewChooser()), QStringLiteral("widev")));
    ASSERT_TRUE(waitFor([&] { return !ui().messages.isEmpty(); }, 60000)) << viewRows.ListCount();
    const int64_t viewed = shownInMessage(ui().messages);
    ASSERT_GT(viewed, 0) << ui().messages.join(QLatin1Char('\n')).toStdString();
    EXPECT_LT(viewed, kRows / 2);
    EXPECT_EQ(viewRows.ListCount(), viewed);
    EXPECT_EQ(viewRows.Cell(int(viewed) - 1, 0), QString::number(viewed));
    EXPECT_FILE_SOUND(file);
}

} // namespace
