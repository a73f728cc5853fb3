// The built program quit while a big table is shown: the grid frees that many rows on a thread of
// its own, which must end before the program's static parts do, or the quit crashes. The user's
// own way each time: the table chosen and shown, then Ctrl+Q or the window's close.
#include "support/DrivenProgram.h"
#include "support/SqlFixture.h"
#include "support/TempDir.h"

#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtTest/QTest>
#include <gtest/gtest.h>

namespace {

constexpr int kRows = 200000;
// What the rows shown take at the least (a grid of 20,000 rows or more frees them on a thread).
constexpr qint64 kLoadedKiB = 10 * 1024;

class BigTableQuit : public ::testing::Test {
protected:
    void SetUp() override
    {
        file = temp.path(QStringLiteral("big.sqlite"));
        SqlFixture::run(file, QStringLiteral("CREATE TABLE big(id INTEGER PRIMARY KEY, name TEXT, amount REAL);"
                                             "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                                             "WHERE i < %1) INSERT INTO big SELECT i, 'row ' || i, i * 0.5 FROM n;")
                                  .arg(kRows));
    }

    bool act(const QString &command)
    {
        const bool done = program.act(command);
        EXPECT_TRUE(done) << command.toStdString() << ": " << program.lastAnswer.toStdString();
        return done;
    }

    // The file's window, active; its id.
    QString activeFileWindow()
    {
        QString id;
        program.waitForOrTell(
            [&](const DrivenProgram::Windows &shown) {
                const DrivenProgram::Shown *window = DrivenProgram::titled(shown, file);
                id = window ? window->id : QString();
                return window != nullptr;
            },
            "the file's window");
        if (id.isEmpty() || !act(QStringLiteral("activate ") + id))
            return {};
        const bool active = program.waitForOrTell(
            [&](const DrivenProgram::Windows &shown) {
                const DrivenProgram::Shown *front = DrivenProgram::active(shown);
                return front && front->id == id;
            },
            "the file's window made active");
        return active ? id : QString();
    }

    // The program's resident memory in KiB, as the system reports it.
    qint64 residentKiB()
    {
        QFile status(QStringLiteral("/proc/%1/status").arg(program.process().processId()));
        if (!status.open(QIODevice::ReadOnly))
            return 0;
        for (const QByteArray &line : status.readAll().split('\n'))
            if (line.startsWith("VmRSS:"))
                return line.mid(6).trimmed().split(' ').value(0).toLongLong();
        return 0;
    }

    // Chooses the table in the table popup and shows all its rows, as the user does. The grid
    // paints its rows and the status line itself: the load is seen from outside, by the memory
    // the rows take (some 40 MB) growing and then holding still.
    bool showsTheTable()
    {
        const qint64 before = residentKiB();
        if (!act(QStringLiteral("click PopupMenu1")) || !act(QStringLiteral("key Down")) ||
            !act(QStringLiteral("key Return")) || !act(QStringLiteral("click Show All")))
            return false;
        qint64 last = 0;
        int still = 0;
        const bool loaded = QTest::qWaitFor(
            [&] {
                const qint64 now = residentKiB();
                still = now > before + kLoadedKiB && now == last ? still + 1 : 0;
                last = now;
                QTest::qWait(200);
                return still >= 5;
            },
            120000);
        EXPECT_TRUE(loaded) << "the rows did not arrive: " << before << " KiB before, " << last << " KiB now";
        return loaded;
    }

    TempDir temp;
    QString file;
    DrivenProgram program{QStringLiteral(QS_PROGRAM_PATH), QStringLiteral(QS_TEST_PLUGINS), temp.root()};
};

} // namespace

TEST_F(BigTableQuit, QuittingWithABigTableShownEndsCleanly)
{
    for (const char *quit : {"key Ctrl+Q", "close", "key Ctrl+Q", "close"}) {
        SCOPED_TRACE(quit);
        ASSERT_TRUE(program.start(temp.path(QStringLiteral("work")), {file}));
        const QString id = activeFileWindow();
        ASSERT_FALSE(id.isEmpty());
        ASSERT_TRUE(showsTheTable());
        const QString command = QString::fromLatin1(quit);
        ASSERT_TRUE(act(command == QLatin1String("close") ? QStringLiteral("key Ctrl+W") : command));
        QProcess &process = program.process();
        ASSERT_TRUE(process.waitForFinished(60000)) << "the program runs on";
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit) << "the program crashed at its end";
        EXPECT_EQ(process.exitCode(), 0);
    }
}
