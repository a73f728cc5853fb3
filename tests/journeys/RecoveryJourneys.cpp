// The built program as its own process, driven through the test's input device: a transaction
// typed on the SQL page of a local file (BEGIN, then an UPDATE), and then the program ended by a
// signal (a logout's SIGTERM, a closed terminal's SIGHUP, Ctrl+C's SIGINT) or by the loss of its
// X server. The file keeps what was committed, and the next start names the file, the time and
// the statement that was lost, and on Yes puts the statement into that file's SQL Query page
// without running it. A session manager's save request before the end of the session asks
// about the transaction, and the session's end through it leaves the program.
#include "support/DrivenProgram.h"
#include "support/SqlFixture.h"
#include "support/TempDir.h"
#include "support/TestSessionManager.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDirIterator>
#include <QtCore/QFile>
#include <QtCore/QStandardPaths>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <sys/select.h>

namespace {

const QString kMainWindow = QStringLiteral("TABLEBROWSER");
const QString kLost = QStringLiteral("UPDATE notes SET body = 'draft' WHERE id = 1");

class RecoveryJourney : public ::testing::Test {
protected:
    void SetUp() override
    {
        local = temp.path(QStringLiteral("notes.db"));
        SqlFixture::run(local, QStringLiteral("CREATE TABLE notes(id INTEGER PRIMARY KEY, body TEXT);"
                                              "INSERT INTO notes VALUES (1, 'kept');"));
    }

    bool act(const QString &command)
    {
        const bool done = program.act(command);
        EXPECT_TRUE(done) << command.toStdString() << ": " << program.lastAnswer.toStdString();
        return done;
    }

    bool waitFor(const std::function<bool(const DrivenProgram::Windows &)> &shows, const char *what)
    {
        return program.waitForOrTell(shows, what);
    }

    // The local file's window, shown by the start with the file.
    QString startOnTheFile()
    {
        if (!program.start(temp.path(QStringLiteral("work")), {local}))
            return {};
        QString id;
        waitFor(
            [&](const DrivenProgram::Windows &shown) {
                const DrivenProgram::Shown *window = DrivenProgram::titled(shown, local);
                id = window && window->active ? window->id : QString();
                return !id.isEmpty();
            },
            "the local file's window, active");
        return id;
    }

