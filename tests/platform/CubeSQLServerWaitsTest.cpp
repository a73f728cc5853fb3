// The cubeSQL client's waits for its server: faults and silence end in an error, not a hang; a wait
// keeps the window answering and can be cancelled; a lost, late or stray reply is never taken for
// the answer; and a goodbye waits for nothing.
#include "CubeSQLServerFixture.h"

TEST_F(CubeSQLServerTest, FaultsEndInAnErrorNotAHang)
{
    using Fault = CubeSQLTestServer::Fault;
    // The codes are the protocol's own for these failures (read, signature); a server that
    // never answers is waited for until the user cancels.
    const struct {
        const char *name;
        Fault fault;
        int code;
    } cases[] = {
        {"no reply, until the user cancels", Fault::NoReply, clienterror::Cancelled},
        {"connection dropped", Fault::DropConnection, 830},
        {"bad signature", Fault::BadSignature, 840},
        {"reply cut in half", Fault::CutReply, 830},
    };
    for (const auto &f : cases) {
        SCOPED_TRACE(f.name);
        auto c = connected();
        c->Intervals.timeoutSeconds = 1;
        server.setFault(f.fault);
        if (f.fault == Fault::NoReply)
            cancelWaitAfter(1500);
        QElapsedTimer timer;
        timer.start();
        EXPECT_FALSE(c->SQLSelect(QStringLiteral("SELECT * FROM items")));
        // A guard against a hang, loose enough for a loaded machine.
        EXPECT_LT(timer.elapsed(), 15000);
        EXPECT_EQ(c->ErrorCode(), f.code);
        EXPECT_FALSE(c->ErrorMessage().isEmpty());
        // The stream is out of step: the client stops using it.
        EXPECT_FALSE(c->IsConnected());
        c->SQLExecute(QStringLiteral("PING"));
        EXPECT_EQ(c->ErrorCode(), 805);
    }
}

TEST_F(CubeSQLServerTest, ServerGoneOrAbsentIsAnError)
{
    auto c = connected();
    server.stop();
    QElapsedTimer timer;
    timer.start();
    c->SQLExecute(QStringLiteral("PING"));
    // The protocol's read failure, or the connection found closed by its idle watch first.
    EXPECT_TRUE(c->ErrorCode() == 830 || c->ErrorCode() == clienterror::NotConnected) << c->ErrorCode();
    // At once: a client that missed the closed stream waits out its 12 s timeout.
    EXPECT_LT(timer.elapsed(), 3000);

    // Nobody listens on the port any more (the protocol's socket error); a port out of range
    // is refused before connecting (its invalid host or port).
    auto refused = client();
    EXPECT_FALSE(refused->Connect());
    EXPECT_EQ(refused->ErrorCode(), 802);
    EXPECT_TRUE(refused->ErrorMessage().startsWith(QStringLiteral("Unable to connect to 127.0.0.1:")));
    for (int64_t port : {int64_t(0), int64_t(70000)}) {
        refused->Port = port;
        EXPECT_FALSE(refused->Connect());
        EXPECT_EQ(refused->ErrorCode(), 800);
    }
    refused->Host = QStringLiteral("no-such-host.invalid");
    refused->Port = 4430;
    EXPECT_FALSE(refused->Connect());
    EXPECT_EQ(refused->ErrorCode(), 800);
}

TEST_F(CubeSQLServerTest, RequestsAnnounceTheConnectionsTimeout)
{
    const struct {
        int seconds;
        uint32_t announced;
    } cases[] = {{-1, 12}, {2, 2}, {300, 300}};
    for (const auto &t : cases) {
        server.clearRequests();
        auto c = client();
        c->Intervals.timeoutSeconds = t.seconds >= 0 ? t.seconds : CubeSQLServer().Intervals.timeoutSeconds;
        ASSERT_TRUE(c->Connect());
        c->SQLExecute(QStringLiteral("PING"));
        c->Close();
        // The goodbye is not waited for on this thread: the server reads it a moment later.
        ASSERT_TRUE(QTest::qWaitFor([&] { return server.requests().size() >= 4u; }, 5000));
        const auto requests = server.requests();
        ASSERT_EQ(requests.size(), 4u);
        for (const auto &r : requests) {
            const auto *b = reinterpret_cast<const uint8_t *>(r.header.constData() + 24);
            EXPECT_EQ(uint32_t(b[0]) << 24 | b[1] << 16 | b[2] << 8 | b[3], t.announced)
                << "command " << int(r.command);
        }
    }
}

