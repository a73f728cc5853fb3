// The search-row control sets (further members from row 0's design state, contiguous indexes
// when members close), the weak window link of the non-visual controls, and the SQL dump
// runner on real files, hostile paths and failures.
#include "controls/conjunctioncanvas.h"
#include "journeys/ControlRoles.h"
#include "mainwindow/NonVisualControl.h"
#include "app/SqlDumpRun.h"
#include "mainwindow/SQLiteDumpShell.h"
#include "mainwindow/TABLEBROWSER.h"
#include "platform/AtomicWriter.h"
#include "platform/PopupMenu.h"
#include "platform/TextField.h"
#include "platform/Timer.h"
#include "support/ScriptedUI.h"
#include "support/TempDir.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {
// A search row's members by their role, as their classes; null when the row has none.
template <class T> T *member(const TABLEBROWSER &window, const QString &role, int row)
{
    return dynamic_cast<T *>(window.FindControl(role, row));
}
platform::PopupMenu *fieldPopup(const TABLEBROWSER &window, int row)
{
    return member<platform::PopupMenu>(window, ControlRoles::searchFieldPopup(), row);
}
platform::PopupMenu *operatorPopup(const TABLEBROWSER &window, int row)
{
    return member<platform::PopupMenu>(window, ControlRoles::searchOperatorPopup(), row);
}
conjunctioncanvas *toggle(const TABLEBROWSER &window, int row)
{
    return member<conjunctioncanvas>(window, ControlRoles::searchConjunctionToggle(), row);
}
platform::TextField *valueField(const TABLEBROWSER &window, int row)
{
    return member<platform::TextField>(window, ControlRoles::searchValueField(), row);
}

class SearchRowSets : public ::testing::Test {
protected:
    void SetUp() override { ScriptedUI::instance().reset(); }
};

QRect placeOf(const platform::Control &control)
{
    return {control.Left(), control.Top(), control.Width(), control.Height()};
}

