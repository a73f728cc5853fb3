// The probe before a field's drop runs on the interface thread of a local file: on a file with
// hundreds of triggers and views, a few of them on the field, it names every one that uses the
// field and nothing else, in a time that grows with their number, not with its square, and
// leaves the file as it was.
#include "structure/FieldDropProbe.h"

#include "core/SuperDatabaseClass.h"
#include "support/WindowOnFile.h"

#include <QtCore/QElapsedTimer>

namespace {

constexpr int kObjects = 400; // triggers and views each
constexpr int kUsingEvery = 50;

// Every 50th trigger and view reads the field `gone`, the others only `kept`.
QString manyObjectsScript()
{
    QString script = QStringLiteral("CREATE TABLE t(id INTEGER PRIMARY KEY, kept, gone);"
                                    "CREATE TABLE log(x);");
    for (int i = 0; i < kObjects; ++i) {
        const QString field = i % kUsingEvery == 0 ? QStringLiteral("gone") : QStringLiteral("kept");
        script += QStringLiteral("CREATE TRIGGER tr%1 AFTER INSERT ON t BEGIN INSERT INTO log VALUES (new.%2); END;"
                                 "CREATE VIEW v%1 AS SELECT %2 FROM t;")
                      .arg(i)
                      .arg(field);
    }
    return script;
}

class FieldDropProbeTest : public WindowOnFile {};

} // namespace

TEST_F(FieldDropProbeTest, ManyTriggersAndViewsAreJudgedInLinearTime)
{
    ASSERT_TRUE(openOn(manyObjectsScript()));
    const QStringList schemaBefore =
        SqlFixture::column(path, QStringLiteral("SELECT type || name || sql FROM sqlite_master ORDER BY rowid"));
    QElapsedTimer probing;
    probing.start();
    const std::vector<FieldDropProbe::Blocker> blockers =
        FieldDropProbe::blockers(*window->mySuperDb, QStringLiteral("t"), QStringLiteral("gone"), {});
    const qint64 tookMs = probing.elapsed();
    QStringList named;
    for (const FieldDropProbe::Blocker &blocker : blockers)
        named << blocker.kind + u' ' + blocker.name;
    named.sort();
    QStringList expected;
    for (int i = 0; i < kObjects; i += kUsingEvery)
        expected << QStringLiteral("trigger tr%1").arg(i) << QStringLiteral("view v%1").arg(i);
    expected.sort();
    EXPECT_EQ(named, expected);
    // Each trigger judged with every other one dropped in turn took some 30 s here (15 s for 300);
    // judged in one pass, well under a second.
    EXPECT_LT(tookMs, 8000) << "the probe took " << tookMs << " ms";
    std::printf("the probe of %d triggers and %d views took %lld ms\n", kObjects, kObjects, qint64(tookMs));
    EXPECT_EQ(SqlFixture::column(path, QStringLiteral("SELECT type || name || sql FROM sqlite_master ORDER BY rowid")),
              schemaBefore);
}