// A statement whose reply the user stopped waiting for may still be carried out: the client
// says that the outcome is unknown, not that the statement failed.
TEST_F(CubeSQLServerTest, AStatementLeftWithoutReplyHasAnUnknownOutcome)
{
    auto c = connected();
    c->Intervals.timeoutSeconds = 1;
    server.setFault(CubeSQLTestServer::Fault::NoReply);
    cancelWaitAfter(1500);
    c->SQLExecute(QStringLiteral("UPDATE items SET price = 9 WHERE id = 1"));
    EXPECT_EQ(c->ErrorCode(), clienterror::Cancelled);
    EXPECT_EQ(c->ErrorMessage(), QStringLiteral("Waiting for the server was cancelled; the connection was "
                                                "closed. Whether the statement was carried out on the server is "
                                                "unknown."));
    EXPECT_FALSE(c->IsConnected());
    // The server did carry it out.
    RecordSetRef rs = connected()->SQLSelect(QStringLiteral("SELECT price FROM items WHERE id = 1"));
    ASSERT_TRUE(rs);
    EXPECT_EQ(rs->rows().front().front().real, 9.0);
}

// Waiting for the server on the user-interface thread keeps its events flowing: a server that
// accepts and never answers leaves timers ticking for the whole wait.
TEST_F(CubeSQLServerTest, WaitingForASilentServerKeepsTheEventLoopTurning)
{
    int ticks = 0;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] { ++ticks; });
    ticker.start(20);
    server.setFault(CubeSQLTestServer::Fault::NoReply);
    auto c = client();
    c->Intervals.timeoutSeconds = 1;
    QElapsedTimer timer;
    timer.start();
    EXPECT_FALSE(c->Connect());
    EXPECT_GE(timer.elapsed(), 900);
    EXPECT_EQ(c->ErrorCode(), clienterror::Timeout);
    EXPECT_EQ(c->ErrorMessage(), QStringLiteral("Timeout while waiting for the server."));
    // Some fifty ticks, fewer on a busy machine; none at all when the wait blocks the loop.
    EXPECT_GE(ticks, 5) << "the timer stood still while the client waited";
}

// A call made by a timer while another call waits for its reply takes its turn after it:
// the stream stays in step and each caller reads its own outcome, in the order it expects.
TEST_F(CubeSQLServerTest, ACallMadeDuringAWaitTakesItsTurn)
{
    auto c = connected();
    server.setReplyDelay(300);
    int nestedCode = -1;
    bool nestedRan = false;
    QTimer::singleShot(50, [&] {
        c->SQLExecute(QStringLiteral("INSERT INTO missing VALUES (1)"));
        nestedCode = int(c->ErrorCode());
        nestedRan = true;
    });
    RecordSetRef rs = c->SQLSelect(QStringLiteral("SELECT * FROM items ORDER BY id"));
    EXPECT_TRUE(nestedRan);
    EXPECT_EQ(nestedCode, SQLITE_ERROR);
    EXPECT_EQ(c->ErrorCode(), 0) << c->ErrorMessage().toStdString();
    expectItems(rs);
    EXPECT_TRUE(c->IsConnected());
    EXPECT_EQ(server.sqlTexts().mid(1),
              QStringList({"SELECT * FROM items ORDER BY id", "INSERT INTO missing VALUES (1)"}));
}

