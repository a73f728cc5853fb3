// The recovery record of a window's database on a real SQLite file: what a transaction sends is
// on the disk before it runs and gone once the transaction ends, however it ends; a bare write is
// recorded while it runs; keys never reach it; what the program keeps at its end is read back
// at the next start with the file, the time and the statements.
#include "core/RecoveryLeftover.h"
#include "core/RecoveryRecord.h"
#include "core/RecoverySpare.h"
#include "core/SQLiteDatabaseClass.h"
#include "platform/sqlite/DatabaseValue.h"
#include "sqltext/SqlKeyMask.h"
#include "support/SqlFixture.h"
#include "support/TempDir.h"

#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QThread>
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <sys/stat.h>
#include <thread>

namespace {

// Opens a small database with its recovery folder inside a temporary folder. The tests send SQL
// through db and then judge by the files they find in that folder, not by the state of the record
// object.
class RecoveryRecordTest : public ::testing::Test {
public:
    void SetUp() override
    {
        folder = temp.path(QStringLiteral("data/Recovery"));
        // Set before the connection is made, so that the files for this connection go to the
        // test's folder.
        RecoveryRecord::setFolder(folder);
        file = temp.path(QStringLiteral("ledger.db"));
        SqlFixture::run(file, QStringLiteral("CREATE TABLE t(id INTEGER PRIMARY KEY, b TEXT);"
                                             "INSERT INTO t VALUES (1, 'one'), (2, 'two');"));
        db.DatabaseFile = file;
        ASSERT_TRUE(db.Connect());
    }
    void TearDown() override { RecoveryRecord::setFolder(QString()); }

    QStringList records() const { return QDir(folder).entryList({QStringLiteral("*.record")}, QDir::Files); }
    // Returns the content of the single record. With none or several it returns their names
    // instead of failing, so a check on the content prints what was there, and a loop can call
    // this before the record exists.
    QByteArray onlyRecord() const
    {
        const QStringList names = records();
        if (names.size() != 1)
            return "records: " + names.join(u',').toUtf8();
        QFile record(QDir(folder).filePath(names.first()));
        return record.open(QIODevice::ReadOnly) ? record.readAll() : QByteArray("unreadable");
    }
    // For statements that must succeed. A failed assertion returns from this helper alone; the
    // test that called it goes on.
    void run(const QString &sql)
    {
        db.SQLExecute(sql);
        ASSERT_EQ(db.ErrorCode(), 0) << sql.toStdString() << ": " << db.ErrorMessage().toStdString();
    }