void makeDatabase(const QString &path, const char *sql)
{
    sqlite3 *db = nullptr;
    ASSERT_EQ(sqlite3_open(path.toUtf8().constData(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
}

QByteArray contentsOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Runs a dump to its end; false when it could not start.
bool runDump(SQLiteDumpShell &shell)
{
    int ended = 0;
    shell.DataAvailable = [&ended] { ++ended; };
    if (!shell.StartDump())
        return false;
    EXPECT_TRUE(QTest::qWaitFor([&ended] { return ended > 0; }, 10000));
    EXPECT_EQ(ended, 1);
    return true;
}
} // namespace

TEST_F(SearchRowSets, EachSetStartsWithRowZeroOnly)
{
    TABLEBROWSER window;
    for (const char *set :
         {"PopupMenu2", "PopupMenu3", "EditField1", "subtractparam", "addparam", "parampopup", "conjunction"})
        EXPECT_EQ(window.SetIndexes(QString::fromLatin1(set)), std::vector<int>{0}) << set;
    ASSERT_NE(toggle(window, 0), nullptr);
    EXPECT_EQ(toggle(window, 0)->text, QStringLiteral("AND"));
    EXPECT_EQ(fieldPopup(window, 1), nullptr);
    EXPECT_TRUE(fieldPopup(window, 0)->MouseDown) << "row 0 is bound to the window's handlers";
    EXPECT_TRUE(toggle(window, 0)->Paint);
}

TEST_F(SearchRowSets, AFurtherMemberHasRowZerosDesignStateNotItsCurrentOne)
{
    TABLEBROWSER window;
    // Row 0 as the user left it: another comparator, a value typed, the field popup refilled.
    operatorPopup(window, 0)->setListIndex(6);
    valueField(window, 0)->setText(QStringLiteral("abc"));
    fieldPopup(window, 0)->AddRow(QStringLiteral("name"));

    auto &field = platform::controlAs<platform::PopupMenu>(window.NewSearchRowMember(QStringLiteral("PopupMenu2")));
    auto &comparator =
        platform::controlAs<platform::PopupMenu>(window.NewSearchRowMember(QStringLiteral("PopupMenu3")));
    auto &value = platform::controlAs<platform::TextField>(window.NewSearchRowMember(QStringLiteral("EditField1")));
    auto &toggle = platform::controlAs<conjunctioncanvas>(window.NewSearchRowMember(QStringLiteral("conjunction")));
    EXPECT_EQ(field.Index(), 1);
    EXPECT_EQ(fieldPopup(window, 1), &field);
    EXPECT_EQ(field.ListCount(), 1);
    EXPECT_EQ(field.Text(), QStringLiteral("Field Name"));
    EXPECT_EQ(comparator.ListCount(), 16);
    EXPECT_EQ(comparator.Text(), QStringLiteral("="));
    EXPECT_TRUE(value.Text().isEmpty());
    EXPECT_TRUE(value.Enabled());
    EXPECT_FALSE(toggle.Visible());
    EXPECT_EQ(toggle.text, QStringLiteral("AND"));
    EXPECT_EQ(placeOf(comparator), QRect(236, 33, 129, 18));
    EXPECT_EQ(comparator.Page(), 0);
    // The same handlers as row 0.
    EXPECT_TRUE(comparator.Change);
    EXPECT_TRUE(value.TextChange);
    EXPECT_TRUE(toggle.MouseUp);
    EXPECT_THROW(window.NewSearchRowMember(QStringLiteral("NoSuchSet")), platform::NilObjectException);
}

TEST_F(SearchRowSets, ClosingARowKeepsTheIndexesContiguous)
{
    TABLEBROWSER window;
    platform::Control &one = window.NewSearchRowMember(QStringLiteral("EditField1"));
    platform::Control &two = window.NewSearchRowMember(QStringLiteral("EditField1"));
    platform::Control &three = window.NewSearchRowMember(QStringLiteral("EditField1"));
    EXPECT_EQ(window.SetIndexes(QStringLiteral("EditField1")), (std::vector<int>{0, 1, 2, 3}));

    one.Close();
    EXPECT_EQ(window.SetIndexes(QStringLiteral("EditField1")), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(valueField(window, 1), &two);
    EXPECT_EQ(valueField(window, 2), &three);
    EXPECT_EQ(valueField(window, 3), nullptr);
    EXPECT_EQ(two.Index(), 1);
    // The next member goes one past the highest.
    EXPECT_EQ(window.NewSearchRowMember(QStringLiteral("EditField1")).Index(), 3);
    // Closing the last member leaves the others where they are.
    valueField(window, 3)->Close();
    EXPECT_EQ(window.SetIndexes(QStringLiteral("EditField1")), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(valueField(window, 2), &three);
    QApplication::processEvents(); // the closed members are deleted later
    EXPECT_EQ(valueField(window, 1), &two);
}

TEST(NonVisualControls, LinkToTheirWindowWeakly)
{
    NonVisualControl<platform::Timer> timer;
    EXPECT_EQ(timer.Window(), nullptr) << "never attached";
    auto first = std::make_unique<platform::Window>();
    platform::Window second;
    timer._SetWindow(first.get());
    timer._SetWindow(&second);
    EXPECT_EQ(timer.Window(), &second) << "the last window only";
    timer._SetWindow(first.get());
    first.reset();
    EXPECT_EQ(timer.Window(), nullptr) << "the window is gone";
    timer._SetIndex(4);
    EXPECT_EQ(timer._Index(), 4);
}

TEST(NonVisualControls, AMainWindowOwnsItsTimersAndDumpShell)
{
    TABLEBROWSER window;
    auto &dump = dynamic_cast<NonVisualControl<SQLiteDumpShell> &>(window.DumpShell());
    auto &flash = dynamic_cast<NonVisualControl<platform::Timer> &>(window.Timer2());
    EXPECT_EQ(dump.Window(), &window);
    EXPECT_EQ(flash.Window(), &window);
    EXPECT_EQ(flash._Index(), -1);
}

TEST(SQLiteDumpShellRuns, TheProgramWithoutAShellForHostilePaths)
{
    TempDir dir;
    const QStringList hostileNames{QStringLiteral("-a b's \"c\" $(touch x); d.sqlite"), QStringLiteral("plain.db")};
    for (const QString &name : hostileNames) {
        SCOPED_TRACE(name.toStdString());
        const QString database = dir.path(name);
        makeDatabase(database, "CREATE TABLE people(name TEXT); INSERT INTO people VALUES('O''Hara');");
        SQLiteDumpShell shell;
        shell.filepath = database;
        shell.targetpath = dir.path(QStringLiteral("out $HOME; 'dump'.sql"));
        ASSERT_TRUE(runDump(shell)) << shell.DumpError().toStdString();
        EXPECT_TRUE(shell.Succeeded()) << shell.DumpError().toStdString();
        EXPECT_TRUE(shell.sentthedumpcommand);
        const QByteArray sql = contentsOf(shell.targetpath);
        EXPECT_TRUE(sql.contains("CREATE TABLE people(name TEXT);"));
        EXPECT_TRUE(sql.contains("INSERT INTO people VALUES('O''Hara');"));
    }
    EXPECT_FALSE(QFile::exists(dir.path(QStringLiteral("x")))) << "nothing in a name was run";
    EXPECT_EQ(SqlDumpRun::arguments(QStringLiteral("/tmp/-x.db")).mid(3, 3),
              (QStringList{QStringLiteral("-readonly"), QStringLiteral("/tmp/-x.db"), QStringLiteral(".dump")}));
}

TEST(SQLiteDumpShellRuns, AFailedDumpLeavesTheTargetAsItWas)
{
    TempDir dir;
    const QString target = dir.path(QStringLiteral("keep.sql"));
    QFile keep(target);
    ASSERT_TRUE(keep.open(QIODevice::WriteOnly));
    keep.write("-- earlier dump\n");
    keep.close();

    // Not a database: the program fails and says so on its error output.
    const QString notADatabase = dir.path(QStringLiteral("notes.db"));
    QFile junk(notADatabase);
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write(QByteArray(4096, 'x'));
    junk.close();
    SQLiteDumpShell shell;
    shell.filepath = notADatabase;
    shell.targetpath = target;
    ASSERT_TRUE(runDump(shell));
    EXPECT_FALSE(shell.Succeeded());
    EXPECT_FALSE(shell.DumpError().isEmpty());
    EXPECT_EQ(contentsOf(target), QByteArray("-- earlier dump\n"));

    // A missing database is refused before anything runs, and not created.
    shell.filepath = dir.path(QStringLiteral("missing.db"));
    EXPECT_FALSE(shell.StartDump());
    EXPECT_FALSE(shell.DumpError().isEmpty());
    EXPECT_FALSE(QFile::exists(shell.filepath));
    EXPECT_EQ(contentsOf(target), QByteArray("-- earlier dump\n"));
}

// A large dump's sync takes the disk a long while: the window must not wait for it.
TEST(SQLiteDumpShellRuns, TheFileIsSyncedAndRenamedOffTheUserInterfaceThread)
{
    TempDir dir;
    const QString database = dir.path(QStringLiteral("shop.db"));
    makeDatabase(database, "CREATE TABLE t(a); INSERT INTO t VALUES(1);");
    std::atomic<bool> synced{false};
    std::thread::id syncThread;
    platform::setSyncObserver([&] {
        syncThread = std::this_thread::get_id();
        synced = true;
    });
    SQLiteDumpShell shell;
    shell.filepath = database;
    shell.targetpath = dir.path(QStringLiteral("shop.sql"));
    const bool ran = runDump(shell);
    platform::setSyncObserver({});
    ASSERT_TRUE(ran);
    EXPECT_TRUE(shell.Succeeded()) << shell.DumpError().toStdString();
    ASSERT_TRUE(synced);
    EXPECT_NE(syncThread, std::this_thread::get_id());
    EXPECT_TRUE(contentsOf(shell.targetpath).contains("INSERT INTO t VALUES(1);"));
}

// Closed while its file is being synced: the earlier file stays, no temporary file is left and
// no outcome is raised.
TEST(SQLiteDumpShellRuns, AClosedDumpLeavesTheTargetAsItWasEvenDuringItsSync)
{
    TempDir dir;
    const QString database = dir.path(QStringLiteral("shop.db"));
    makeDatabase(database, "CREATE TABLE t(a); INSERT INTO t VALUES(1);");
    const QString target = dir.path(QStringLiteral("shop.sql"));
    QFile keep(target);
    ASSERT_TRUE(keep.open(QIODevice::WriteOnly));
    keep.write("-- earlier dump\n");
    keep.close();
    std::atomic<bool> syncing{false}, release{false};
    platform::setSyncObserver([&] {
        syncing = true;
        for (int waited = 0; !release && waited < 5000; waited += 5)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    });
    SQLiteDumpShell shell;
    shell.filepath = database;
    shell.targetpath = target;
    int ended = 0;
    shell.DataAvailable = [&ended] { ++ended; };
    ASSERT_TRUE(shell.StartDump());
    const bool reachedSync = QTest::qWaitFor([&] { return syncing.load(); }, 10000);
    shell.Close();
    EXPECT_FALSE(shell.IsRunning());
    release = true;
    const auto files = [&] { return QDir(dir.root()).entryList(QDir::Files | QDir::Hidden).size(); };
    EXPECT_TRUE(QTest::qWaitFor([&] { return files() == 2; }, 10000)) << "the temporary file is gone";
    QTest::qWait(50);
    platform::setSyncObserver({});
    EXPECT_TRUE(reachedSync);
    EXPECT_EQ(ended, 0);
    EXPECT_EQ(contentsOf(target), QByteArray("-- earlier dump\n"));
}
