// The built program as its own process, driven through a test input device: windows connected to
// the project's cubeSQL server, two of them waiting for statements the server never answers,
// and then the quit the user or the desktop gives (the end of the session, Ctrl+Q in a wait
// window, File > Quit by keys). The process itself ends at once, as a normal quit ends.
#include "support/CubeSQLTestServer.h"
#include "support/DrivenProgram.h"
#include "support/SqlFixture.h"
#include "support/TempDir.h"

#include <QtCore/QElapsedTimer>
#include <gtest/gtest.h>

namespace {

const QString kUser = QStringLiteral("admin");
const QString kPassword = QStringLiteral("s3cret pw");
const QString kMainWindow = QStringLiteral("TABLEBROWSER");
const QString kWaitWindow = QStringLiteral("WaitDialog");
// How soon after the quit the process has ended: at once, with room for a machine busy with
// other work (the server never answers, so a quit that waits for it waits out its 12 s timeout).
constexpr qint64 kQuitEndsWithinMs = 3000;

class ProcessQuitJourney : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server.start());
        SqlFixture::run(server.addDatabase(QStringLiteral("sales")),
                        QStringLiteral("CREATE TABLE orders(id INTEGER PRIMARY KEY, qty INTEGER);"
                                       "INSERT INTO orders VALUES (1, 3);"));
        SqlFixture::run(server.addDatabase(QStringLiteral("my stock")),
                        QStringLiteral("CREATE TABLE items(code TEXT, shelf INTEGER);"
                                       "INSERT INTO items VALUES ('A7', 4);"));
        local = temp.path(QStringLiteral("local.db"));
        SqlFixture::run(local, QStringLiteral("CREATE TABLE notes(id INTEGER PRIMARY KEY, body TEXT);"));
    }

    bool act(const QString &command)
    {
        const bool done = program.act(command);
        EXPECT_TRUE(done) << command.toStdString() << ": " << program.lastAnswer.toStdString();
        return done;
    }

    // Waits until `shows` holds for the windows shown; tells what was shown when it does not.
    bool waitFor(const std::function<bool(const DrivenProgram::Windows &)> &shows, const char *what)
    {
        return program.waitForOrTell(shows, what);
    }

    bool activate(const QString &id)
    {
        return act(QStringLiteral("activate ") + id) &&
               waitFor(
                   [&](const DrivenProgram::Windows &shown) {
                       const DrivenProgram::Shown *front = DrivenProgram::active(shown);
                       return front && front->id == id;
                   },
                   "the window made active");
    }

    // The File menu of the window `id` opened with Alt+F and Up pressed (from its first item to
    // its last): Quit is highlighted.
    bool highlightFileQuit(const QString &id)
    {
        return activate(id) && act(QStringLiteral("key Alt+F")) &&
               waitFor(
                   [&](const DrivenProgram::Windows &shown) {
                       return fileMenuHighlights(shown, id, QStringLiteral("New Window"));
                   },
                   "the File menu open at its first item") &&
               act(QStringLiteral("key Up")) &&
               waitFor(
                   [&](const DrivenProgram::Windows &shown) {
                       return fileMenuHighlights(shown, id, QStringLiteral("Quit"));
                   },
                   "Quit highlighted");
    }

    static bool fileMenuHighlights(const DrivenProgram::Windows &shown, const QString &id, const QString &item)
    {
        for (const DrivenProgram::Shown &window : shown)
            if (window.className == QLatin1String("QMenu") && window.parent == id)
                return window.current == item;
        return false;
    }

    // The File menu of the window `id` opened with a click and its item `item` clicked.
    bool clickFileItem(const QString &id, const QString &item)
    {
        return activate(id) && act(QStringLiteral("click File")) &&
               waitFor(
                   [&](const DrivenProgram::Windows &shown) {
                       for (const DrivenProgram::Shown &window : shown)
                           if (window.className == QLatin1String("QMenu") && window.parent == id)
                               return true;
                       return false;
                   },
                   "the File menu open") &&
               act(QStringLiteral("click ") + item);
    }

    // A click into the field, its text selected and typed over.
    bool retype(const QString &field, const QString &text)
    {
        return act(QStringLiteral("click ") + field) && act(QStringLiteral("key Ctrl+A")) &&
               act(QStringLiteral("type ") + text);
    }

    // File > Connect to CUBE SQL Server... from the window `from`, the form typed in: the new
    // window's id, connected to `database`.
    QString connect(const QString &from, const QString &database)
    {
        const DrivenProgram::Windows before = program.windows();
        if (!clickFileItem(from, QStringLiteral("Connect to CUBE SQL Server...")))
            return {};
        if (!waitFor(
                [](const DrivenProgram::Windows &shown) {
                    const DrivenProgram::Shown *front = DrivenProgram::active(shown);
                    return front && front->title == QLatin1String("Connections");
                },
                "the connection form"))
            return {};
        if (!retype(QStringLiteral("EditField1"), QStringLiteral("127.0.0.1")) ||
            !retype(QStringLiteral("EditField2"), kUser) || !retype(QStringLiteral("EditField3"), kPassword) ||
            !retype(QStringLiteral("EditField4"), QString::number(server.port())) ||
            !retype(QStringLiteral("EditField5"), database) || !act(QStringLiteral("click Connect")))
            return {};
        QString made;
        waitFor(
            [&](const DrivenProgram::Windows &shown) {
                if (DrivenProgram::titled(shown, QStringLiteral("Connections")))
                    return false;
                for (const DrivenProgram::Shown &window : shown)
                    if (window.className == kMainWindow && !DrivenProgram::withId(before, window.id))
                        made = window.id;
                return !made.isEmpty();
            },
            "the connected window");
        return made;
    }

    // The window `id`'s SQL page runs `statement` (Ctrl+3, the editor typed in, Run clicked) and
    // shows its wait.
    bool waitsFor(const QString &id, const QString &statement)
    {
        server.silenceStatement(statement);
        if (!activate(id) || !act(QStringLiteral("key Ctrl+3")) || !retype(QStringLiteral("EditField2"), statement) ||
            !act(QStringLiteral("click runquerybutton")))
            return false;
        return waitFor([&](const DrivenProgram::Windows &shown) { return waitOf(shown, id) != nullptr; },
                       "the wait window over the window that waits");
    }

    static const DrivenProgram::Shown *waitOf(const DrivenProgram::Windows &shown, const QString &id)
    {
        for (const DrivenProgram::Shown &window : shown)
            if (window.name == kWaitWindow && window.parent == id)
                return &window;
        return nullptr;
    }

    // The local file's window and two server windows, each waiting: the ids of the waiting ones.
    std::vector<QString> threeWindowsTwoWaiting()
    {
        if (!program.start(temp.path(QStringLiteral("work")), {local}))
            return {};
        QString first;
        if (!waitFor(
                [&](const DrivenProgram::Windows &shown) {
                    const DrivenProgram::Shown *window = DrivenProgram::titled(shown, local);
                    first = window ? window->id : QString();
                    return window != nullptr;
                },
                "the local file's window"))
            return {};
        const QString stock = connect(first, QStringLiteral("my stock"));
        if (stock.isEmpty() || !waitsFor(stock, QStringLiteral("UPDATE items SET shelf = 5")))
            return {};
        const QString sales = connect(first, QStringLiteral("sales"));
        if (sales.isEmpty() || !waitsFor(sales, QStringLiteral("UPDATE orders SET qty = 7")))
            return {};
        const DrivenProgram::Windows shown = program.windows();
        EXPECT_EQ(DrivenProgram::count(shown, kMainWindow), 3) << DrivenProgram::describe(shown).toStdString();
        if (!waitOf(shown, stock) || !waitOf(shown, sales)) {
            ADD_FAILURE() << "a wait went: " << DrivenProgram::describe(shown).toStdString();
            return {};
        }
        return {stock, sales};
    }

    // `quit` given while both wait (it returns once its last key or signal went out): the
    // process ends at once, as a normal quit ends.
    void expectTheProcessEndsAtOnce(const std::function<bool(const std::vector<QString> &waiting)> &quit)
    {
        const std::vector<QString> waiting = threeWindowsTwoWaiting();
        ASSERT_EQ(waiting.size(), 2u);
        QElapsedTimer sinceQuit;
        sinceQuit.start();
        ASSERT_TRUE(quit(waiting));
        const qint64 given = sinceQuit.elapsed();
        QProcess &process = program.process();
        ASSERT_TRUE(process.waitForFinished(20000)) << "the program runs on";
        EXPECT_LT(sinceQuit.elapsed() - given, kQuitEndsWithinMs);
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(process.exitCode(), 0);
    }

    TempDir temp;
    CubeSQLTestServer server{temp.root(), kUser, kPassword};
    DrivenProgram program{QStringLiteral(QS_PROGRAM_PATH), QStringLiteral(QS_TEST_PLUGINS), temp.root()};
    QString local;
};

} // namespace

