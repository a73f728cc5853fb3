// The content load on a real main window and a real file: the task thread runs the SELECT,
// the completion timer fills the grid on the UI thread.
#include "contentrows/ContentLoadState.h"
#include "controls/FooterBarCanvas.h"
#include "mainwindow/TableBrowserMenu.h"
#include "core/FieldSchemaClass.h"
#include "core/SQLiteDatabaseClass.h"
#include "core/SuperDatabaseClass.h"
#include "grid/VaziScrollbarClass.h"
#include "grid/listboxcanvasClass.h"
#include "mainwindow/TABLEBROWSER.h"
#include "dialogs/BarberPole.h"
#include "platform/ui/Label.h"
#include "platform/ui/PushButton.h"
#include "prefs/Prefsmodule.h"
#include "support/ScriptedUI.h"
#include "support/Screenshot.h"
#include "support/TempDir.h"
#include "contentrows/CONTENTCOMPLETIONTIMER.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>
#include <QtCore/QThread>
#include <QtTest/QTest>

#include <sqlite3.h>

#include <QtCore/QRegularExpression>
#include <gtest/gtest.h>

#include <functional>

namespace {
bool waitUntil(const std::function<bool()> &condition, int timeoutMs = 15000)
{
    QElapsedTimer clock;
    clock.start();
    while (!condition() && clock.elapsed() < timeoutMs) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
    return condition();
}

void runSql(const QString &path, const char *sql)
{
    sqlite3 *db = nullptr;
    sqlite3_open(path.toUtf8().constData(), &db);
    char *error = nullptr;
    sqlite3_exec(db, sql, nullptr, nullptr, &error);
    EXPECT_EQ(error, nullptr) << error;
    sqlite3_free(error);
    sqlite3_close(db);
}

struct Column {
    const char *name;
    const char *type;
    bool numeric;
};

// The column model the content loader builds for `things`: the hidden row id first.
const Column thingsColumns[] = {
    {"rowid", "integer", true}, {"id", "INTEGER", true},    {"name", "TEXT", false}, {"price", "REAL", true},
    {"qty", "INTEGER", true},   {"flag", "BOOLEAN", false}, {"at", "TIME", false},   {"note", "TEXT", false},
};

class ContentLoadTask : public ::testing::Test {
protected:
    void SetUp() override
    {
        TableBrowserMenu::Shared(); // the Window menu the openings enter
        ScriptedUI::instance().reset();
        Prefsmodule::BooleanFieldFormat = QStringLiteral("TRUE,FALSE");
        path = temp.path(QStringLiteral("things.sqlite"));
        runSql(path, "CREATE TABLE things(id INTEGER PRIMARY KEY, name TEXT, price REAL, qty INTEGER, "
                     "flag BOOLEAN, at TIME, note TEXT);"
                     "INSERT INTO things VALUES (1, 'apple', 1.5, 3, 1, '2017-03-05 14:30:00', 'null');"
                     "INSERT INTO things VALUES (2, NULL, 1e20, NULL, 'yes', '09:15:00', '   ');"
                     "INSERT INTO things VALUES (3, 'pear', 2.0, -7, 'TRUE', NULL, ' spaced ');"
                     "CREATE TABLE empty(a TEXT);");
        window = std::make_unique<TABLEBROWSER>();
        window->Show();
        ASSERT_TRUE(window->openthedatabasefile(path, QString()));
        useColumnModel();
    }
    void TearDown() override
    {
        if (window && !window->IsClosed())
            waitUntil([&] { return window->runningtasks == 0; });
    }

    void useColumnModel()
    {
        listboxcanvasClass &grid = window->Contentlistbox();
        grid.myfieldschema = std::make_shared<FieldSchemaClass>();
        grid.heading.Redim(-1);
        for (const Column &c : thingsColumns) {
            auto field = std::make_shared<mysqlFieldClass>();
            field->name = QString::fromLatin1(c.name);
            field->type = QString::fromLatin1(c.type);
            field->isnumeric = c.numeric;
            grid.myfieldschema->idxfield.Append(field);
            grid.heading.Append(field->name);
        }
        grid.columncount = grid.heading.Count();
        ContentLoadState::of(*window).weneedtherowid = true;
    }