    // Declared first and so destroyed last, after db has closed its file.
    TempDir temp;
    QString folder;
    QString file;
    SQLiteDatabaseClass db;
};

TEST_F(RecoveryRecordTest, ATransactionsStatementsAreOnTheDiskUntilItEndsHoweverItEnds)
{
    // The conflict and close endings call db directly instead of run(). The conflicting insert is
    // meant to fail: id 1 exists, so SQLite refuses the row and OR ROLLBACK ends the transaction.
    const std::vector<std::pair<const char *, std::function<void(RecoveryRecordTest &)>>> endings = {
        {"COMMIT", [](RecoveryRecordTest &t) { t.run(QStringLiteral("COMMIT")); }},
        {"ROLLBACK", [](RecoveryRecordTest &t) { t.run(QStringLiteral("ROLLBACK")); }},
        {"END", [](RecoveryRecordTest &t) { t.run(QStringLiteral("END")); }},
        {"a conflict clause's rollback",
         [](RecoveryRecordTest &t) { t.db.SQLExecute(QStringLiteral("INSERT OR ROLLBACK INTO t VALUES (1, 'x')")); }},
        {"the connection closed", [](RecoveryRecordTest &t) { t.db.Close(); }},
    };
    for (const auto &[name, end] : endings) {
        SCOPED_TRACE(name);
        // The last ending closes the connection; a test for an open one at the start of each pass
        // lets the endings stand in any order.
        if (!db.IsConnected())
            ASSERT_TRUE(db.Connect());
        run(QStringLiteral("BEGIN"));
        EXPECT_TRUE(records().isEmpty()) << "a BEGIN alone loses nothing";
        run(QStringLiteral("UPDATE t SET b = 'uno' WHERE id = 1"));
        // Bound values are checked in the record as literals in place of the question marks: the
        // text it's two becomes 'it''s two' with its quote doubled, and 2 stays a bare number. The
        // statement can then be read and run without its parameters.
        db.SQLExecute(
            QStringLiteral("UPDATE t SET b = ? WHERE id = ?"),
            {platform::DatabaseValue::fromText(QStringLiteral("it's two")), platform::DatabaseValue::fromInteger(2)});
        const QByteArray record = onlyRecord();
        EXPECT_TRUE(record.contains("\tUPDATE t SET b = 'uno' WHERE id = 1\n")) << record.toStdString();
        EXPECT_TRUE(record.contains("\tUPDATE t SET b = 'it''s two' WHERE id = 2\n")) << record.toStdString();
        EXPECT_TRUE(record.contains(QFile::encodeName(file))) << record.toStdString();
        struct stat info {};
        ASSERT_EQ(::stat(QFile::encodeName(QDir(folder).filePath(records().value(0))).constData(), &info), 0);
        // The mask drops the file type bits; the rest must let the owner alone read and write,
        // since the record holds the user's data.
        EXPECT_EQ(info.st_mode & 0777, 0600u);
        end(*this);
        EXPECT_TRUE(records().isEmpty()) << "left after " << name;
    }
}

TEST_F(RecoveryRecordTest, AWriteOutsideATransactionIsRecordedWhileItRunsOnly)
{
    // Without a BEGIN the statement commits by itself, so its record is gone by the time the call
    // returns.
    run(QStringLiteral("UPDATE t SET b = 'x'"));
    EXPECT_TRUE(records().isEmpty());

    // A long statement: the record holds it from before it runs until it is over.
    const QString slow = QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 3 UNION ALL SELECT i + 1 FROM n WHERE i < "
                                        "200000000) INSERT INTO t SELECT i, 'r' FROM n");
    // Written by the runner and read by this thread, hence atomic.
    std::atomic<bool> ended{false};
    // The statement runs on a thread of its own so that this one can look at the folder meanwhile.
    // Its rows start at 3 because ids 1 and 2 are taken. No fatal assertion may stand between here
    // and the join: returning with the thread unjoined would end the program.
    std::thread runner([&] {
        db.SQLExecute(slow);
        ended = true;
    });
    QElapsedTimer waited;
    waited.start();
    // Polls until the record shows the statement. After twenty seconds the loop gives up, and the
    // checks after the join report what was found.
    while (!onlyRecord().contains("INSERT INTO t SELECT") && waited.elapsed() < 20000)
        QThread::msleep(5);
    // Copied while the statement still runs, because the record is removed when it ends.
    const QByteArray record = onlyRecord();
    // The record is written before the statement steps: an interrupt that comes before the step
    // is lost, so it is given until the statement has ended.
    while (!ended) {
        db.Interrupt();
        QThread::msleep(5);
    }
    runner.join();
    EXPECT_TRUE(record.contains("kind\tstatement\n")) << record.toStdString();
    // A line break inside a statement is written as a backslash and n, so each statement keeps to
    // one line of the record.
    EXPECT_TRUE(record.contains(slow.toUtf8().replace('\n', "\\n"))) << record.toStdString();
    EXPECT_TRUE(records().isEmpty()) << "an interrupted statement outside a session's end leaves nothing";
}

