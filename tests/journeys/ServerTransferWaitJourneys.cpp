// The waits of a server window's transfers and of its close: the code export's reads and the
// COMMIT or ROLLBACK that closing a window with an open transaction asks for. Two windows each
// start one while the other waits, and each shows its outcome when its own reply is in
// (SlowChoices.h); a close that waits keeps its window open until the reply says the
// transaction ended, a failed or cut one keeps it open and says so, and a quit during the wait
// ends everything at once.
#include "journeys/FileCheck.h"
#include "journeys/SlowChoices.h"

#include <QtCore/QFile>
#include <QtCore/QPointer>

#include <algorithm>

namespace {

// The code export's first read: the schema, without shadow tables.
const QString kSchemaRead = QStringLiteral(
    "SELECT type, name, sql FROM sqlite_master WHERE sql IS NOT NULL AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' "
    "AND name NOT IN (SELECT name FROM pragma_table_list WHERE schema = 'main' AND type = 'shadow') ORDER BY rowid");

const QString kOrders = QStringLiteral("SELECT id, item, qty FROM orders");
const QString kItems = QStringLiteral("SELECT code, shelf FROM items");

class ServerTransferWaitJourney : public SlowChoiceJourney {
protected:
    // The two server windows a row runs in: those of the row before while both are open, else
    // two connected anew (a close row closes its windows).
    std::pair<TABLEBROWSER *, TABLEBROWSER *> serverWindows()
    {
        if (!launched_) {
            launched_ = true;
            const auto [first, second] = twoServerWindows();
            first_ = first;
            second_ = second;
        }
        if (!first_ || !isOpen(first_))
            first_ = connectThroughMenu([this](platform::Window &form) { typeForm(form, QStringLiteral("sales")); });
        if (!second_ || !isOpen(second_))
            second_ =
                connectThroughMenu([this](platform::Window &form) { typeForm(form, QStringLiteral("my stock")); });
        return {first_, second_};
    }

    // Compares addresses only: a closed window may be gone.
    static bool isOpen(const void *window)
    {
        const std::vector<TABLEBROWSER *> open = mainWindows();
        return std::find(open.begin(), open.end(), window) != open.end();
    }

    // The field of `table` the close rows edit.
    static QString editedField(const QString &table)
    {
        return table == QLatin1String("orders") ? QStringLiteral("qty") : QStringLiteral("shelf");
    }

    // `table` shown on the Content page, a manual transaction begun, and its first row's field
    // typed over with `value` and written inside the transaction.
    void editedInATransaction(TABLEBROWSER &window, const QString &table, const QString &value)
    {
        ASSERT_TRUE(chooseTable(window, table));
        inTransaction(window);
        listboxcanvasClass &grid = window.Contentlistbox();
        typeOverCell(grid, 0, editedField(table), value);
        server.clearRequests();
        key(Qt::Key_Return);
        EXPECT_TRUE(waitFor(
            [&] {
                const QStringList sent = server.sqlTexts();
                return std::any_of(sent.begin(), sent.end(),
                                   [](const QString &sql) { return sql.startsWith(QLatin1String("UPDATE")); }) &&
                       gridColumnCells(grid, editedField(table)).value(0) == value;
            },
            5000))
            << "the edit was not written";
        settle(300);
    }

    // A close of the window by File > Close Window, its question answered by `button`.
    std::function<bool(TABLEBROWSER &, const QString &)> closingWith(const QString &button)
    {
        return [this, button](TABLEBROWSER &window, const QString &) {
            answerNextDialog(QString(), button);
            return menu(window, {QStringLiteral("File"), QStringLiteral("Close Window")});
        };
    }

    static bool gone(TABLEBROWSER &window, const QString & = {}) { return !isOpen(&window); }

    // The code export of the database's schema and rows into `code`.
    std::function<bool(TABLEBROWSER &, const QString &)> exportingCodeTo(const QString &code)
    {
        return [this, code](TABLEBROWSER &window, const QString &) {
            answerNextDialog(QString(), QStringLiteral("OK")); // "Include records"
            ui().saveFiles.push_back(code);
            return menu(window, {QStringLiteral("File"), QStringLiteral("Export Real Studio \"Create db\" code")});
        };
    }

    static bool fileHolds(const QString &file, const QString &text)
    {
        QFile read(file);
        return read.open(QIODevice::ReadOnly) && QString::fromUtf8(read.readAll()).contains(text);
    }