    void load(const QString &statement)
    {
        window->Contentlistbox().deleteallrows();
        ContentLoadState::of(*window).startcontentload(statement);
    }
    bool loadEnded()
    {
        return waitUntil([&] { return window->runningtasks == 0; });
    }

    QString status() const { return window->ControlAs<FooterBarCanvas>(QStringLiteral("Canvas531")).text; }
    bool buttonEnabled(const char *name) const
    {
        return window->ControlAs<platform::PushButton>(QString::fromLatin1(name)).Enabled();
    }

    TempDir temp;
    QString path;
    std::unique_ptr<TABLEBROWSER> window;
};
} // namespace

TEST_F(ContentLoadTask, FillsTheGridWithEachKindOfValue)
{
    load(QStringLiteral("Select rowid,* from things"));
    EXPECT_FALSE(buttonEnabled("PushButton1")); // disabled while the load runs
    ASSERT_TRUE(loadEnded());
    listboxcanvasClass &grid = window->Contentlistbox();
    ASSERT_EQ(grid.listcount(), 3);
    const int64_t idSlot = grid.columncount;
    struct Expect {
        int64_t row;
        int64_t col;
        const char *text; // nullptr: a NULL cell
    } const cells[] = {
        {0, 0, "1"},        {0, idSlot, "1"}, {0, 2, "apple"}, {0, 3, "1.5"},      {0, 4, "3"},      {0, 5, "True"},
        {0, 6, "14:30:00"}, {0, 7, "null"},   {1, 2, nullptr}, {1, 3, "1.0e+20"},  {1, 4, nullptr},  {1, 5, "False"},
        {1, 6, "09:15:00"}, {1, 7, ""},       {2, 3, "2.0"}, // a whole real, as SQLite writes it
        {2, 4, "-7"},       {2, 5, "True"},   {2, 6, nullptr}, {2, 7, " spaced "}, {2, idSlot, "3"},
    };
    for (const Expect &e : cells) {
        SCOPED_TRACE(testing::Message() << "cell " << e.row << "," << e.col);
        if (!e.text) {
            EXPECT_TRUE(grid.cellisnull(e.row, e.col));
            continue;
        }
        EXPECT_FALSE(grid.cellisnull(e.row, e.col)); // the stored text "null" is no NULL
        EXPECT_EQ(grid.cell(e.row, e.col), QString::fromLatin1(e.text));
    }
    EXPECT_TRUE(status().startsWith(QStringLiteral("Records: 3   "))) << status().toStdString();
    EXPECT_EQ(window->ControlAs<platform::Label>(QStringLiteral("qstringstatic")).Text(),
              QStringLiteral("Select * from things"));
    EXPECT_EQ(grid.lastindex, 3);
    EXPECT_EQ(grid.selected.Ubound(), 3);
    for (const char *name : {"PushButton1", "PushButton3", "PushButton5", "PushButton6"})
        EXPECT_TRUE(buttonEnabled(name)) << name;
    EXPECT_EQ(ScriptedUI::instance().beeps, 0);
    saveScreenshot(window.get(), "content-load-things");
}

TEST_F(ContentLoadTask, BooleanColumnsFollowTheDigitSetting)
{
    Prefsmodule::BooleanFieldFormat = QStringLiteral("1,0");
    load(QStringLiteral("Select rowid,* from things"));
    ASSERT_TRUE(loadEnded());
    listboxcanvasClass &grid = window->Contentlistbox();
    EXPECT_EQ(grid.cell(0, 5), QStringLiteral("1"));
    EXPECT_EQ(grid.cell(1, 5), QStringLiteral("0"));
}

