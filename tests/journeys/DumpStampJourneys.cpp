// A file's own stamps through File > Dump Database to sql file...: the user_version and
// application_id that an application sets to know its files (negative ones as well) come back
// in a file the sqlite3 program rebuilds from the dump.
#include "journeys/Journey.h"

#include "mainwindow/TABLEBROWSER.h"
#include "support/SqlFixture.h"

#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtWidgets/QDialog>

namespace {

// Runs the sqlite3 program on `database` with `input` as its script and returns its standard
// output followed by its standard error. An empty result therefore means that it neither printed
// nor reported anything; the exit code is not looked at.
QString sqlite3Output(const QString &database, const QByteArray &input)
{
    QProcess sqlite3;
    sqlite3.start(QStringLiteral("sqlite3"), {QStringLiteral("-bail"), database});
    sqlite3.write(input);
    // The end of input is what makes sqlite3 quit; with the channel left open it would wait for
    // more until the timeout.
    sqlite3.closeWriteChannel();
    // Also false when the program could not be started, so that case gives the same text.
    if (!sqlite3.waitForFinished(20000))
        return QStringLiteral("<the sqlite3 program did not finish>");
    return QString::fromUtf8(sqlite3.readAllStandardOutput() + sqlite3.readAllStandardError());
}

class DumpStampJourney : public Journey {};

TEST_F(DumpStampJourney, ARebuiltFileAnswersTheOriginalsUserVersionAndApplicationId)
{
    struct Case {
        const char *what;
        int userVersion;
        int applicationId;
    };
    const Case cases[] = {{"both set", 7, 0x51554F52}, {"negative", -3, -2}, {"only the version", 12, 0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // "only the version" gives only_the_version.sqlite, .sql and -rebuilt.sqlite, which keeps
        // the cases' files apart.
        const QString name = QString::fromLatin1(c.what).replace(QLatin1Char(' '), QLatin1Char('_'));
        const QString file = path(name + QStringLiteral(".sqlite"));
        SqlFixture::run(file, QStringLiteral("CREATE TABLE t(x); INSERT INTO t VALUES (1); PRAGMA user_version=%1; "
                                             "PRAGMA application_id=%2;")
                                  .arg(c.userVersion)
                                  .arg(c.applicationId));
        if (app)
            secondStart({file});
        else
            launch({file});
        const QString dump = path(name + QStringLiteral(".sql"));
        // The wait below ends at the first message, so one left from an earlier case would end it
        // too soon.
        ui().messages.clear();
        ui().saveFiles.push_back(dump);
        ui().dialogActions.push_back([](QDialog *) {}); // the progress sheet, left to run
        menu(front(), {QStringLiteral("File"), QStringLiteral("Dump Database to sql file...")});
        // Waits for whatever message comes, so a failure shows in the next comparison instead of
        // using up the timeout.
        ASSERT_TRUE(waitFor([&] { return !ui().messages.isEmpty(); }, 20000));
        EXPECT_EQ(ui().messages.first(), QStringLiteral("Done.  The dump was written to ") + dump);
        QFile written(dump);
        ASSERT_TRUE(written.open(QIODevice::ReadOnly));
        const QString rebuilt = path(name + QStringLiteral("-rebuilt.sqlite"));
        EXPECT_EQ(sqlite3Output(rebuilt, written.readAll()), QString());
        EXPECT_EQ(sqlite3Output(rebuilt, "PRAGMA user_version; PRAGMA application_id; SELECT x FROM t;"),
                  QStringLiteral("%1\n%2\n1\n").arg(c.userVersion).arg(c.applicationId));
    }
}

} // namespace
