// The same load under the same memory budget keeps the same rows, and says so as soon as it
// has made them: Show All of a table larger than the budget, three times, and the same SELECT
// on the SQL page three times, each stop with the same number of rows in its message and the
// grid or list. Once under an installation's budget (QS_MEMORY_LIMIT), once under an
// address-space limit. The work to the message stays within a small factor of the work the
// same number of rows take to load with no limit: counted in the process's processor time, which
// a machine busy with other work does not stretch as it stretches the clock.
#include "journeys/FileCheck.h"
#include "journeys/Journey.h"
#include "journeys/WideTable.h"

#include "controls/ResultListbox.h"
#include "grid/listboxcanvasClass.h"
#include "mainwindow/TABLEBROWSER.h"
#include "support/AddressSpaceLimit.h"

#include <ctime>
#include <memory>

namespace {

constexpr int64_t kRows = 600000;
constexpr int64_t kBodyBytes = 600; // some 390 MB of rows in the grid
constexpr int kRuns = 3;

enum class Limit { Installation, AddressSpace };

// The processor time this process has used, all its threads together, in seconds.
double processSeconds()
{
    timespec used{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &used);
    return double(used.tv_sec) + double(used.tv_nsec) / 1e9;
}

class MemoryRepeatJourney : public Journey, public ::testing::WithParamInterface<Limit> {
protected:
    void SetUp() override
    {
        Journey::SetUp();
        file = path(QStringLiteral("wide.sqlite"));
        WideTable::make(file, kRows, kBodyBytes);
    }
    void TearDown() override
    {
        limit.reset();
        qunsetenv("QS_MEMORY_LIMIT");
        Journey::TearDown();
    }

    void setLimit()
    {
        if (GetParam() == Limit::Installation)
            qputenv("QS_MEMORY_LIMIT", QByteArray::number(int64_t(96) << 20));
        else
            limit = std::make_unique<AddressSpaceLimit>(int64_t(384) << 20);
    }
    void liftLimit()
    {
        limit.reset();
        qunsetenv("QS_MEMORY_LIMIT");
    }

    // The rows the memory message says are shown, and the processor seconds from `start` to it.
    struct Stop {
        int64_t shown = -1;
        double seconds = 0;
    };
    Stop awaitStop(const std::function<void()> &start)
    {
        ui().messages.clear();
        const double began = processSeconds();
        start();
        Stop stop;
        if (waitFor([&] { return !ui().messages.isEmpty(); }, 120000)) {
            stop.seconds = processSeconds() - began;
            stop.shown = WideTable::shownInMessage(ui().messages, kRows);
        }
        EXPECT_GT(stop.shown, 1000) << ui().messages.join(QLatin1Char('\n')).toStdString();
        EXPECT_LT(stop.shown, kRows);
        return stop;
    }

    // Processor seconds for `start` to finish what `done` says, with no limit.
    double timeUnlimited(const std::function<void()> &start, const std::function<bool()> &done)
    {
        ui().messages.clear();
        const double began = processSeconds();
        start();
        EXPECT_TRUE(waitFor(done, 120000));
        const double seconds = processSeconds() - began;
        EXPECT_EQ(ui().messages, QStringList());
        return seconds;
    }

    static void expectQuickStop(const Stop &stop, double allSeconds, const char *what)
    {
        const double sameRows = allSeconds * double(stop.shown) / double(kRows);
        EXPECT_LT(stop.seconds, 3 * sameRows + 1.0)
            << what << ": " << stop.seconds << " processor s to the message for " << stop.shown << " rows; all "
            << kRows << " rows load in " << allSeconds << " processor s with no limit";
    }

    QString file;
    std::unique_ptr<AddressSpaceLimit> limit;
};

TEST_P(MemoryRepeatJourney, TheSameLoadKeepsTheSameRowsEachTimeAndStopsAsSoonAsItHasThem)
{
    launch({file});
    TABLEBROWSER &window = front();
    listboxcanvasClass &grid = window.Contentlistbox();
    auto &results = window.ControlAs<ResultListbox>(queryResultRows());
    const QString query = QStringLiteral("SELECT id, body FROM wide ORDER BY id");
    setLimit();

    Stop shows[kRuns];
    shows[0] = awaitStop([&] { ASSERT_TRUE(chooseTable(window, QStringLiteral("wide"))); });
    for (int run = 1; run < kRuns; ++run)
        shows[run] = awaitStop([&] { ASSERT_TRUE(pressButton(&window, QStringLiteral("Show All"))); });
    for (const Stop &show : shows)
        EXPECT_EQ(show.shown, shows[0].shown) << "Show All";
    EXPECT_EQ(grid.listcount(), shows[0].shown);
    const int64_t idColumn = gridColumn(grid, QStringLiteral("id"));
    EXPECT_EQ(grid.cell(shows[0].shown - 1, idColumn), QString::number(shows[0].shown));

    // The grid's rows make way for the result's.
    ASSERT_TRUE(chooseTable(window, QStringLiteral("tiny")));
    Stop lists[kRuns];
    for (Stop &list : lists) {
        list = awaitStop([&] { startQuery(window, query); });
        ASSERT_TRUE(waitFor([&] { return window.runningtasks.load() == 0; }, 30000));
    }
    for (const Stop &list : lists)
        EXPECT_EQ(list.shown, lists[0].shown) << "query";
    EXPECT_EQ(results.ListCount(), lists[0].shown);

    liftLimit();
    const double allListed = timeUnlimited([&] { startQuery(window, query); },
                                           [&] { return results.ListCount() == kRows && window.runningtasks == 0; });
    for (const Stop &list : lists)
        expectQuickStop(list, allListed, "query");
    const double allShown = timeUnlimited([&] { ASSERT_TRUE(chooseTable(window, QStringLiteral("wide"))); },
                                          [&] { return grid.listcount() == kRows && window.runningtasks == 0; });
    for (const Stop &show : shows)
        expectQuickStop(show, allShown, "Show All");
    EXPECT_FILE_SOUND(file);
}

INSTANTIATE_TEST_SUITE_P(Limits, MemoryRepeatJourney, ::testing::Values(Limit::Installation, Limit::AddressSpace),
                         [](const ::testing::TestParamInfo<Limit> &info) {
                             return info.param == Limit::Installation ? std::string("InstallationBudget")
                                                                      : std::string("AddressSpaceLimit");
                         });

} // namespace
