// The file's stamps (user_version, application_id) at the end of a dump: a dump of the whole
// file or of all of its tables carries them, a dump of only some tables does not (it must not
// stamp the file it is loaded into), and the stamps do not make a complete dump look cut off.
#include "core/SqlDumpRun.h"
#include "support/SqlFixture.h"
#include "support/TempDir.h"

#include <QtCore/QEventLoop>
#include <QtCore/QFile>
#include <QtCore/QTimer>
#include <gtest/gtest.h>

namespace {

TEST(DumpStamps, DumpsOfEveryTableEndWithTheFilesStamps)
{
    TempDir dir;
    const QString file = dir.path(QStringLiteral("stamped.sqlite"));
    SqlFixture::run(file, QStringLiteral("CREATE TABLE a(x); CREATE TABLE \"it's\"(y); INSERT INTO a VALUES (1);"
                                         "PRAGMA user_version=5; PRAGMA application_id=77;"));
    struct Case {
        const char *what;
        QStringList tables;
        bool stamped;
    };
    const Case cases[] = {
        {"whole file", {}, true},
        {"every table", {QStringLiteral("a"), QStringLiteral("it's")}, true},
        {"one table of two", {QStringLiteral("a")}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QString target = dir.path(QString::fromLatin1(c.what) + QStringLiteral(".sql"));
        SqlDumpRun run;
        bool succeeded = false;
        QEventLoop loop;
        run.Finished = [&](bool ok) {
            succeeded = ok;
            loop.quit();
        };
        ASSERT_TRUE(run.Start(file, target, c.tables)) << run.Error.toStdString();
        QTimer::singleShot(20000, &loop, &QEventLoop::quit);
        loop.exec();
        ASSERT_TRUE(succeeded) << run.Error.toStdString();
        QFile dump(target);
        ASSERT_TRUE(dump.open(QIODevice::ReadOnly));
        const QByteArray text = dump.readAll();
        const QByteArray stamps = "COMMIT;\nPRAGMA user_version=5;\nPRAGMA application_id=77;\n";
        EXPECT_EQ(text.endsWith(stamps), c.stamped) << text.right(120).constData();
        EXPECT_EQ(text.contains("PRAGMA user_version"), c.stamped);
    }
}

} // namespace