TEST_F(ContentLoadTask, EmptyResultAndRejectedStatementAreReported)
{
    load(QStringLiteral("Select rowid,* from things where id > 100"));
    ASSERT_TRUE(loadEnded());
    EXPECT_EQ(status(), QStringLiteral("Records: 0"));
    EXPECT_EQ(ScriptedUI::instance().beeps, 1);
    EXPECT_TRUE(ScriptedUI::instance().messages.isEmpty());

    ScriptedUI::instance().reset();
    load(QStringLiteral("Select rowid,* from nosuchtable"));
    ASSERT_TRUE(loadEnded());
    ASSERT_EQ(ScriptedUI::instance().messages.size(), 1);
    EXPECT_TRUE(ScriptedUI::instance().messages[0].startsWith(QStringLiteral("Error: no such table")))
        << ScriptedUI::instance().messages[0].toStdString();
    EXPECT_EQ(status(), QStringLiteral("..."));
    EXPECT_EQ(window->ControlAs<platform::Label>(QStringLiteral("qstringstatic")).Text(),
              QStringLiteral("Select * from nosuchtable"));
    EXPECT_TRUE(buttonEnabled("PushButton6"));
    EXPECT_EQ(window->Contentlistbox().listcount(), 0);
}

// A query that runs for many seconds unless interrupted.
const QString slowQuery = QStringLiteral(
    "WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < 300000000) SELECT count(*) FROM c");

TEST_F(ContentLoadTask, ANewLoadMakesTheRunningOneStale)
{
    QElapsedTimer clock;
    clock.start();
    ContentLoadState::of(*window).startcontentload(slowQuery);
    QThread::msleep(100); // let the slow query get under way
    load(QStringLiteral("Select rowid,* from things where id = 2"));
    ASSERT_TRUE(loadEnded());
    // The stale load was interrupted and its failure dropped: no "Error: interrupted".
    EXPECT_LT(clock.elapsed(), 10000);
    EXPECT_TRUE(ScriptedUI::instance().messages.isEmpty()) << ScriptedUI::instance().messages.join('|').toStdString();
    ASSERT_EQ(window->Contentlistbox().listcount(), 1);
    EXPECT_EQ(window->Contentlistbox().cell(0, 1), QStringLiteral("2"));
    EXPECT_EQ(window->ControlAs<platform::Label>(QStringLiteral("qstringstatic")).Text(),
              QStringLiteral("Select * from things where id = 2"));
}

TEST_F(ContentLoadTask, AWindowWithARunningLoadClosesWhenTheLoadEnds)
{
    const QString moderatelySlow = QStringLiteral(
        "WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < 3000000) SELECT count(*) FROM c");
    ContentLoadState::of(*window).startcontentload(moderatelySlow);
    EXPECT_FALSE(window->Close());
    EXPECT_TRUE(window->windowclosing);
    EXPECT_FALSE(window->IsClosed());
    EXPECT_EQ(ScriptedUI::instance().beeps, 1);
    ASSERT_TRUE(waitUntil([&] { return window->IsClosed(); }));
    EXPECT_EQ(window->runningtasks, 0);
    // The closing window got no grid work and no message.
    EXPECT_TRUE(ScriptedUI::instance().messages.isEmpty());
    EXPECT_EQ(window->Contentlistbox().listcount(), 0);
}

// A table of 12,345 rows: every row arrives and the status line counts them with both times.
TEST_F(ContentLoadTask, ManyRowsLoadWithTheirCountAndTimes)
{
    runSql(path, "WITH RECURSIVE n(i) AS (SELECT 4 UNION ALL SELECT i + 1 FROM n WHERE i < 12345) "
                 "INSERT INTO things(id, name) SELECT i, 'row ' || i FROM n");
    load(QStringLiteral("Select rowid,* from things"));
    ASSERT_TRUE(loadEnded());
    EXPECT_EQ(window->Contentlistbox().listcount(), 12345);
    const QString shown = status();
    EXPECT_TRUE(
        QRegularExpression(QStringLiteral("^Records: 12,345   \\d*\\.\\d+s/\\d*\\.\\d+s$")).match(shown).hasMatch())
        << shown.toStdString();
    EXPECT_EQ(ScriptedUI::instance().beeps, 0);
}