// An honest server may take longer than the connection's timeout (the one its requests
// announce) to prepare and send a reply: the client waits for it, whole, and the requests
// still announce the timeout. Only the login is held to it.
TEST_F(CubeSQLServerTest, ASlowHonestReplyIsWaitedForPastTheTimeout)
{
    const struct {
        const char *name;
        int delayMs, rowsPerPacket;
    } cases[] = {
        {"one packet after 3 s", 3000, 0},
        {"two packets and the end marker, each 1.2 s apart", 1200, 2},
    };
    for (const auto &slow : cases) {
        SCOPED_TRACE(slow.name);
        auto c = connected();
        c->Intervals.timeoutSeconds = 1;
        server.setRowsPerPacket(slow.rowsPerPacket);
        server.setReplyDelay(slow.delayMs);
        server.clearRequests();
        QString waited;
        QTimer::singleShot(2700, [&] {
            if (QWidget *wait = shownWait())
                waited = wait->findChild<QLabel *>(QStringLiteral("WaitedTime"))->text();
        });
        expectItems(c->SQLSelect(QStringLiteral("SELECT * FROM items ORDER BY id")));
        EXPECT_EQ(c->ErrorCode(), 0) << c->ErrorMessage().toStdString();
        EXPECT_TRUE(c->IsConnected());
        // The wait showed the time waited so far.
        EXPECT_TRUE(waitedAbout(waited, 2)) << waited.toStdString();
        c->SQLExecute(QStringLiteral("UPDATE items SET price = 2.5 WHERE id = 1"));
        EXPECT_EQ(c->ErrorCode(), 0) << c->ErrorMessage().toStdString();
        server.setReplyDelay(0);
        for (const auto &r : server.requests())
            EXPECT_EQ(r.header.mid(24, 4), hex("00000001")) << "command " << int(r.command);
    }
    EXPECT_EQ(platform::WaitDialog::waitedText(3725'400), QStringLiteral("Time waited: 1:02:05"));
    EXPECT_EQ(platform::WaitDialog::waitedText(59'999), QStringLiteral("Time waited: 0:59"));
}

// A cursor whose server keeps sending empty "more follows" packets never ends by itself: the
// user's Cancel ends it, the connection closes, and a new connection works.
TEST_F(CubeSQLServerTest, CancelEndsAnEndlessChunkedReply)
{
    auto c = connected();
    server.setTrickleInterval(20);
    server.setFault(CubeSQLTestServer::Fault::EndlessChunks);
    QString waited;
    cancelWaitAfter(2700, &waited);
    QElapsedTimer timer;
    timer.start();
    EXPECT_FALSE(c->SQLSelect(QStringLiteral("SELECT * FROM items")));
    EXPECT_LT(timer.elapsed(), 10000);
    EXPECT_EQ(c->ErrorCode(), clienterror::Cancelled) << c->ErrorMessage().toStdString();
    EXPECT_EQ(c->ErrorMessage(), QStringLiteral("Waiting for the server was cancelled; the connection was closed."));
    EXPECT_TRUE(waitedAbout(waited, 2)) << waited.toStdString();
    EXPECT_FALSE(c->IsConnected());
    // Many packets were acknowledged before the user gave up.
    EXPECT_GT(server.requests().size(), 20u);
    server.setTrickleInterval(0);
    expectItems(connected()->SQLSelect(QStringLiteral("SELECT * FROM items ORDER BY id")));
}

// A server that answers one request twice: whether the second answer comes right behind the
// first or in front of the next request's answer (sent after that request went out, back to
// back), the stream is out of step as soon as an answer is followed by bytes nobody asked
// for: the connection closes with a message, and no answer is taken for another's.
TEST_F(CubeSQLServerTest, AReplyNobodyAskedForClosesTheConnection)
{
    const struct {
        const char *name;
        CubeSQLTestServer::Fault fault;
        const char *first;
        bool select;
        bool firstFails; // the answer itself is followed by the copy
    } cases[] = {
        {"a query answered twice", CubeSQLTestServer::Fault::DoubleReply, "SELECT name FROM items WHERE id = 1", true,
         true},
        {"a statement answered twice", CubeSQLTestServer::Fault::DoubleReply,
         "UPDATE items SET price = 2.5 WHERE id = 1", false, true},
        {"a query's copy in front of the next answer", CubeSQLTestServer::Fault::LateCopy,
         "SELECT name FROM items WHERE id = 1", true, false},
        {"a statement's copy in front of the next answer", CubeSQLTestServer::Fault::LateCopy,
         "UPDATE items SET price = 2.5 WHERE id = 1", false, false},
    };
    for (const auto &twice : cases) {
        SCOPED_TRACE(twice.name);
        auto c = connected();
        server.setFault(twice.fault);
        if (twice.select)
            EXPECT_EQ(bool(c->SQLSelect(QString::fromLatin1(twice.first))), !twice.firstFails);
        else
            c->SQLExecute(QString::fromLatin1(twice.first));
        if (!twice.firstFails) {
            EXPECT_EQ(c->ErrorCode(), 0) << c->ErrorMessage().toStdString();
            // The next request goes out at once.
            EXPECT_FALSE(c->SQLSelect(QStringLiteral("SELECT name FROM items WHERE id = 3")));
        }
        EXPECT_EQ(c->ErrorCode(), clienterror::UnexpectedReply);
        EXPECT_EQ(c->ErrorMessage(),
                  QStringLiteral("The server sent a reply that was not asked for; the connection was closed."));
        EXPECT_FALSE(c->IsConnected());
    }
    expectItems(connected()->SQLSelect(QStringLiteral("SELECT * FROM items ORDER BY id")));
}

// A server that answers a query twice, the copy 0, 1, 20 or 200 ms behind the answer: however
// late the copy, it is never read as the next query's answer. Right behind the answer it fails
// that query; later, it arrives while nothing is asked, and the connection closes by itself at
// once, the loss told with the same message, before the next query could read it.
TEST_F(CubeSQLServerTest, ALateSecondReplyClosesTheConnectionBeforeTheNextQuery)
{
    for (const int late : {0, 1, 20, 200}) {
        SCOPED_TRACE(late);
        std::mutex mutex;
        QStringList told;
        auto c = client();
        c->ConnectionLost = [&](const QString &message) {
            std::lock_guard lock(mutex);
            told << message;
        };
        ASSERT_TRUE(c->Connect());
        c->SQLExecute(QStringLiteral("USE DATABASE main"));
        const auto toldNow = [&] {
            std::lock_guard lock(mutex);
            return told;
        };
        server.setCopyDelay(late);
        server.setFault(CubeSQLTestServer::Fault::DoubleReply);
        const int copies = server.copiesSent();
        RecordSetRef first = c->SQLSelect(QStringLiteral("SELECT id FROM items WHERE id = 1"));
        if (first)
            EXPECT_EQ(column(first, 1), QStringList{"1"});
        else
            EXPECT_EQ(c->ErrorCode(), clienterror::UnexpectedReply) << c->ErrorMessage().toStdString();
        // The user's next step comes once the server has said all it says.
        EXPECT_TRUE(QTest::qWaitFor([&] { return server.copiesSent() > copies; }, 5000));
        EXPECT_TRUE(QTest::qWaitFor([&] { return !c->IsConnected(); }, 5000));
        EXPECT_TRUE(QTest::qWaitFor([&] { return !toldNow().isEmpty(); }, 5000));
        EXPECT_EQ(toldNow(), QStringList{"The server sent a reply that was not asked for; the connection was closed."});
        server.clearRequests();
        EXPECT_FALSE(c->SQLSelect(QStringLiteral("SELECT id FROM items WHERE id = 2")));
        EXPECT_EQ(c->ErrorCode(), clienterror::NotConnected);
        EXPECT_TRUE(server.sqlTexts().isEmpty());
    }
    server.setCopyDelay(0);
    expectItems(connected()->SQLSelect(QStringLiteral("SELECT * FROM items ORDER BY id")));
}

// An idle connection that the server ends closes at once and is told, with its own message, so
// that a window nothing was asked of shows at once that it is not connected; the next call finds
// it closed.
TEST_F(CubeSQLServerTest, AnIdleConnectionEndedByTheServerIsToldAtOnce)
{
    std::mutex mutex;
    QStringList told;
    auto c = client();
    c->ConnectionLost = [&](const QString &message) {
        std::lock_guard lock(mutex);
        told << message;
    };
    ASSERT_TRUE(c->Connect());
    server.stop();
    const auto toldNow = [&] {
        std::lock_guard lock(mutex);
        return told;
    };
    EXPECT_TRUE(QTest::qWaitFor([&] { return !c->IsConnected(); }, 5000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !toldNow().isEmpty(); }, 5000));
    EXPECT_EQ(toldNow(), QStringList{platform::cubesql::idleConnectionLost()});
    EXPECT_FALSE(c->SQLSelect(QStringLiteral("SELECT id FROM items")));
    EXPECT_EQ(c->ErrorCode(), clienterror::NotConnected) << c->ErrorMessage().toStdString();
}

// A server gone without closing its socket answers nothing: a connection idle for its interval
// is checked with the server's keep-alive, and one whose check goes unanswered within the
// connection's timeout closes and is told, once. A server that answers keeps the connection
// through its checks, and no check goes out beside a request in flight.
TEST_F(CubeSQLServerTest, AnIdleConnectionToAServerFallenSilentIsToldOnce)
{
    std::mutex mutex;
    QStringList told;
    auto c = client();
    c->Intervals.idleCheckMs = 1000;
    c->Intervals.timeoutSeconds = 2;
    c->ConnectionLost = [&](const QString &message) {
        std::lock_guard lock(mutex);
        told << message;
    };
    const auto toldNow = [&] {
        std::lock_guard lock(mutex);
        return told;
    };
    ASSERT_TRUE(c->Connect());
    c->SQLExecute(QStringLiteral("USE DATABASE main"));
    server.clearRequests();
    EXPECT_TRUE(QTest::qWaitFor([&] { return server.sqlTexts().count(QStringLiteral("PING;")) >= 2; }, 10000));
    EXPECT_TRUE(c->IsConnected());
    EXPECT_TRUE(toldNow().isEmpty());

    // A reply three intervals long is waited for whole, no check sent while it is awaited.
    const QString query = QStringLiteral("SELECT * FROM items ORDER BY id");
    server.delayStatement(query, 3500);
    server.clearRequests();
    expectItems(c->SQLSelect(query));
    EXPECT_EQ(server.sqlTexts(), QStringList{query});

    server.setSilent(true);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !toldNow().isEmpty(); }, 15000));
    EXPECT_FALSE(c->IsConnected());
    EXPECT_EQ(toldNow(), QStringList{platform::cubesql::idleCheckUnanswered()});
    EXPECT_FALSE(c->SQLSelect(QStringLiteral("SELECT id FROM items")));
    EXPECT_EQ(c->ErrorCode(), clienterror::NotConnected) << c->ErrorMessage().toStdString();
    EXPECT_EQ(toldNow().size(), 1);
    server.setSilent(false);
}

