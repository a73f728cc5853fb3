// Changes that take long on a large file, made as a user makes them: encrypting and decrypting
// the file, deleting many selected rows, deleting every row, setting one value over all rows
// and copying a table with its rows. The window must answer input while each runs (a timer
// that asks for every turn of the event loop notes the longest time the window handled
// nothing), the change must reach the file whole (read from a second connection), and the
// Content page keeps what it showed.
//
// Where a change would end too soon to be seen running, another program holds the file's write
// lock while the change starts and lets go of it after a while: a window that waits for the lock
// on its UI thread stops answering until then, and cannot even run the timer that lets go.
#include "journeys/FileCheck.h"
#include "journeys/Journey.h"

#include "content/setglobalvaluewindow.h"
#include "grid/listboxcanvasClass.h"
#include "mainwindow/TABLEBROWSER.h"
#include "platform/ui/Listbox.h"
#include "platform/ui/PopupMenu.h"
#include "platform/sqlite/SQLiteDatabase.h"
#include "platform/ui/TextArea.h"
#include "platform/ui/Window.h"
#include "support/EventLoopGaps.h"
#include "support/WritingProgram.h"
#include "support/SqlFixture.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QStandardPaths>
#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QDialog>

#include <sqlite3.h>

namespace {

const QString kKey = QStringLiteral("long key");
// How long the other program keeps the write lock; a window that waits for it on its UI thread
// stops for that long at least.
constexpr int kLockHeldMs = 2400;
// A window that answers while the change waits stops only for a busy machine's moments, a third
// of the lock's hold at most.
constexpr double kAnsweringGapMs = 800;

class LongChangeJourney : public Journey {
protected:
    // big: id 1..rows, with a text that makes the file large enough to take a while to convert;
    // in pages of SQLCipher 3's size, which an encryption keeps, so that it asks nothing first.
    void makeFile(int rows)
    {
        file = path(QStringLiteral("long.sqlite"));
        SqlFixture::run(file, QStringLiteral("PRAGMA page_size = 1024;"
                                             "CREATE TABLE big(id INTEGER PRIMARY KEY, name TEXT, note TEXT);"
                                             "CREATE INDEX big_name ON big(name);"
                                             "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                                             "WHERE i < %1) INSERT INTO big SELECT i, 'name ' || i, "
                                             "printf('%%040d', i) FROM n;")
                                  .arg(rows));
    }

    QString chosenTable(TABLEBROWSER &window) const
    {
        return window.ControlAs<platform::PopupMenu>(tableChooser()).Text();
    }

    // Runs `act` (the user's gesture) and the event loop until `done` holds; the longest gap
    // of the event loop meanwhile, and the time it all took, in milliseconds.
    std::pair<double, double> timed(const std::function<void()> &act, const std::function<bool()> &done)
    {
        QElapsedTimer clock;
        clock.start();
        gaps.start();
        // The probe ticks once before the gesture, so that a change run inside the gesture
        // itself, before the event loop turns again, counts as the gap it is.
        settle(20);
        act();
        EXPECT_TRUE(waitFor(done, 120000)) << "the change did not end";
        return {gaps.stopMs(), double(clock.elapsed())};
    }