// Closing while 200,000 rows load: the busy window says so, and the window closes once the
// load has ended.
TEST_F(ContentLoadTask, ClosingDuringALargeLoadCleansUpFirst)
{
    runSql(path, "CREATE TABLE big(a INTEGER, b TEXT);"
                 "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 200000) "
                 "INSERT INTO big SELECT i, 'text ' || i FROM n");
    window->Contentlistbox().deleteallrows();
    ContentLoadState::of(*window).startcontentload(QStringLiteral("Select rowid,* from big"));
    EXPECT_FALSE(window->Close());
    EXPECT_FALSE(window->IsClosed());
    BarberPole &busy = BarberPole::Shared();
    EXPECT_TRUE(busy.isVisible());
    EXPECT_EQ(busy.StaticText1().Text(), QStringLiteral("Cleaning up..."));
    ASSERT_TRUE(waitUntil([&] { return window->IsClosed(); }));
    EXPECT_EQ(window->runningtasks, 0);
}

// ---- a large table arrives in slices --------------------------------------------------------

namespace {
// `things` with 200,000 rows: its rows reach the grid over several ticks.
constexpr int64_t kManyRows = 200000;

class LargeContentLoad : public ContentLoadTask {
protected:
    void SetUp() override
    {
        ContentLoadTask::SetUp();
        runSql(path, "WITH RECURSIVE n(i) AS (SELECT 4 UNION ALL SELECT i + 1 FROM n WHERE i < 200000) "
                     "INSERT INTO things(id, name, note) SELECT i, 'row ' || i, CASE WHEN i % 2 THEN NULL ELSE 'nul' "
                     "END FROM n");
    }
    // Turns the event loop one pass at a time until some rows are in the grid and the load
    // still runs; false when the load ended first.
    bool rowsArriving()
    {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 30000) {
            const int64_t rows = window->Contentlistbox().listcount();
            if (rows > 0)
                return rows < kManyRows && window->runningtasks > 0;
            QCoreApplication::processEvents();
        }
        return false;
    }
};
} // namespace

// The first rows show while the rest still arrive, and every row is right in the end.
TEST_F(LargeContentLoad, RowsArriveWhileTheWindowKeepsAnswering)
{
    load(QStringLiteral("Select rowid,* from things"));
    ASSERT_TRUE(rowsArriving());
    // The count shows once the query is over; until then the status still says it runs.
    EXPECT_TRUE(status() == QLatin1String("...") || status().startsWith(QLatin1String("Rows returned: ")))
        << status().toStdString();
    EXPECT_FALSE(buttonEnabled("PushButton1"));
    ASSERT_TRUE(loadEnded());
    listboxcanvasClass &grid = window->Contentlistbox();
    ASSERT_EQ(grid.listcount(), kManyRows);
    EXPECT_EQ(grid.lastindex, kManyRows);
    EXPECT_EQ(grid.selected.Ubound(), kManyRows);
    EXPECT_TRUE(status().startsWith(QStringLiteral("Records: 200,000   "))) << status().toStdString();
    // NULL and the text "nul" stay apart through the whole table.
    EXPECT_FALSE(grid.cellisnull(3, 7));
    EXPECT_EQ(grid.cell(3, 7), QStringLiteral("nul"));
    EXPECT_TRUE(grid.cellisnull(4, 7));
    EXPECT_EQ(grid.cell(kManyRows - 1, 2), QStringLiteral("row 200000"));
    EXPECT_EQ(grid.cell(kManyRows - 1, grid.columncount), QStringLiteral("200000"));
    EXPECT_TRUE(buttonEnabled("PushButton1"));
    EXPECT_EQ(window->ControlAs<platform::Label>(QStringLiteral("Label5")).Text(), QString());
}

namespace {
// Counts the paints a widget gets.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget &widget) { widget.installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        count += event->type() == QEvent::Paint ? 1 : 0;
        return false;
    }
};
} // namespace