    // One window on "my stock" with a shelf typed over with 9 inside a transaction.
    TABLEBROWSER *stockWindowInATransaction()
    {
        TABLEBROWSER *window =
            connectThroughMenu([this](platform::Window &form) { typeForm(form, QStringLiteral("my stock")); });
        if (!window)
            return nullptr;
        activate(*window);
        editedInATransaction(*window, QStringLiteral("items"), QStringLiteral("9"));
        return window;
    }

private:
    bool launched_ = false;
    QPointer<TABLEBROWSER> first_;
    QPointer<TABLEBROWSER> second_;
};

} // namespace

// Every door of the transfers and of the close that waits for a server is a row; each row's
// windows show their outcome when their own reply is in. The close rows end with their windows
// gone and the server holding what the COMMIT made durable and not what the ROLLBACK took back.
TEST_F(ServerTransferWaitJourney, EachWindowsTransferOrCloseEndsWhenItsOwnReplyArrives)
{
    const QString code = path(QStringLiteral("Createdbcode.txt"));
    const std::vector<SlowChoice> rows = {
        {"code export",
         {QStringLiteral("Tab"), QStringLiteral("Content")},
         exportingCodeTo(code),
         QStringLiteral("orders"),
         QStringLiteral("items"),
         sending(kSchemaRead),
         [code](TABLEBROWSER &, const QString &table) {
             return fileHolds(code, QStringLiteral("CREATE TABLE ") + table);
         },
         QStringLiteral("Your file was successfully created: ") + code},
        {"close with COMMIT",
         {QStringLiteral("Tab"), QStringLiteral("Content")},
         closingWith(QStringLiteral("Save")),
         QStringLiteral("orders"),
         QStringLiteral("items"),
         sending(QStringLiteral("COMMIT")),
         gone,
         QString(),
         [this](TABLEBROWSER &window, const QString &table) {
             editedInATransaction(window, table, QStringLiteral("9"));
         }},
        {"close with ROLLBACK",
         {QStringLiteral("Tab"), QStringLiteral("Content")},
         closingWith(QStringLiteral("Don't Save")),
         QStringLiteral("orders"),
         QStringLiteral("items"),
         sending(QStringLiteral("ROLLBACK")),
         gone,
         QString(),
         [this](TABLEBROWSER &window, const QString &table) {
             editedInATransaction(window, table, QStringLiteral("77"));
         }},
    };
    for (const SlowChoice &row : rows) {
        const auto [first, second] = serverWindows();
        expectEachShownWhenItsOwnReplyArrives(first, second, {row});
    }
    EXPECT_EQ(FileCheck::rows(salesPath, kOrders), (QStringList{"1|pen|9", "2|ink|<null>"}));
    EXPECT_EQ(FileCheck::rows(stockPath, kItems), QStringList{"A7|9"});
    EXPECT_FILE_SOUND(salesPath);
    EXPECT_FILE_SOUND(stockPath);
}

// The close's COMMIT does not end the transaction: the window stays open, with what the user
// typed still there on the server's side or the loss shown, and the user reads why; the server
// holds nothing of the edit unless the COMMIT may have been carried out (a cut reply, told as
// of unknown outcome).
TEST_F(ServerTransferWaitJourney, ACloseWhoseCommitFailsKeepsTheWindowAndTellsWhy)
{
    const struct {
        const char *name;
        std::function<void(CubeSQLTestServer &)> fault;
        QString told; // a part of the one message
        QStringList holds;
        bool lost; // the window shows the connection lost, else the transaction still open
    } cases[] = {
        {"cut",
         [](CubeSQLTestServer &s) { s.setFaultFor(QStringLiteral("COMMIT"), CubeSQLTestServer::Fault::CutReply); },
         QStringLiteral("Whether the statement was carried out on the server is unknown"),
         {"A7|9"},
         true},
        // Last: the refusal holds for every later COMMIT.
        {"refused",
         [](CubeSQLTestServer &s) {
             s.failStatement(QStringLiteral("COMMIT"), 19, QStringLiteral("constraint failed"));
         },
         QStringLiteral("There was an error committing your changes.  Error: constraint failed"),
         {"A7|4"},
         false},
    };
    launch({local});
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TABLEBROWSER *window = stockWindowInATransaction();
        ASSERT_TRUE(window);
        c.fault(server);
        ui().messages.clear();
        ASSERT_TRUE(closingWith(QStringLiteral("Save"))(*window, QString()));
        ASSERT_TRUE(waitFor([&] { return !ui().messages.isEmpty(); }, 5000)) << "nothing was told";
        settle(500);
        ASSERT_TRUE(isOpen(window)) << "the window closed as if the COMMIT had succeeded";
        ASSERT_EQ(ui().messages.size(), 1) << ui().messages.join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(ui().messages[0].contains(c.told)) << ui().messages[0].toStdString();
        EXPECT_EQ(FileCheck::rows(stockPath, kItems), c.holds);
        if (c.lost)
            expectShownAsNotConnected(*window);
        else
            EXPECT_TRUE(window->Toolbar11().CommitButton->Enabled()) << "the open transaction is not shown";
        // Its transaction over, one way or the other, the window closes when asked.
        if (window->Toolbar11().RollBackButton->Enabled()) {
            clickToolItem(*window, window->Toolbar11().RollBackButton);
            EXPECT_TRUE(waitFor([&] { return !window->Toolbar11().RollBackButton->Enabled(); }, 5000));
        }
        SqlFixture::run(stockPath, QStringLiteral("UPDATE items SET shelf = 4"));
        menu(*window, {QStringLiteral("File"), QStringLiteral("Close Window")});
        EXPECT_TRUE(waitFor([&] { return !isOpen(window); }, 5000));
        ui().messages.clear();
    }
}