    // The recovery records in the program's data folder.
    QStringList records() const
    {
        QStringList found;
        QDirIterator it(temp.path(QStringLiteral("home")), {QStringLiteral("*.record")}, QDir::Files | QDir::Hidden,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            found << it.next();
        return found;
    }

    QByteArray preferences() const
    {
        QByteArray text;
        QDirIterator it(temp.path(QStringLiteral("home")), {QStringLiteral("*.prefs")}, QDir::Files | QDir::Hidden,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            text += read(it.next());
        return text;
    }

    static QByteArray read(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // `sql` typed on the SQL page of the window `id` and run: `recorded` is in the recovery
    // record (it was written before it was sent).
    bool runOnTheQueryPage(const QString &id, const QString &sql, const QString &recorded)
    {
        if (!act(QStringLiteral("activate ") + id) || !act(QStringLiteral("key Ctrl+3")) ||
            !act(QStringLiteral("click EditField2")) || !act(QStringLiteral("key Ctrl+A")) ||
            !act(QStringLiteral("type ") + sql) || !act(QStringLiteral("click runquerybutton")))
            return false;
        const bool found = QTest::qWaitFor(
            [&] {
                const QStringList kept = records();
                return kept.size() == 1 && read(kept.first()).contains(recorded.toUtf8());
            },
            20000);
        EXPECT_TRUE(found) << "records: " << records().join(u' ').toStdString();
        return found;
    }

    // BEGIN and the UPDATE typed on the SQL page and run.
    bool typeATransaction(const QString &id) { return runOnTheQueryPage(id, QStringLiteral("BEGIN; ") + kLost, kLost); }

    // The box the next start shows: its id and text.
    std::pair<QString, QString> theBoxOfTheNextStart()
    {
        std::pair<QString, QString> box;
        if (!program.start(temp.path(QStringLiteral("work")), {}))
            return box;
        waitFor(
            [&](const DrivenProgram::Windows &shown) {
                for (const DrivenProgram::Shown &window : shown)
                    if (window.className == QLatin1String("QMessageBox") && window.active)
                        box = {window.id, window.text};
                return !box.first.isEmpty();
            },
            "the box that tells what the last run lost");
        return box;
    }

    // The file as a second connection reads it: whole, and holding what was committed only.
    void expectTheFileAsCommitted()
    {
        EXPECT_EQ(SqlFixture::value(local, QStringLiteral("PRAGMA integrity_check")), QStringLiteral("ok"));
        EXPECT_EQ(SqlFixture::value(local, QStringLiteral("SELECT body FROM notes WHERE id = 1")),
                  QStringLiteral("kept"));
    }

    // The next start tells what was lost, naming `cause`; Yes puts the statement into the file's
    // SQL Query page, where it is not run.
    void expectTheNextStartToOfferIt(const QString &cause)
    {
        const auto [box, text] = theBoxOfTheNextStart();
        ASSERT_FALSE(box.isEmpty());
        for (const QString &part : {local, kLost + u';', QStringLiteral("was not committed"), cause})
            EXPECT_TRUE(text.contains(part)) << part.toStdString() << " in: " << text.toStdString();
        ASSERT_TRUE(act(QStringLiteral("click Yes")));
        QString id;
        ASSERT_TRUE(waitFor(
            [&](const DrivenProgram::Windows &shown) {
                const DrivenProgram::Shown *window = DrivenProgram::titled(shown, local);
                id = window ? window->id : QString();
                return window && !DrivenProgram::withId(shown, box);
            },
            "the file's window, the box gone"));
        const bool shown =
            QTest::qWaitFor([&] { return program.send(QStringLiteral("look ") + id).contains(kLost.left(40)); }, 20000);
        EXPECT_TRUE(shown) << "the SQL Query page: " << program.send(QStringLiteral("look ") + id).toStdString();
        EXPECT_TRUE(records().isEmpty()) << "the record is forgotten once it was put there";
        expectTheFileAsCommitted();
    }

    // With `manualCommit` the toolbar's AutoCommit is switched off and the UPDATE alone typed (it
    // opens the transaction); else BEGIN is typed before it.
    void endBySignalAndRestart(int signal, const QString &cause, bool manualCommit = false)
    {
        const QString id = startOnTheFile();
        ASSERT_FALSE(id.isEmpty());
        if (manualCommit)
            ASSERT_TRUE(act(QStringLiteral("click AutoCommit")) && runOnTheQueryPage(id, kLost, kLost));
        else
            ASSERT_TRUE(typeATransaction(id));
        QProcess &process = program.process();
        ASSERT_EQ(::kill(pid_t(process.processId()), signal), 0);
        ASSERT_TRUE(process.waitForFinished(20000)) << "the program runs on";
        ASSERT_EQ(records().size(), 1) << "the record is kept for the next start";
        EXPECT_FALSE(QFile::exists(local + QStringLiteral("-journal"))) << "the rollback was clean";
        expectTheFileAsCommitted();
        expectTheNextStartToOfferIt(cause);
    }

    // An X server of the test's own, the program started on it next: false when none started.
    bool runOnAnXServerOfItsOwn()
    {
        xServer.start(QStringLiteral("Xvfb"),
                      {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                       QStringLiteral("0"), QStringLiteral("1280x720x24"), QStringLiteral("-nolisten"),
                       QStringLiteral("tcp")});
        const bool named =
            QTest::qWaitFor([&] { return xServer.canReadLine() || xServer.state() == QProcess::NotRunning; }, 60000);
        if (!named || !xServer.canReadLine()) {
            ADD_FAILURE() << "Xvfb named no display: " << xServer.readAllStandardError().toStdString();
            return false;
        }
        program.setDisplay(QLatin1Char(':') + QString::fromLatin1(xServer.readLine()).trimmed());
        return true;
    }

    // The program on an X server of its own, registered with the test's session manager, its
    // local file's window showing a transaction typed on the SQL page: the window's id.
    QString aTransactionUnderASessionManager()
    {
        if (!runOnAnXServerOfItsOwn())
            return {};
        if (!sessionManager.start(QStringLiteral(QS_SESSION_MANAGER_PATH))) {
            ADD_FAILURE() << "the session manager did not start: " << sessionManager.error().toStdString();
            return {};
        }
        program.setSessionManager(sessionManager.address());
        const QString id = startOnTheFile();
        if (id.isEmpty())
            return {};
        EXPECT_TRUE(sessionManager.waitFor(QStringLiteral("registered"), 20000))
            << "the program never registered: " << sessionManager.lines().join(u'|').toStdString();
        return typeATransaction(id) ? id : QString();
    }

    // The question the session's save asks, answered by its button `answer`.
    bool answerTheSaveQuestion(const QString &answer)
    {
        if (!sessionManager.waitFor(QStringLiteral("interact-request"), 20000)) {
            ADD_FAILURE() << "the program never asked to ask its user: "
                          << sessionManager.lines().join(u'|').toStdString();
            return false;
        }
        const bool asked = waitFor(
            [&](const DrivenProgram::Windows &shown) {
                const DrivenProgram::Shown *front = DrivenProgram::active(shown);
                return front && front->className == QLatin1String("SaveChangesModal");
            },
            "the question whether to commit");
        return asked && act(QStringLiteral("click ") + answer);
    }

    QProcess xServer;
    TestSessionManager sessionManager;
    TempDir temp;
    DrivenProgram program{QStringLiteral(QS_PROGRAM_PATH), QStringLiteral(QS_TEST_PLUGINS), temp.root()};
    QString local;
};

TEST_F(RecoveryJourney, TheEndOfTheSessionKeepsTheTransactionForTheNextStart)
{
    endBySignalAndRestart(SIGTERM, QStringLiteral("SIGTERM"));
}

TEST_F(RecoveryJourney, TheEndOfTheSessionKeepsAManualCommitEditForTheNextStart)
{
    endBySignalAndRestart(SIGTERM, QStringLiteral("SIGTERM"), true);
}

TEST_F(RecoveryJourney, AClosedTerminalKeepsTheTransactionForTheNextStart)
{
    endBySignalAndRestart(SIGHUP, QStringLiteral("SIGHUP"));
}

TEST_F(RecoveryJourney, CtrlCKeepsTheTransactionForTheNextStart)
{
    endBySignalAndRestart(SIGINT, QStringLiteral("SIGINT"));
}

// A long statement of the SQL page in autocommit mode, running when the session ends: the next
// start says it was running, was rolled back and changed nothing.
TEST_F(RecoveryJourney, ALongStatementAbandonedAtTheEndOfTheSessionIsToldAtTheNextStart)
{
    const QString id = startOnTheFile();
    ASSERT_FALSE(id.isEmpty());
    const QString slow = QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 2 UNION ALL SELECT i + 1 FROM n WHERE i < "
                                        "2000000000) INSERT INTO notes SELECT i, 'x' FROM n");
    ASSERT_TRUE(runOnTheQueryPage(id, slow, QStringLiteral("INSERT INTO notes SELECT i")));
    QProcess &process = program.process();
    ASSERT_EQ(::kill(pid_t(process.processId()), SIGTERM), 0);
    ASSERT_TRUE(process.waitForFinished(20000)) << "the program runs on";
    ASSERT_EQ(records().size(), 1);
    const auto [box, text] = theBoxOfTheNextStart();
    ASSERT_FALSE(box.isEmpty());
    for (const QString &part : {slow + u';', QStringLiteral("was running on ") + local,
                                QStringLiteral("SQLite rolled it back; nothing was changed")})
        EXPECT_TRUE(text.contains(part)) << part.toStdString() << " in: " << text.toStdString();
    ASSERT_TRUE(act(QStringLiteral("click No")));
    EXPECT_TRUE(QTest::qWaitFor([&] { return records().isEmpty(); }, 10000)) << "No forgets the record";
    EXPECT_EQ(SqlFixture::value(local, QStringLiteral("SELECT count(*) FROM notes")), QStringLiteral("1"));
}

// An X server that goes away ends the program at once: the record written before the UPDATE was
// sent tells it, and the file opened before is in the recent files, written when it was opened.
TEST_F(RecoveryJourney, ALostDisplayIsToldAtTheNextStart)
{
    if (QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty())
        GTEST_SKIP() << "no Xvfb to lose (scripts/setup installs it)";
    ASSERT_TRUE(runOnAnXServerOfItsOwn());
    const QString id = startOnTheFile();
    ASSERT_FALSE(id.isEmpty());
    // The file opened is in the recent files on the disk at once, before anything else is done.
    EXPECT_TRUE(QTest::qWaitFor([&] { return preferences().contains(QFile::encodeName(local)); }, 10000))
        << "the preferences: " << preferences().toStdString();
    ASSERT_TRUE(typeATransaction(id));

    xServer.kill();
    ASSERT_TRUE(xServer.waitForFinished(10000));
    QProcess &process = program.process();
    ASSERT_TRUE(process.waitForFinished(20000)) << "the program runs on without its display";
    ASSERT_EQ(records().size(), 1);
    program.setDisplay(QString());
    expectTheNextStartToOfferIt(QStringLiteral("display went away"));
}

// The session manager asks to save before the session ends: the program asks its user about the
// open transaction, Save commits it, and the session's end then ends the program with nothing
// left to tell.
TEST_F(RecoveryJourney, TheSessionsSaveAsksAndSaveCommitsTheTransaction)
{
    const QString id = aTransactionUnderASessionManager();
    ASSERT_FALSE(id.isEmpty());
    sessionManager.send(QStringLiteral("save"));
    ASSERT_TRUE(answerTheSaveQuestion(QStringLiteral("Save")));
    ASSERT_TRUE(sessionManager.waitFor(QStringLiteral("save-done 1"), 20000))
        << sessionManager.lines().join(u'|').toStdString();
    EXPECT_EQ(SqlFixture::value(local, QStringLiteral("SELECT body FROM notes WHERE id = 1")), QStringLiteral("draft"));
    sessionManager.send(QStringLiteral("die"));
    QProcess &process = program.process();
    ASSERT_TRUE(process.waitForFinished(20000)) << "the program runs on after the session ended";
    EXPECT_EQ(process.exitCode(), 0);
    EXPECT_TRUE(records().isEmpty()) << "a committed transaction leaves no record";
}

// Cancel in that question asks the session manager not to end the session: nothing is
// committed, and the program and its transaction stay as they were.
TEST_F(RecoveryJourney, CancelInTheSessionsSaveKeepsTheSessionAndTheTransaction)
{
    const QString id = aTransactionUnderASessionManager();
    ASSERT_FALSE(id.isEmpty());
    sessionManager.send(QStringLiteral("save"));
    ASSERT_TRUE(answerTheSaveQuestion(QStringLiteral("Cancel")));
    ASSERT_TRUE(sessionManager.waitFor(QStringLiteral("save-done 0"), 20000))
        << "the session was not asked to stay: " << sessionManager.lines().join(u'|').toStdString();
    EXPECT_TRUE(sessionManager.told(QStringLiteral("interact-done 1")));
    sessionManager.send(QStringLiteral("cancelled"));
    EXPECT_TRUE(waitFor(
        [&](const DrivenProgram::Windows &shown) {
            return DrivenProgram::withId(shown, id) &&
                   DrivenProgram::count(shown, QStringLiteral("SaveChangesModal")) == 0;
        },
        "the file's window, the question gone"));
    EXPECT_EQ(program.process().state(), QProcess::Running);
    expectTheFileAsCommitted();
    EXPECT_EQ(records().size(), 1) << "the transaction is still open";
}

// A save that may not ask anybody, and then the session's end: the program ends, and the next
// start tells what was not committed.
TEST_F(RecoveryJourney, TheSessionsEndWithoutQuestionsKeepsTheTransactionForTheNextStart)
{
    ASSERT_FALSE(aTransactionUnderASessionManager().isEmpty());
    sessionManager.send(QStringLiteral("save-none"));
    ASSERT_TRUE(sessionManager.waitFor(QStringLiteral("save-done 1"), 20000))
        << sessionManager.lines().join(u'|').toStdString();
    EXPECT_FALSE(sessionManager.told(QStringLiteral("interact-request")));
    sessionManager.send(QStringLiteral("die"));
    QProcess &process = program.process();
    ASSERT_TRUE(process.waitForFinished(20000)) << "the program runs on after the session ended";
    ASSERT_EQ(records().size(), 1);
    expectTheFileAsCommitted();
    program.setDisplay(QString());
    program.setSessionManager(QString());
    expectTheNextStartToOfferIt(QStringLiteral("session"));
}

} // namespace

namespace {

// Run only by the test below, in a program of its own: the built program started, then a failure
// and a wait that never ends, which the test's watch ends.
TEST_F(RecoveryJourney, DISABLED_FailsThenWaitsWithTheProgramRunning)
{
    ASSERT_FALSE(startOnTheFile().isEmpty());
    QFile pid(qEnvironmentVariable("QS_PROGRAM_PID_FILE"));
    ASSERT_TRUE(pid.open(QIODevice::WriteOnly));
    pid.write(QByteArray::number(program.process().processId()));
    pid.close();
    ADD_FAILURE() << "a failure on purpose";
    ::select(0, nullptr, nullptr, nullptr, nullptr);
}

// A test program ended by its watch takes the program it started with it: none is left holding
// the run's output open.
TEST(DrivenProgramEnd, TheProgramEndsWithTheTestProgram)
{
    TempDir temp;
    const QString pidFile = temp.path(QStringLiteral("pid"));
    QProcess test;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QS_STUCK_AFTER_FAILURE_S"), QStringLiteral("1"));
    environment.insert(QStringLiteral("QS_PROGRAM_PID_FILE"), pidFile);
    test.setProcessEnvironment(environment);
    test.start(QCoreApplication::applicationFilePath(),
               {QStringLiteral("--gtest_also_run_disabled_tests"),
                QStringLiteral("--gtest_filter=RecoveryJourney.DISABLED_FailsThenWaitsWithTheProgramRunning")});
    ASSERT_TRUE(test.waitForFinished(90000)) << "the test program was not ended";
    QFile pid(pidFile);
    ASSERT_TRUE(pid.open(QIODevice::ReadOnly)) << "the program was not started";
    const pid_t started = pid_t(pid.readAll().toLongLong());
    ASSERT_GT(started, 0);
    const bool gone = QTest::qWaitFor([&] { return ::kill(started, 0) != 0 && errno == ESRCH; }, 10000);
    if (!gone)
        ::kill(started, SIGKILL);
    EXPECT_TRUE(gone) << "the program runs on after the test program ended";
}

} // namespace