    // Another program takes the file's write lock now and lets go of it after kLockHeldMs, from
    // a timer of this event loop.
    void holdWriteLock()
    {
        ASSERT_EQ(sqlite3_open(file.toUtf8().constData(), &locker), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(locker, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
        QTimer::singleShot(kLockHeldMs, [this] { releaseWriteLock(); });
    }
    void releaseWriteLock()
    {
        if (!locker)
            return;
        sqlite3_exec(locker, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(locker);
        locker = nullptr;
    }
    void TearDown() override
    {
        releaseWriteLock();
        Journey::TearDown();
    }

    int64_t fileCount(const QString &table = QStringLiteral("big")) const
    {
        return FileCheck::rows(file, QStringLiteral("SELECT count(*) FROM ") + table).value(0).toLongLong();
    }

    QString file;
    EventLoopGaps gaps;
    sqlite3 *locker = nullptr;
};

// Encrypt, then Decrypt, on a file of some megabytes with a table shown on the Content page: the
// window answers throughout, the file is converted whole, and the page still shows the table.
TEST_F(LongChangeJourney, EncryptAndDecryptLetTheWindowAnswerAndKeepTheChosenTable)
{
    // Large enough that converting it where the window runs would stop the window well over the
    // bound.
    constexpr int kRows = 600000;
    makeFile(kRows);
    launch({file});
    TABLEBROWSER &window = front();
    ASSERT_TRUE(chooseTable(window, QStringLiteral("big")));
    ASSERT_EQ(window.Contentlistbox().listcount(), kRows);

    answerNextDialog(kKey, QStringLiteral("OK"));
    const auto [encryptGap, encryptMs] = timed(
        [&] {
            menu(window, {QStringLiteral("File"), QStringLiteral("Encrypt...")});
        },
        [&] { return !ui().messages.isEmpty(); });
    EXPECT_EQ(ui().messages, QStringList{"Database successfully encrypted."});
    EXPECT_LT(encryptGap, kAnsweringGapMs)
        << "the window stopped answering while the file was encrypted (" << encryptMs << " ms in all)";
    EXPECT_EQ(chosenTable(window), QStringLiteral("big"));
    EXPECT_EQ(window.Contentlistbox().listcount(), kRows);
    {
        platform::SQLiteDatabase reader;
        reader.DatabaseFile = file;
        reader.EncryptionKey = kKey;
        ASSERT_TRUE(reader.Connect()) << reader.ErrorMessage().toStdString();
        platform::RecordSetRef rows = reader.SQLSelect(QStringLiteral("SELECT count(*), max(id) FROM big"));
        ASSERT_TRUE(rows);
        EXPECT_EQ(rows->IdxField(1).IntegerValue(), kRows);
        EXPECT_EQ(rows->IdxField(2).IntegerValue(), kRows);
    }

    ui().messages.clear();
    const auto [decryptGap, decryptMs] = timed(
        [&] {
            menu(window, {QStringLiteral("File"), QStringLiteral("Decrypt...")});
        },
        [&] { return !ui().messages.isEmpty(); });
    EXPECT_EQ(ui().messages, QStringList{"Database successfully decrypted."});
    EXPECT_LT(decryptGap, kAnsweringGapMs)
        << "the window stopped answering while the file was decrypted (" << decryptMs << " ms in all)";
    EXPECT_EQ(chosenTable(window), QStringLiteral("big"));
    EXPECT_EQ(fileCount(), kRows);
    EXPECT_FILE_SOUND(file);

    // The page goes on working on the converted file.
    ASSERT_TRUE(chooseTable(window, QStringLiteral("big")));
    EXPECT_EQ(window.Contentlistbox().listcount(), kRows);
}

struct LockedConversion {
    const char *command;  // the File menu's item
    bool startsEncrypted; // the file is encrypted (through the menu) before the other program starts
};

class LockedConversionJourney : public LongChangeJourney, public ::testing::WithParamInterface<LockedConversion> {};

// Encrypt or Decrypt while another program is writing to the file: the conversion waits for the
// lock on its task (the busy wheel shows, the window answers), then says the file is in use
// and leaves it as it was: the same encryption, every row, and the other program's row once it
// commits.
TEST_P(LockedConversionJourney, AConversionOfAFileAnotherProgramWritesLetsTheWindowAnswer)
{
    const LockedConversion conversion = GetParam();
    const QString program = conversion.startsEncrypted ? QStringLiteral("sqlcipher") : QStringLiteral("sqlite3");
    if (QStandardPaths::findExecutable(program).isEmpty())
        GTEST_SKIP() << "the " << program.toStdString() << " program is not installed (scripts/setup installs it)";
    constexpr int kRows = 3000;
    makeFile(kRows);
    launch({file});
    TABLEBROWSER &window = front();
    ASSERT_TRUE(chooseTable(window, QStringLiteral("big")));
    if (conversion.startsEncrypted) {
        answerNextDialog(kKey, QStringLiteral("OK"));
        menu(window, {QStringLiteral("File"), QStringLiteral("Encrypt...")});
        ASSERT_TRUE(waitFor([&] { return !ui().messages.isEmpty(); }, 60000));
        ASSERT_EQ(ui().messages, QStringList{"Database successfully encrypted."});
        ui().messages.clear();
    }
    const QString key = conversion.startsEncrypted ? kKey : QString();

    WritingProgram other(file, "INSERT INTO big(name) VALUES ('other program')", key);
    ASSERT_TRUE(other.writing());
    if (!conversion.startsEncrypted)
        answerNextDialog(kKey, QStringLiteral("OK"));
    QWidget *wheel = window.FindControl(QStringLiteral("ProgressWheel1"));
    bool wheelShown = false;
    const auto [gap, ms] = timed(
        [&] {
            menu(window, {QStringLiteral("File"), QString::fromLatin1(conversion.command)});
        },
        [&] {
            wheelShown = wheelShown || wheel->isVisible();
            return !ui().messages.isEmpty();
        });
    EXPECT_EQ(ui().messages, QStringList{"The database is in use by another program; the database file was left "
                                         "unchanged."});
    EXPECT_LT(gap, kAnsweringGapMs) << "the window stopped answering while the conversion waited for the file (" << ms
                                    << " ms in all)";
    EXPECT_TRUE(wheelShown) << "nothing showed that the conversion was under way";
    EXPECT_TRUE(other.commit());

    platform::SQLiteDatabase reader;
    reader.DatabaseFile = file;
    reader.EncryptionKey = key;
    ASSERT_TRUE(reader.Connect()) << reader.ErrorMessage().toStdString();
    platform::RecordSetRef rows =
        reader.SQLSelect(QStringLiteral("SELECT count(*), max(id), sum(name = 'other program') FROM big"));
    ASSERT_TRUE(rows);
    EXPECT_EQ(rows->IdxField(1).IntegerValue(), kRows + 1);
    EXPECT_EQ(rows->IdxField(2).IntegerValue(), kRows + 1);
    EXPECT_EQ(rows->IdxField(3).IntegerValue(), 1);
    platform::RecordSetRef check = reader.SQLSelect(QStringLiteral("PRAGMA integrity_check"));
    ASSERT_TRUE(check);
    EXPECT_EQ(check->IdxField(1).StringValue(), QStringLiteral("ok"));

    // The window goes on working on the file as it is.
    ASSERT_TRUE(chooseTable(window, QStringLiteral("big")));
    EXPECT_EQ(window.Contentlistbox().listcount(), kRows + 1);
}

INSTANTIATE_TEST_SUITE_P(EncryptAndDecrypt, LockedConversionJourney,
                         ::testing::Values(LockedConversion{"Encrypt...", false}, LockedConversion{"Decrypt...", true}),
                         [](const auto &info) { return info.param.startsEncrypted ? "Decrypt" : "Encrypt"; });

// The selected rows and then every row of the table, deleted while another program holds the
// write lock a while: the window answers while the deletion waits, and then the rows are gone
// from the grid and the file.
TEST_F(LongChangeJourney, DeletingSelectedAndAllRowsLetsTheWindowAnswer)
{
    constexpr int kRows = 3000;
    constexpr int kSelected = 1000;
    makeFile(kRows);
    launch({file});
    TABLEBROWSER &window = front();
    listboxcanvasClass &grid = window.Contentlistbox();
    ASSERT_TRUE(chooseTable(window, QStringLiteral("big")));
    ASSERT_EQ(grid.listcount(), kRows);

    // A click on the first row and a shift-click on the thousandth select 1..1000.
    const int64_t name = gridColumn(grid, QStringLiteral("name"));
    clickCell(grid, 0, name);
    settle();
    clickCell(grid, kSelected - 1, name, Qt::ShiftModifier);
    settle();
    ASSERT_EQ(grid.selectedrows.Ubound(), kSelected);

    holdWriteLock();
    const auto [selectedGap, selectedMs] = timed([&] { clickControl(window, deleteSelectedButton()); },
                                                 [&] { return grid.listcount() == kRows - kSelected; });
    EXPECT_LT(selectedGap, kAnsweringGapMs)
        << "the window stopped answering while the rows were deleted (" << selectedMs << " ms in all)";
    EXPECT_EQ(ui().messages, QStringList());
    EXPECT_EQ(FileCheck::rows(file, QStringLiteral("SELECT count(*), min(id) FROM big")),
              QStringList{QStringLiteral("%1|%2").arg(kRows - kSelected).arg(kSelected + 1)});
    EXPECT_EQ(gridRow(grid, 0).value(name), QStringLiteral("name %1").arg(kSelected + 1));

    holdWriteLock();
    answerNextDialog(QString(), QStringLiteral("Delete"));
    const auto [allGap, allMs] =
        timed([&] { clickControl(window, deleteAllButton()); }, [&] { return grid.listcount() == 0; });
    EXPECT_LT(allGap, kAnsweringGapMs) << "the window stopped answering while every row was deleted (" << allMs
                                       << " ms in all)";
    EXPECT_EQ(fileCount(), 0);
    EXPECT_EQ(chosenTable(window), QStringLiteral("big"));
    EXPECT_FILE_SOUND(file);
}

// Set Global Value over all rows: the sheet stays open with its progress bar while the rows are
// written and closes when they are; every row of the file holds the value.
TEST_F(LongChangeJourney, SettingOneValueOverAllRowsLetsTheWindowAnswer)
{
    constexpr int kRows = 3000;
    makeFile(kRows);
    launch({file});
    TABLEBROWSER &window = front();
    ASSERT_TRUE(chooseTable(window, QStringLiteral("big")));

    bool barShown = false;
    ui().dialogActions.push_back([&](QDialog *dialog) {
        auto *sheet = dynamic_cast<setglobalvaluewindow *>(dialog);
        ASSERT_TRUE(sheet);
        ASSERT_TRUE(
            choosePopupRow(sheet->ControlAs<platform::PopupMenu>(globalValueColumnPopup()), QStringLiteral("note")));
        clickControl(*sheet, globalValueField());
        type(QStringLiteral("same"));
        holdWriteLock();
        pressButton(dialog, QStringLiteral("Okay"));
        barShown = sheet->FindControl(QStringLiteral("ProgressBar1"))->isVisible();
    });
    const auto [gap, ms] = timed([&] { clickControl(window, setGlobalValueButton()); },
                                 [&] { return setglobalvaluewindow::Current() == nullptr; });
    EXPECT_TRUE(barShown) << "no progress was shown while the rows were written";
    EXPECT_LT(gap, kAnsweringGapMs) << "the window stopped answering while the rows were written (" << ms
                                    << " ms in all)";
    EXPECT_EQ(FileCheck::rows(file, QStringLiteral("SELECT count(*) FROM big WHERE note = 'same'")),
              QStringList{QString::number(kRows)});
    listboxcanvasClass &grid = window.Contentlistbox();
    EXPECT_EQ(grid.cell(kRows - 1, gridColumn(grid, QStringLiteral("note"))), QStringLiteral("same"));
    EXPECT_FILE_SOUND(file);
}

// Set Global Value over all rows of a grid that shows its column sums: the rows of the table
// take the value, in the file and in the grid; the blank and Total rows under them, which are
// no rows of the table, keep what they showed.
TEST_F(LongChangeJourney, SettingOneValueOverAllRowsLeavesTheTotalRowsAlone)
{
    constexpr int kRows = 3000;
    makeFile(kRows);
    launch({file});
    TABLEBROWSER &window = front();
    ASSERT_TRUE(chooseTable(window, QStringLiteral("big")));
    listboxcanvasClass &grid = window.Contentlistbox();
    clickControl(window, sumColumnsButton());
    ASSERT_TRUE(QTest::qWaitFor([&] { return grid.listcount() == kRows + 2; }, 30000));
    const int64_t note = gridColumn(grid, QStringLiteral("note"));
    const QStringList blankRow = gridRow(grid, kRows), totalRow = gridRow(grid, kRows + 1);

    ui().dialogActions.push_back([&](QDialog *dialog) {
        auto *sheet = dynamic_cast<setglobalvaluewindow *>(dialog);
        ASSERT_TRUE(sheet);
        ASSERT_TRUE(
            choosePopupRow(sheet->ControlAs<platform::PopupMenu>(globalValueColumnPopup()), QStringLiteral("note")));
        clickControl(*sheet, globalValueField());
        type(QStringLiteral("same"));
        pressButton(dialog, QStringLiteral("Okay"));
    });
    clickControl(window, setGlobalValueButton());
    ASSERT_TRUE(QTest::qWaitFor([&] { return setglobalvaluewindow::Current() == nullptr; }, 30000));
    EXPECT_EQ(FileCheck::rows(file, QStringLiteral("SELECT count(*) FROM big WHERE note = 'same'")),
              QStringList{QString::number(kRows)});
    EXPECT_EQ(grid.listcount(), kRows + 2);
    EXPECT_EQ(grid.cell(0, note), QStringLiteral("same"));
    EXPECT_EQ(grid.cell(kRows - 1, note), QStringLiteral("same"));
    EXPECT_EQ(gridRow(grid, kRows), blankRow);
    EXPECT_EQ(gridRow(grid, kRows + 1), totalRow);
    EXPECT_FILE_SOUND(file);
}

// Set Global Value over a table whose pages are larger than the page cache a change holds, over
// all rows and over every row selected: the change's pages go to the file part-way rather than
// all being held, so that SQLite's memory (what the process grows by while the change is
// written) stays well under the 50 MB the change may add to the table shown; every row holds the
// value.
TEST_F(LongChangeJourney, SettingOneValueOverALargeTableHoldsABoundedPageCache)
{
    constexpr int kRows = 80000; // about 85 MB of pages
    constexpr sqlite3_int64 kBoundBytes = sqlite3_int64(44) * 1024 * 1024;
    file = path(QStringLiteral("large.sqlite"));
    SqlFixture::run(file, QStringLiteral("CREATE TABLE big(id INTEGER PRIMARY KEY, note TEXT, body TEXT);"
                                         "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                                         "WHERE i < ") +
                              QString::number(kRows) +
                              QStringLiteral(") INSERT INTO big SELECT i, 'note ' || i, printf('%01000d', i) FROM n;"));
    launch({file});
    TABLEBROWSER &window = front();
    ASSERT_TRUE(chooseTable(window, QStringLiteral("big")));
    listboxcanvasClass &grid = window.Contentlistbox();
    ASSERT_TRUE(waitFor([&] { return grid.listcount() == kRows; }, 60000));
    const int64_t note = gridColumn(grid, QStringLiteral("note"));

    for (const bool selectedRows : {false, true}) {
        SCOPED_TRACE(selectedRows ? "over every row selected" : "over all rows");
        const QString value = selectedRows ? QStringLiteral("selected") : QStringLiteral("all");
        if (selectedRows) {
            clickCell(grid, 0, note);
            key(Qt::Key_A, Qt::ControlModifier);
            ASSERT_EQ(grid.selectedrows.Ubound(), kRows) << "Select All did not select every row";
        }
        ui().dialogActions.push_back([&](QDialog *dialog) {
            auto *sheet = dynamic_cast<platform::Window *>(dialog);
            ASSERT_TRUE(sheet);
            ASSERT_TRUE(choosePopupRow(sheet->ControlAs<platform::PopupMenu>(globalValueColumnPopup()),
                                       QStringLiteral("note")));
            if (selectedRows)
                clickControl(*sheet, globalValueSelectedRowsRadio());
            clickControl(*sheet, globalValueField());
            type(value);
            pressButton(dialog, QStringLiteral("Okay"));
        });
        sqlite3_int64 used = 0, highest = 0;
        sqlite3_status64(SQLITE_STATUS_MEMORY_USED, &used, &highest, 1);
        clickControl(window, setGlobalValueButton());
        ASSERT_TRUE(waitFor([&] { return setglobalvaluewindow::Current() == nullptr; }, 120000));
        sqlite3_status64(SQLITE_STATUS_MEMORY_USED, &used, &highest, 0);
        ASSERT_GT(highest, sqlite3_int64(4) * 1024 * 1024) << "SQLite counted no memory of the change";
        EXPECT_LT(highest, kBoundBytes) << "SQLite held " << highest / 1024 / 1024 << " MB while the rows were written";
        EXPECT_EQ(FileCheck::rows(file, QStringLiteral("SELECT count(*) FROM big WHERE note = '%1'").arg(value)),
                  QStringList{QString::number(kRows)});
        EXPECT_EQ(grid.cell(kRows - 1, note), value);
    }
    EXPECT_FILE_SOUND(file);
}

// Duplicate table with its rows: the copy is made while the window answers, then listed and
// shown; it holds every row and the index.
TEST_F(LongChangeJourney, DuplicatingATableWithItsRowsLetsTheWindowAnswer)
{
    constexpr int kRows = 3000;
    makeFile(kRows);
    launch({file});
    TABLEBROWSER &window = front();
    menu(window, {QStringLiteral("Tab"), QStringLiteral("Structure")});
    settle();
    chooseStructureTable(window, QStringLiteral("big"));
    settle();

    ui().dialogActions.push_back([&](QDialog *dialog) {
        auto *sheet = dynamic_cast<platform::Window *>(dialog);
        ASSERT_TRUE(sheet);
        clickControl(*sheet, questionCheckBox()); // with its rows
        holdWriteLock();
        pressButton(dialog, QStringLiteral("OK"));
    });
    const auto [gap, ms] = timed([&] { clickControl(window, duplicateTableButton()); },
                                 [&] { return listRowWithText(window.ListBox3(), QStringLiteral("bigCopy"), 1) >= 0; });
    EXPECT_LT(gap, kAnsweringGapMs) << "the window stopped answering while the table was copied (" << ms
                                    << " ms in all)";
    EXPECT_EQ(fileCount(QStringLiteral("bigCopy")), kRows);
    EXPECT_EQ(FileCheck::rows(file, QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'index' AND "
                                                   "tbl_name = 'bigCopy'")),
              QStringList{QStringLiteral("1")});
    EXPECT_FILE_SOUND(file);
}

// Remove Gremlins on a file another program holds a while: the window answers while the
// cleaning waits for the file, then says "Done."; no text of the file holds a stray character.
TEST_F(LongChangeJourney, RemovingGremlinsLetsTheWindowAnswer)
{
    makeFile(3000);
    SqlFixture::run(file, QStringLiteral("UPDATE big SET name = name || char(7) || char(300) WHERE id % 3 = 0"));
    launch({file});
    TABLEBROWSER &window = front();

    ui().openFiles.push_back(file);
    ui().answers.push_back(platform::MsgBoxAnswer::Ok);
    holdWriteLock();
    const auto [gap, ms] = timed(
        [&] {
            menu(window, {QStringLiteral("File"), QStringLiteral("Remove Gremlins from a database...")});
        },
        [&] { return ui().messages.size() >= 2; });
    EXPECT_LT(gap, kAnsweringGapMs) << "the window stopped answering while the gremlins were removed (" << ms
                                    << " ms in all)";
    EXPECT_EQ(ui().messages.value(1), QStringLiteral("Done.")) << ui().messages.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(FileCheck::rows(file, QStringLiteral("SELECT count(*) FROM big WHERE name GLOB '*[^ -~]*'")),
              QStringList{QStringLiteral("0")});
    EXPECT_EQ(fileCount(), 3000);
    EXPECT_FILE_SOUND(file);
}

} // namespace