TEST_F(ProcessQuitJourney, TheEndOfTheSessionDuringWaitsEndsTheProcess)
{
    expectTheProcessEndsAtOnce([this](const std::vector<QString> &) {
        program.process().terminate();
        return true;
    });
}

TEST_F(ProcessQuitJourney, CtrlQInAWaitWindowEndsTheProcess)
{
    expectTheProcessEndsAtOnce([this](const std::vector<QString> &waiting) {
        const DrivenProgram::Windows shown = program.windows();
        const DrivenProgram::Shown *wait = waitOf(shown, waiting[1]);
        return wait && activate(wait->id) && act(QStringLiteral("key Ctrl+Q"));
    });
}

TEST_F(ProcessQuitJourney, FileQuitByKeysDuringWaitsEndsTheProcess)
{
    expectTheProcessEndsAtOnce([this](const std::vector<QString> &waiting) {
        return highlightFileQuit(waiting[0]) && act(QStringLiteral("key Return"));
    });
}

// A window shown in the process that is none of the program's own (the input device's stand-in
// for another program's, as an input method or a platform plug-in may show one) is closed by no
// quit. Were the end to ask Qt to quit once the program's windows have closed, the Quit event
// would find that window shown and start the session's end over and over, the process staying
// with no window of its own: the end of the session during the waits ends it at once all the same.
TEST_F(ProcessQuitJourney, TheEndOfTheSessionEndsTheProcessBesideAWindowNotItsOwn)
{
    expectTheProcessEndsAtOnce([this](const std::vector<QString> &) {
        if (!act(QStringLiteral("cover")))
            return false;
        program.process().terminate();
        return true;
    });
}