// A reply that comes alone in place of the one asked for (an earlier request's copy, sent after
// the next request went out, the real answer 200 ms behind it) is checked against the request
// it would answer: a cursor for a statement, a bare OK or a cursor of other columns for a query
// whose caller relies on its columns' names. It is never handed over: the call fails as out of
// step and the connection closes.
TEST_F(CubeSQLServerTest, AReplyThatDoesNotAnswerItsRequestIsNeverHandedOver)
{
    const QStringList idAndName{QStringLiteral("id"), QStringLiteral("name")};
    const struct {
        const char *name;
        const char *first;
        bool firstIsQuery;
        const char *next;
        bool nextIsQuery;
        QStringList expected;
    } cases[] = {
        {"a query's cursor for a statement",
         "SELECT id FROM items WHERE id = 1",
         true,
         "UPDATE items SET price = 7 WHERE id = 2",
         false,
         {}},
        {"a statement's OK for a query of named columns", "UPDATE items SET price = 8 WHERE id = 3", false,
         "SELECT id, name FROM items", true, idAndName},
        {"a cursor of other columns for a query of named columns", "SELECT price FROM items WHERE id = 1", true,
         "SELECT id, name FROM items", true, idAndName},
        {"a cursor of fewer columns", "SELECT id FROM items WHERE id = 1", true, "SELECT id, name FROM items", true,
         idAndName},
    };
    for (const auto &stray : cases) {
        SCOPED_TRACE(stray.name);
        auto c = connected();
        server.setCopyDelay(200);
        server.setFault(CubeSQLTestServer::Fault::LateCopy);
        if (stray.firstIsQuery)
            EXPECT_TRUE(c->SQLSelect(QString::fromLatin1(stray.first)));
        else
            c->SQLExecute(QString::fromLatin1(stray.first));
        ASSERT_EQ(c->ErrorCode(), 0) << c->ErrorMessage().toStdString();
        if (stray.nextIsQuery) {
            const platform::cubesql::CubeSQLExpectedColumns expected(stray.expected);
            EXPECT_FALSE(c->SQLSelect(QString::fromLatin1(stray.next)));
        } else {
            c->SQLExecute(QString::fromLatin1(stray.next));
        }
        EXPECT_EQ(c->ErrorCode(), clienterror::UnexpectedReply) << c->ErrorMessage().toStdString();
        EXPECT_FALSE(c->IsConnected());
        server.setCopyDelay(0);
    }
    // The same names answer (whatever their case), and more columns than relied on.
    auto c = connected();
    const platform::cubesql::CubeSQLExpectedColumns expected({QStringLiteral("ID"), QStringLiteral("Name")});
    const RecordSetRef rows = c->SQLSelect(QStringLiteral("SELECT id, name, price FROM items ORDER BY id"));
    ASSERT_TRUE(rows) << c->ErrorMessage().toStdString();
    EXPECT_EQ(column(rows, 1), (QStringList{"1", "2", "3"}));
}

