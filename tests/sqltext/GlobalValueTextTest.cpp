// The text Set Global Value joins to an old one, as the grid shows it and as the statement writes
// it (run in SQLite): one blank between, none added where the value brings its own.
#include "sqltext/RecordEditSql.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

// What SQLite writes over `old` with the statement's expression.
QString written(const QString &method, const QString &old, const QString &value, bool insertcr)
{
    sqlite3 *db = nullptr;
    sqlite3_open(":memory:", &db);
    sqlite3_exec(db, "CREATE TABLE t(c TEXT)", nullptr, nullptr, nullptr);
    const QByteArray oldBytes = old.toUtf8();
    sqlite3_stmt *insert = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO t VALUES (?)", -1, &insert, nullptr);
    sqlite3_bind_text(insert, 1, oldBytes.constData(), int(oldBytes.size()), SQLITE_TRANSIENT);
    sqlite3_step(insert);
    sqlite3_finalize(insert);
    const BoundStatement expression =
        RecordEditSql::globalValueExpression(method, QStringLiteral("c"), value, insertcr);
    const QByteArray sql = (QStringLiteral("UPDATE t SET c = ") + expression.sql).toUtf8();
    sqlite3_stmt *update = nullptr;
    sqlite3_prepare_v2(db, sql.constData(), -1, &update, nullptr);
    std::vector<QByteArray> kept;
    for (size_t i = 0; i < expression.values.size(); ++i) {
        kept.push_back(expression.values[i].bytes);
        sqlite3_bind_text(update, int(i + 1), kept.back().constData(), int(kept.back().size()), SQLITE_TRANSIENT);
    }
    sqlite3_step(update);
    sqlite3_finalize(update);
    sqlite3_stmt *read = nullptr;
    sqlite3_prepare_v2(db, "SELECT c FROM t", -1, &read, nullptr);
    sqlite3_step(read);
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(read, 0)));
    sqlite3_finalize(read);
    sqlite3_close(db);
    return text;
}

TEST(GlobalValueTextTest, JoinsWithOneBlankAndWritesWhatTheGridShows)
{
    struct Case {
        const char *method, *old, *value;
        bool insertcr;
        const char *joined;
    };
    const Case cases[] = {
        {"appendend", "a", "b", false, "a b"},
        {"appendend", "a", " b", false, "a b"}, // the value's own blank is the one between
        {"appendstart", "a", "b ", false, "b a"},
        {"appendstart", "a", "b", false, "b a"},
        {"appendend", "a", " b", true, "a\r\n b"},
        {"replace", "a", " b", false, " b"},
    };
    for (const Case &c : cases) {
        const QString method = QString::fromLatin1(c.method);
        const QString old = QString::fromLatin1(c.old);
        const QString value = QString::fromLatin1(c.value);
        EXPECT_EQ(RecordEditSql::globalValueCellText(method, old, value, c.insertcr), QString::fromLatin1(c.joined))
            << c.method << " '" << c.value << "'";
        EXPECT_EQ(written(method, old, value, c.insertcr), QString::fromLatin1(c.joined))
            << c.method << " '" << c.value << "'";
    }
}

} // namespace
