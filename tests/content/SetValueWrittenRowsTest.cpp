// Set Global Value over selected rows when the file does not write every row the grid names:
// a row another program deleted, a row a trigger skips. Only the rows written show the value,
// and the count the user hears is theirs; the rows named and written alike show it as well.
#include "content/ContentPage.h"
#include "core/SQLiteDatabaseClass.h"
#include "core/SuperDatabaseClass.h"
#include "grid/listboxcanvasClass.h"
#include "mainwindow/TABLEBROWSER.h"
#include "prefs/Prefsmodule.h"
#include "sqltext/RowMatch.h"
#include "support/QStringPrinting.h"
#include "support/ScriptedUI.h"
#include "support/SqlFixture.h"
#include "support/WindowOnFile.h"

#include <QtTest/QTest>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QtCore/QSet>

#include <atomic>
#include <limits>

namespace {

class SetValueWrittenRows : public WindowOnFile {
protected:
    void SetUp() override
    {
        ScriptedUI::instance().reset();
        Prefsmodule::dontding = true;
    }

    // A window showing a table of four rows, in automatic-commit mode so that a second
    // connection sees each write; then `change` made by another program.
    void open(const QString &name, const QString &change, int rows = 4)
    {
        path = temp.path(name + QStringLiteral(".sqlite"));
        SqlFixture::run(
            path,
            QStringLiteral("CREATE TABLE t (id INTEGER PRIMARY KEY, v TEXT);"
                           "INSERT INTO t VALUES (1, 'a'), (2, 'b'), (3, 'c'), (4, 'd');"
                           "WITH RECURSIVE n(i) AS (SELECT 5 WHERE 5 <= %1 UNION ALL SELECT i + 1 FROM n WHERE i < %1)"
                           " INSERT INTO t SELECT i, 'e' FROM n;")
                .arg(rows));
        showRows(rows);
        if (!change.isEmpty())
            SqlFixture::run(path, change);
    }
    // A window on `path` showing its table t of `rows` rows, in automatic-commit mode.
    void showRows(int rows)
    {
        window = SqlFixture::openWindowOn(path);
        ASSERT_TRUE(window);
        window->mySuperDb->setAUTOCOMMIT(true);
        window->myrealdb->AutoCommit = true;
        ASSERT_TRUE(SqlFixture::showTable(*window, QStringLiteral("t")));
        ASSERT_EQ(grid().listcount(), rows);
    }
    // Sets `value` into column v of the grid's rows `rows` and waits for the grid to show it.
    void setSelected(const std::vector<int64_t> &rows, const QString &value)
    {
        ScriptedUI::instance().reset();
        grid().selectedrows.Redim(0);
        for (int64_t row : rows)
            grid().selectedrows.Append(row);
        ASSERT_TRUE(ContentPage::of(*window).setglobalvalue(QStringLiteral("v"), value, false,
                                                            QStringLiteral("replace"), false));
        ASSERT_TRUE(QTest::qWaitFor([&] { return window->runningtasks.load() == 0; }, 30000));
    }
    // Column v of the grid's first `rows` rows.
    QString shown(int64_t rows)
    {
        QStringList cells;
        for (int64_t r = 0; r < rows; ++r)
            cells << grid().cell(r, 1);
        return cells.join(u',');
    }
};

// Over a grid of the four rows, and over a grid of many more, whose few selected rows are made
// while the change is written: those are shown only when every named row was written.
TEST_F(SetValueWrittenRows, OnlyTheRowsTheFileWroteShowTheValue)
{
    struct Case {
        const char *name;
        const char *change; // made by another program after the grid was loaded
        const char *stored;
        const char *shown;
        const char *told; // the one message
    };
    const Case cases[] = {
        {"every named row written", "", "Z,Z,c,Z", "Z,Z,c,Z", "3 records were updated."},
        {"a row deleted", "DELETE FROM t WHERE id = 2", "Z,c,Z", "Z,b,c,Z", "2 records were updated."},
        {"a row a trigger skips",
         "CREATE TRIGGER keep BEFORE UPDATE ON t WHEN old.id = 4 BEGIN SELECT RAISE(IGNORE); END", "Z,Z,c,d", "Z,Z,c,d",
         "2 records were updated."},
        {"every row gone", "DELETE FROM t WHERE id IN (1, 2, 4)", "c", "a,b,c,d", "0 records were updated."},
        {"a row a trigger refuses",
         "CREATE TRIGGER refuse BEFORE UPDATE ON t WHEN old.id = 4 BEGIN SELECT RAISE(ABORT, 'no'); END", "a,b,c,d",
         "a,b,c,d", "You have an sql error: no. Nothing was changed."},
    };
    for (const int rows : {4, 40}) {
        for (const Case &c : cases) {
            SCOPED_TRACE(testing::Message() << c.name << ", " << rows << " rows");
            open(QString::fromLatin1(c.name).replace(u' ', u'-') + QString::number(rows), QString::fromLatin1(c.change),
                 rows);
            setSelected({0, 1, 3}, QStringLiteral("Z"));
            EXPECT_EQ(
                SqlFixture::value(path, QStringLiteral("SELECT group_concat(v) FROM (SELECT v FROM t WHERE id <= 4 "
                                                       "ORDER BY id)")),
                QString::fromLatin1(c.stored));
            EXPECT_EQ(shown(4), QString::fromLatin1(c.shown));
            EXPECT_EQ(ScriptedUI::instance().messages, QStringList{QString::fromLatin1(c.told)});
            window->myrealdb->Close();
        }
    }
}

// A selection large enough to be read on several threads: every selected row, in order, and
// only those, with one of them gone before the change.
TEST_F(SetValueWrittenRows, ALargeSelectionWritesExactlyItsRows)
{
    constexpr int kRows = 150000;
    open(QStringLiteral("large"), QStringLiteral("DELETE FROM t WHERE id = 149000"), kRows);
    std::vector<int64_t> chosen;
    for (int64_t r = kRows - 1; r >= 0; --r)
        if (r % 3 != 0)
            chosen.push_back(r);
    setSelected(chosen, QStringLiteral("Z"));
    EXPECT_EQ(ScriptedUI::instance().messages,
              QStringList{QString::number(chosen.size() - 1) + QStringLiteral(" records were updated.")});
    EXPECT_EQ(SqlFixture::value(path, QStringLiteral("SELECT count(*) FROM t WHERE v = 'Z'")),
              QString::number(chosen.size() - 1));
    EXPECT_EQ(SqlFixture::value(path, QStringLiteral("SELECT count(*) FROM t WHERE v = 'Z' AND (id - 1) % 3 = 0")),
              QStringLiteral("0"));
    int64_t wrong = 0;
    for (int64_t r = 0; r < kRows; ++r) {
        const bool written = r % 3 != 0 && grid().cell(r, 0) != QStringLiteral("149000");
        wrong += (grid().cell(r, 1) == QStringLiteral("Z")) != written;
    }
    EXPECT_EQ(wrong, 0);
}

// Selections whose row ids fall in long runs, which are written a run at a time, and in every
// other way: whatever the runs, exactly the selected rows the file still holds are written, and
// the grid shows the value in those rows only.
TEST_F(SetValueWrittenRows, EveryWayTheRowIdsFallWritesExactlyTheSelectedRows)
{
    constexpr qint64 kRun = qint64(RowMatch::kShortestRange);
    struct Case {
        const char *name;
        QString schema;                        // table t (id, v), its rows' v 'a'
        QString fill;                          // the ids of its rows, as a SELECT
        QString picked;                        // the rows selected, as a condition on id
        QString change;                        // made by another program after the grid was loaded
        QString skipped = QStringLiteral("0"); // the rows SQLite does not write, as a condition on id
    };
    const QString rowid = QStringLiteral("CREATE TABLE t (id INTEGER PRIMARY KEY, v TEXT)");
    const auto upTo = [](qint64 from, qint64 to) {
        return QStringLiteral("SELECT i FROM (WITH RECURSIVE n(i) AS (SELECT %1 UNION ALL SELECT i + 1 FROM n "
                              "WHERE i < %2) SELECT i FROM n)")
            .arg(from)
            .arg(to);
    };
    const qint64 top = std::numeric_limits<qint64>::max();
    const qint64 bottom = std::numeric_limits<qint64>::min();
    const Case cases[] = {
        {"one run", rowid, upTo(1, kRun + 10), QStringLiteral("1"), {}},
        {"a row left out of a run", rowid, upTo(1, 2 * kRun + 10), QStringLiteral("id <> %1").arg(kRun + 5), {}},
        {"runs across gaps in the row ids",
         rowid,
         upTo(1, 3 * kRun) + QStringLiteral(" WHERE i <= %1 OR i > %2").arg(kRun).arg(kRun + 3),
         QStringLiteral("id <> %1").arg(2 * kRun + 100),
         {}},
        {"every other row", rowid, upTo(1, 2 * kRun + 2), QStringLiteral("id % 2 = 0"), {}},
        {"a run and rows apart from it",
         rowid,
         upTo(1, 3 * kRun),
         QStringLiteral("id <= %1 OR id % 7 = 0").arg(kRun + 100),
         {}},
        {"row ids at both ends of 64 bits",
         rowid,
         QStringLiteral("SELECT %1 - 1 AS i UNION ALL ").arg(bottom + 1) + upTo(bottom + 1, bottom + kRun + 9) +
             QStringLiteral(" UNION ALL ") + upTo(top - kRun - 9, top),
         QStringLiteral("1"),
         {}},
        {"a row of a run deleted", rowid, upTo(1, 2 * kRun), QStringLiteral("1"),
         QStringLiteral("DELETE FROM t WHERE id IN (100, %1)").arg(2 * kRun)},
        {"rows of a run a trigger skips", rowid, upTo(1, 2 * kRun), QStringLiteral("id > 3"),
         QStringLiteral("CREATE TRIGGER keep BEFORE UPDATE ON t WHEN old.id % 1000 = 0 BEGIN SELECT RAISE(IGNORE); "
                        "END"),
         QStringLiteral("id % 1000 = 0")},
        {"a table without row ids",
         QStringLiteral("CREATE TABLE t (id INTEGER PRIMARY KEY, v TEXT) WITHOUT ROWID"),
         upTo(1, 2 * kRun),
         QStringLiteral("id <> 50"),
         {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        path = temp.path(QString::fromLatin1(c.name).replace(u' ', u'-') + QStringLiteral(".sqlite"));
        SqlFixture::run(path, c.schema + QStringLiteral("; INSERT INTO t (id, v) SELECT i, 'a' FROM (") + c.fill +
                                  QStringLiteral(");"));
        showRows(SqlFixture::value(path, QStringLiteral("SELECT count(*) FROM t")).toInt());
        if (HasFatalFailure())
            return;
        const QStringList picked = SqlFixture::column(path, QStringLiteral("SELECT id FROM t WHERE ") + c.picked);
        if (!c.change.isEmpty())
            SqlFixture::run(path, c.change);
        const QString written = QStringLiteral("(%1) AND NOT (%2)").arg(c.picked, c.skipped);
        const QString count = SqlFixture::value(path, QStringLiteral("SELECT count(*) FROM t WHERE ") + written);
        const QSet<QString> chosen(picked.begin(), picked.end());
        std::vector<int64_t> rows;
        for (int64_t r = 0; r < grid().listcount(); ++r)
            if (chosen.contains(grid().cell(r, 0)))
                rows.push_back(r);
        setSelected(rows, QStringLiteral("Z"));
        EXPECT_EQ(SqlFixture::value(path, QStringLiteral("SELECT count(*) FROM t WHERE v = 'Z'")), count);
        EXPECT_EQ(
            SqlFixture::value(path, QStringLiteral("SELECT count(*) FROM t WHERE v = 'Z' AND NOT (") + written + u')'),
            QStringLiteral("0"));
        ASSERT_FALSE(ScriptedUI::instance().messages.isEmpty());
        EXPECT_EQ(ScriptedUI::instance().messages.last(), count + QStringLiteral(" records were updated."));
        const QStringList stored = SqlFixture::column(path, QStringLiteral("SELECT id FROM t WHERE v = 'Z'"));
        const QSet<QString> storedZ(stored.begin(), stored.end());
        int64_t wrong = 0;
        for (int64_t r = 0; r < grid().listcount(); ++r)
            wrong += (grid().cell(r, 1) == QStringLiteral("Z")) != storedZ.contains(grid().cell(r, 0));
        EXPECT_EQ(wrong, 0) << "grid rows showing other than the file";
        window->myrealdb->Close();
    }
}

// The statements one change runs, counted as SQLite starts them: the UPDATEs of the chosen rows
// go in as few statements as their identity allows (one for a row id or a single key, one per
// 200 rows of a key of several columns), never one a row.
TEST_F(SetValueWrittenRows, OneChangeRunsAsFewUpdatesAsItsRowsIdentityAllows)
{
    struct Case {
        const char *name;
        const char *schema;
        bool allRows;
        int updates; // top-level UPDATE statements for the 1500 rows chosen
    };
    const Case cases[] = {
        {"rowid", "CREATE TABLE t (id INTEGER PRIMARY KEY, v TEXT)", false, 1},
        {"implicit-rowid", "CREATE TABLE t (id INTEGER, v TEXT)", false, 1},
        {"text-key", "CREATE TABLE t (id TEXT PRIMARY KEY, v TEXT) WITHOUT ROWID", false, 1},
        {"two-column-key",
         "CREATE TABLE t (id INTEGER, v TEXT, k INTEGER DEFAULT 7, PRIMARY KEY (k, id)) WITHOUT ROWID", false, 8},
        {"every-row", "CREATE TABLE t (id INTEGER PRIMARY KEY, v TEXT)", true, 1},
    };
    constexpr int kRows = 2000;
    constexpr int kChosen = 1500;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        path = temp.path(QStringLiteral("count-%1.sqlite").arg(QLatin1String(c.name)));
        SqlFixture::run(path, QString::fromLatin1(c.schema) +
                                  QStringLiteral("; WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                                                 "WHERE i < %1) INSERT INTO t(id, v) SELECT i, 'a' FROM n;")
                                      .arg(kRows));
        showRows(kRows);
        if (HasFatalFailure())
            return;

        std::atomic<int> updates{0};
        sqlite3_trace_v2(
            window->myrealdb->handle(), SQLITE_TRACE_STMT,
            [](unsigned, void *counter, void *, void *text) {
                // Statements of triggers come as comments; only the program's own are counted.
                if (sqlite3_strnicmp(static_cast<const char *>(text), "UPDATE", 6) == 0)
                    ++*static_cast<std::atomic<int> *>(counter);
                return 0;
            },
            &updates);
        ScriptedUI::instance().reset();
        grid().selectedrows.Redim(0);
        for (int64_t row = 0; row < kChosen; ++row)
            grid().selectedrows.Append(row);
        ASSERT_TRUE(ContentPage::of(*window).setglobalvalue(QStringLiteral("v"), QStringLiteral("Z"), c.allRows,
                                                            QStringLiteral("replace"), false));
        ASSERT_TRUE(QTest::qWaitFor([&] { return window->runningtasks.load() == 0; }, 30000));
        sqlite3_trace_v2(window->myrealdb->handle(), 0, nullptr, nullptr);
        EXPECT_EQ(updates.load(), c.updates);
        EXPECT_EQ(SqlFixture::value(path, QStringLiteral("SELECT count(*) FROM t WHERE v = 'Z'")),
                  QString::number(c.allRows ? kRows : kChosen));
        window->myrealdb->Close();
    }
}

} // namespace