// While rows arrive the grid is drawn again when they reach the rows in view, and its scroll
// range follows them a few times a second, not on every poll (each new range repaints the
// grid beside the bar); in the end the bar reaches the last row.
TEST_F(LargeContentLoad, ArrivingRowsRepaintTheGridNowAndThenAndTheBarReachesTheLastRow)
{
    listboxcanvasClass &grid = window->Contentlistbox();
    PaintCounter paints(grid);
    QElapsedTimer clock;
    clock.start();
    load(QStringLiteral("Select rowid,* from things"));
    ASSERT_TRUE(rowsArriving());
    ASSERT_NE(grid.myscrollbar, nullptr);
    EXPECT_GT(grid.myscrollbar->Maximum(), 0) << "the range follows the first rows at once";
    ASSERT_TRUE(loadEnded());
    const double seconds = double(clock.elapsed()) / 1000.0;
    EXPECT_LE(paints.count, 8 + int(seconds * 8)) << "over " << seconds << " s";
    ASSERT_EQ(grid.listcount(), kManyRows);
    grid.myscrollbar->setValue(grid.myscrollbar->Maximum());
    const int64_t rowsInView = (grid.Height() - 16) / grid.defaultrowheight;
    EXPECT_GE(grid.scrollposition() + rowsInView, kManyRows);
    EXPECT_LT(grid.scrollposition(), kManyRows);
    grid.Refresh();
    saveScreenshot(window.get(), QStringLiteral("content_load_last_rows"));
}

// A load replaced while its rows arrive stops: none of its rows land in the new result.
TEST_F(LargeContentLoad, AReplacedLoadNeverAppendsIntoTheNewGrid)
{
    load(QStringLiteral("Select rowid,* from things"));
    ASSERT_TRUE(rowsArriving());
    load(QStringLiteral("Select rowid,* from things where id = 2"));
    ASSERT_TRUE(loadEnded());
    QTest::qWait(300); // the old load's ticks, were they still running
    listboxcanvasClass &grid = window->Contentlistbox();
    ASSERT_EQ(grid.listcount(), 1);
    EXPECT_EQ(grid.cell(0, 1), QStringLiteral("2"));
    EXPECT_TRUE(status().startsWith(QStringLiteral("Records: 1   "))) << status().toStdString();
    EXPECT_TRUE(ScriptedUI::instance().messages.isEmpty());
}

// Closing while rows arrive: the busy window shows, the fill stops, the window closes and its
// grid gives its rows back.
TEST_F(LargeContentLoad, AWindowClosedWhileRowsArriveStopsAndFreesItsGrid)
{
    load(QStringLiteral("Select rowid,* from things"));
    ASSERT_TRUE(rowsArriving());
    EXPECT_FALSE(window->Close());
    ASSERT_TRUE(waitUntil([&] { return window->IsClosed(); }));
    EXPECT_EQ(window->runningtasks, 0);
    EXPECT_EQ(window->Contentlistbox().listcount(), 0);
    EXPECT_TRUE(ScriptedUI::instance().messages.isEmpty());
}

// A query that fails after many of its rows were shown: the grid gives them up and the failure
// is reported as for any failed load.
TEST_F(LargeContentLoad, AQueryFailingPartWayLeavesNoneOfItsRows)
{
    // abs() of the smallest integer overflows: every row from id 150,000 on fails.
    load(QStringLiteral("Select rowid,* from things where abs(-9223372036854775807 - 1 + (id < 150000)) > 0"));
    ASSERT_TRUE(rowsArriving());
    ASSERT_TRUE(loadEnded());
    EXPECT_EQ(window->Contentlistbox().listcount(), 0);
    ASSERT_EQ(ScriptedUI::instance().messages.size(), 1);
    EXPECT_EQ(ScriptedUI::instance().messages[0], QStringLiteral("Error: integer overflow"));
    EXPECT_EQ(status(), QStringLiteral("..."));
    EXPECT_TRUE(buttonEnabled("PushButton1"));
}