struct QuitCase {
    const char *name;
    bool replies; // else the COMMIT is never answered and the quit gives it up
};

class QuitDuringCommitJourney : public ServerTransferWaitJourney, public ::testing::WithParamInterface<QuitCase> {};

// The Quit command asks about the open transaction; Save sends the COMMIT, which the quit waits
// for (a slow reply is no reason to give up what the user asked for), and the program ends with
// the server holding the edit. A quit asked for while the COMMIT of a window's close waits (the
// server never answers) ends everything at once.
TEST_P(QuitDuringCommitJourney, AQuitWaitsForItsOwnCommitAndEndsAClosesWaitAtOnce)
{
    const QuitCase &c = GetParam();
    launch({local});
    TABLEBROWSER *window = stockWindowInATransaction();
    ASSERT_TRUE(window);
    if (c.replies)
        server.delayStatement(QStringLiteral("COMMIT"), 1500);
    else
        server.silenceStatement(QStringLiteral("COMMIT"));
    server.clearRequests();
    ui().messages.clear();
    QElapsedTimer sinceQuit;
    QObject thisTest; // the steps below end with this test's scope
    const auto quit = [&] {
        sinceQuit.start();
        menu(front(), {QStringLiteral("File"), QStringLiteral("Quit")});
    };
    // Once the COMMIT is out, the quit.
    std::function<void()> quitOnceSent = [&] {
        if (server.sqlTexts().contains(QStringLiteral("COMMIT")))
            quit();
        else
            QTimer::singleShot(20, &thisTest, quitOnceSent);
    };
    QTimer::singleShot(0, &thisTest, [&] {
        answerNextDialog(QString(), QStringLiteral("Save"));
        if (c.replies) {
            quit();
            return;
        }
        // Polled from before the close, whatever the close's menu command waits for.
        quitOnceSent();
        menu(*window, {QStringLiteral("File"), QStringLiteral("Close Window")});
    });
    QTimer runsOn; // ends the loop if the program runs on (the fault)
    runsOn.setSingleShot(true);
    QObject::connect(&runsOn, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    runsOn.start(10000);
    testing::internal::CaptureStderr();
    const int ended = QApplication::exec();
    const std::string said = testing::internal::GetCapturedStderr();
    ASSERT_EQ(ended, 0) << "the program runs on; " << ui().messages.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(mainWindows().empty());
    if (c.replies) {
        EXPECT_GE(sinceQuit.elapsed(), 1400) << "the quit did not wait for the COMMIT";
        EXPECT_TRUE(ui().messages.isEmpty()) << ui().messages.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(FileCheck::rows(stockPath, kItems), QStringList{"A7|9"});
    } else {
        EXPECT_LT(sinceQuit.elapsed(), 3000) << "the quit waited for the server";
        EXPECT_NE(said.find("the quit gave up the COMMIT on the server database my stock: whether it was carried out "
                            "is unknown"),
                  std::string::npos)
            << said;
    }
}

INSTANTIATE_TEST_SUITE_P(EveryWait, QuitDuringCommitJourney,
                         ::testing::Values(QuitCase{"TheQuitsOwnCommit", true},
                                           QuitCase{"ACloseCommitNeverAnswered", false}),
                         [](const auto &info) { return std::string(info.param.name); });