TEST_F(RecoveryRecordTest, NoKeyReachesTheRecord)
{
    // The statements are handed to the record directly and not executed, so the test needs neither
    // an encrypted file nor the other database.
    RecoveryRecord &record = *RecoveryRecord::of(db);
    // Opens a transaction, so that the statements given below stay together in one record until
    // the rollback.
    run(QStringLiteral("BEGIN"));
    for (const char *statement :
         {"PRAGMA rekey = 'hunter2'", "ATTACH 'other.db' AS o KEY 'hunter2'",
          "PRAGMA main.\"hexkey\" = \"68756e74657232\"", "SELECT sqlcipher_export('o', 'hunter2')"})
        record.sending(QString::fromLatin1(statement), {}, true);
    const QByteArray kept = onlyRecord();
    EXPECT_FALSE(kept.contains("hunter2")) << kept.toStdString();
    EXPECT_FALSE(kept.contains("68756e74657232")) << kept.toStdString();
    // Four marks for four statements show that each was recorded with its key masked; a record
    // that left them out would pass the two checks above.
    EXPECT_EQ(kept.count(SqlKeyMask::mark().toUtf8()), 4) << kept.toStdString();
    run(QStringLiteral("ROLLBACK"));
}

TEST_F(RecoveryRecordTest, WhatTheProgramKeepsAtItsEndIsToldAtTheNextStart)
{
    run(QStringLiteral("BEGIN"));
    // Holds a real line break, which must come back as one when the record is read.
    run(QStringLiteral("UPDATE t SET b = 'line one\nline two' WHERE id = 1"));
    run(QStringLiteral("DELETE FROM t WHERE id = 2"));
    EXPECT_TRUE(RecoveryLeftover::findAll(folder).empty()) << "a record of a program that runs is no leftover";
    // Has to come before the rollback, which would otherwise remove the record as any end of a
    // transaction does.
    RecoveryRecord::of(db)->keep(QStringLiteral("the desktop session ended (SIGTERM)"));
    run(QStringLiteral("ROLLBACK"));

    const std::vector<RecoveryLeftover> left = RecoveryLeftover::findAll(folder);
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].file, file);
    EXPECT_TRUE(left[0].transaction);
    EXPECT_EQ(left[0].statements, QStringList({QStringLiteral("UPDATE t SET b = 'line one\nline two' WHERE id = 1"),
                                               QStringLiteral("DELETE FROM t WHERE id = 2")}));
    // Both statements had finished, so neither counts as interrupted.
    EXPECT_FALSE(left[0].lastRunning);
    EXPECT_LT(left[0].began.secsTo(QDateTime::currentDateTimeUtc()), 600);
    const QString message = left[0].message();
    // The start is kept in UTC but told in local time, so it is converted for the comparison. The
    // statements are listed with a closing semicolon that the record itself does not hold.
    for (const QString &part :
         {file, left[0].began.toLocalTime().toString(QStringLiteral("HH:mm")), QStringLiteral("was not committed"),
          QStringLiteral("SIGTERM"), QStringLiteral("DELETE FROM t WHERE id = 2;")})
        EXPECT_TRUE(message.contains(part)) << part.toStdString() << " in " << message.toStdString();
    // Forgetting deletes the file, so the same leftover is not told again at a later start.
    EXPECT_TRUE(left[0].forget());
    EXPECT_TRUE(records().isEmpty());
}