// The end of the session meets the windows in the order they were made and activated: five file
// windows and a server window waiting for a reply, the server window made first or last, the
// active one at either end. Whatever the order, every start ends at once, as the Quit command
// ends it, and no process stays behind without a window.
TEST_F(ProcessQuitJourney, TheEndOfTheSessionEndsTheProcessWhateverTheWindowsOrder)
{
    QStringList files;
    for (int i = 1; i <= 5; ++i) {
        files << temp.path(QStringLiteral("file%1.db").arg(i));
        SqlFixture::run(files.last(), QStringLiteral("CREATE TABLE t(x);"));
    }
    const auto fileWindowsShown = [&](int count) {
        return waitFor(
            [&](const DrivenProgram::Windows &shown) {
                int found = 0;
                for (const QString &file : files)
                    found += DrivenProgram::titled(shown, file) ? 1 : 0;
                return found == count;
            },
            "the file windows");
    };
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE(round);
        const bool serverFirst = round % 2 == 1;
        const QString folder = temp.path(QStringLiteral("work"));
        ASSERT_TRUE(program.start(folder, serverFirst ? files.mid(0, 1) : files));
        ASSERT_TRUE(fileWindowsShown(serverFirst ? 1 : 5));
        const DrivenProgram::Windows opened = program.windows();
        const DrivenProgram::Shown *first = DrivenProgram::titled(opened, files[0]);
        ASSERT_TRUE(first);
        const QString from = first->id;
        const QString sales = connect(from, QStringLiteral("sales"));
        ASSERT_FALSE(sales.isEmpty());
        ASSERT_TRUE(waitsFor(sales, QStringLiteral("UPDATE orders SET qty = %1").arg(round)));
        if (serverFirst) {
            std::unique_ptr<QProcess> again = program.startAgain(folder, files.mid(1));
            ASSERT_TRUE(again->waitForFinished(20000));
            ASSERT_TRUE(fileWindowsShown(5));
        }
        if (round >= 2) {
            const DrivenProgram::Windows shown = program.windows();
            const DrivenProgram::Shown *last = DrivenProgram::titled(shown, files[4]);
            ASSERT_TRUE(last && activate(last->id));
        }
        QElapsedTimer sinceQuit;
        sinceQuit.start();
        program.process().terminate();
        QProcess &process = program.process();
        ASSERT_TRUE(process.waitForFinished(20000)) << "the process stays without its windows";
        EXPECT_LT(sinceQuit.elapsed(), kQuitEndsWithinMs);
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(process.exitCode(), 0);
    }
}