// A statement the server carried out, whose reply was cut after the request went out whole:
// the caller is told that whether it was carried out is unknown (never that it failed), and the
// server holds the change.
TEST_F(CubeSQLServerTest, AStatementWhoseReplyWasCutHasAnUnknownOutcome)
{
    for (const char *statement : {"UPDATE items SET price = 9.5 WHERE id = 1", "DELETE FROM items WHERE id = 3"}) {
        SCOPED_TRACE(statement);
        auto c = connected();
        server.setFault(CubeSQLTestServer::Fault::CutReply);
        c->SQLExecute(QString::fromLatin1(statement));
        EXPECT_EQ(c->ErrorCode(), clienterror::OutcomeUnknown) << c->ErrorMessage().toStdString();
        EXPECT_TRUE(c->ErrorMessage().contains(QStringLiteral("Whether the statement was carried out on the server is "
                                                              "unknown")))
            << c->ErrorMessage().toStdString();
        EXPECT_FALSE(c->IsConnected());
    }
    const RecordSetRef rows = connected()->SQLSelect(QStringLiteral("SELECT id, price FROM items ORDER BY id"));
    ASSERT_TRUE(rows);
    EXPECT_EQ(column(rows, 1), (QStringList{"1", "2"}));
    EXPECT_EQ(column(rows, 2).front(), QStringLiteral("9.5"));
}