// The record's file is made ahead, off the thread that sends (a spare: owner-only, locked, its
// blocks on the disk), so that the sync before a statement writes those blocks alone. A spare
// holds nothing to tell; one left with a record in it (its rename lost with the machine) is told.
TEST_F(RecoveryRecordTest, TheRecordsFileIsMadeAheadAndASpareIsToldOnlyWhenItHoldsARecord)
{
    const QDir dir(folder);
    const auto spares = [&] { return dir.entryList({QStringLiteral("*.spare")}, QDir::Files); };
    // Polls, since the spare is made on another thread. The size is compared as well as the count,
    // because a file that is still being filled already has its name.
    const auto aSpareIsReady = [&] {
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < 20000) {
            const QStringList made = spares();
            if (made.size() == 1 && QFileInfo(dir.filePath(made.first())).size() == RecoverySpare::kBytes)
                return true;
            QThread::msleep(5);
        }
        return false;
    };
    // Connecting is enough to have a spare made; no statement has been sent yet.
    ASSERT_TRUE(aSpareIsReady()) << "no file made ahead for the first transaction";
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(dir.filePath(spares().first())).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    run(QStringLiteral("BEGIN"));
    run(QStringLiteral("UPDATE t SET b = 'uno' WHERE id = 1"));
    EXPECT_TRUE(onlyRecord().contains("\tUPDATE t SET b = 'uno' WHERE id = 1\n"));
    // The first spare has become the record, so a second must appear while the transaction is
    // still open.
    EXPECT_TRUE(aSpareIsReady()) << "none made ahead for the next one";
    EXPECT_TRUE(RecoveryLeftover::findAll(folder).empty()) << "a spare of a program that runs is no leftover";
    EXPECT_EQ(spares().size(), 1);
    run(QStringLiteral("ROLLBACK"));
    EXPECT_TRUE(records().isEmpty());

    // What a run left: a spare that holds nothing goes, one that holds a record is told.
    QByteArray written = QByteArray(RecoveryLeftover::kFirstLine) +
                         "\nfile\t/data/ledger.db\nbegan\t"
                         "2026-12-30T13:05:00.000Z\nkind\ttransaction\nsent\tDELETE FROM t\ndone\n";
    // Filled up with zero bytes to the full size of a spare: reading it must stop at the end of
    // the text and not take the padding for content.
    written.append(RecoverySpare::kBytes - written.size(), '\0');
    // The second file is empty of any record and shorter than a full spare, as if its making had
    // been cut short.
    for (const auto &[name, bytes] : {std::pair{"1-1.spare", written}, std::pair{"1-2.spare", QByteArray(100, '\0')}}) {
        QFile left(dir.filePath(QLatin1String(name)));
        ASSERT_TRUE(left.open(QIODevice::WriteOnly) && left.write(bytes) == bytes.size());
    }
    const std::vector<RecoveryLeftover> left = RecoveryLeftover::findAll(folder);
    // The running program's own spare lies in the same folder, so a count of one also shows that
    // it was passed over.
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].file, QStringLiteral("/data/ledger.db"));
    EXPECT_EQ(left[0].statements, QStringList{QStringLiteral("DELETE FROM t")});
    EXPECT_FALSE(left[0].lastRunning);
    EXPECT_FALSE(dir.exists(QStringLiteral("1-2.spare"))) << "an empty spare is removed";
}

TEST_F(RecoveryRecordTest, AStatementLeftRunningIsToldAsRolledBack)
{
    // Read from memory, without a file. The sent line is followed by no done line, and that alone
    // marks the statement as still running; compare the record in the test above, which ends with
    // done. The doubled backslash puts a backslash and n into the text, which the message must
    // show as a line break.
    const QByteArray record = QByteArray(RecoveryLeftover::kFirstLine) +
                              "\nfile\t/data/big.db\nbegan\t2026-12-30T13:05:00.000Z\nkind\tstatement\n"
                              "sent\tDELETE FROM log\\nWHERE old\n";
    const std::optional<RecoveryLeftover> left = RecoveryLeftover::parse(record);
    ASSERT_TRUE(left);
    EXPECT_FALSE(left->transaction);
    EXPECT_TRUE(left->lastRunning);
    // No reason for the end was kept, so the message has to offer the possible ones instead.
    EXPECT_TRUE(left->endedBy.isEmpty());
    const QString message = left->message();
    for (const char *part : {"DELETE FROM log\nWHERE old;", "was running on /data/big.db", "30 Dec 2026",
                             "SQLite rolled it back; nothing was changed", "killed, or its display went away"})
        EXPECT_TRUE(message.contains(QString::fromUtf8(part))) << part << " in " << message.toStdString();
    // Text without the right first line is refused, even though its other lines have the form of a
    // record.
    EXPECT_FALSE(RecoveryLeftover::parse("not a record\nfile\tx\nsent\ty\n"));
    EXPECT_FALSE(RecoveryLeftover::parse(QByteArray(RecoveryLeftover::kFirstLine) + "\nfile\tx\n"))
        << "nothing was sent: nothing to tell";
}

} // namespace