// A window's connection closes on the interface thread: the goodbye reaches the server and the
// connection is closed, yet nothing there waits for its answer, even from a server that never
// gives one. A wait would show as one nested on the interface thread (the goodbye's whole
// second); how long the close took is no measure on a busy machine.
TEST_F(CubeSQLServerTest, AGoodbyeOnTheInterfaceThreadWaitsForNoAnswer)
{
    auto c = client();
    ASSERT_TRUE(c->Connect());
    server.clearRequests();
    server.setFault(CubeSQLTestServer::Fault::NoReply);
    platform::clearNestedWaits();
    c->Close();
    EXPECT_FALSE(c->IsConnected());
    EXPECT_TRUE(platform::nestedWaits().isEmpty()) << platform::nestedWaits().join(u' ').toStdString();
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            const auto requests = server.requests();
            return requests.size() == 1 && requests.front().command == platform::cubesql::command::Close;
        },
        5000))
        << "the server never read the goodbye";
    server.setFault(CubeSQLTestServer::Fault::None);
}

// A window that closes while its channel is held (the idle check in flight, or a task's
// statement) waits for neither on the interface thread: it reads as closed at once, and its
// goodbye reaches the server right behind the reply in flight, which its caller still gets.
TEST_F(CubeSQLServerTest, AGoodbyeBehindARequestInFlightWaitsForNothing)
{
    const QString update = QStringLiteral("UPDATE items SET price = 9 WHERE id = 1");
    const struct {
        const char *name;
        QString inFlight;
        bool onTask;
    } cases[] = {
        {"the idle check", QStringLiteral("PING;"), false},
        {"a task's statement", update, true},
    };
    for (const auto &busy : cases) {
        SCOPED_TRACE(busy.name);
        auto c = client();
        c->Intervals.idleCheckMs = busy.onTask ? 0 : 1000;
        // The idle check's own deadline, far beyond the reply's delay.
        c->Intervals.timeoutSeconds = 20;
        ASSERT_TRUE(c->Connect());
        c->SQLExecute(QStringLiteral("USE DATABASE main"));
        std::atomic<int> told{0};
        c->ConnectionLost = [&](const QString &) { ++told; };
        server.clearRequests();
        server.delayStatement(busy.inFlight, 2000);
        std::atomic<int> taskError{-1};
        std::thread task;
        if (busy.onTask)
            task = std::thread([&] {
                c->SQLExecute(update);
                taskError = c->ErrorCode();
            });
        ASSERT_TRUE(QTest::qWaitFor([&] { return server.sqlTexts().contains(busy.inFlight); }, 10000));
        platform::clearNestedWaits();
        c->Close();
        EXPECT_FALSE(c->IsConnected());
        EXPECT_TRUE(platform::nestedWaits().isEmpty()) << platform::nestedWaits().join(u' ').toStdString();
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                const auto requests = server.requests();
                return !requests.empty() && requests.back().command == platform::cubesql::command::Close;
            },
            10000))
            << "the server never read the goodbye";
        if (task.joinable())
            task.join();
        if (busy.onTask) {
            EXPECT_EQ(taskError, 0) << "the statement in flight lost its reply";
        }
        EXPECT_EQ(server.sqlTexts().last(), busy.inFlight);
        EXPECT_EQ(told, 0);
    }
}
