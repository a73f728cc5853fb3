#pragma once
// The cubeSQL client's tests against our loopback test server, backed by real SQLite files: the
// fixture (a server with three databases) and the reply makers and checks several test files use.
#include "platform/sqlite/DatabaseRecord.h"
#include "platform/memory/MemoryBudget.h"
#include "platform/sqlite/RowSink.h"
#include "platform/memory/SecretMemory.h"
#include "platform/ui/NestedWaits.h"
#include "platform/ui/WaitDialog.h"
#include "platform/cubesql/CubeSQLProtocol.h"
#include "platform/cubesql/CubeSQLExpectedColumns.h"
#include "platform/cubesql/CubeSQLIdleWatch.h"
#include "platform/cubesql/CubeSQLServer.h"
#include "support/CubeSQLTestServer.h"
#include "support/ProcessMemory.h"
#include "support/TempDir.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zlib.h>

#include <atomic>
#include <mutex>
#include <random>
#include <thread>
#include <utility>
#include <vector>

using platform::CubeSQLServer;
using platform::RecordSetRef;
using platform::ValueType;
namespace clienterror = platform::cubesql::clienterror;

namespace cubesqltest {

// Runs `sql` on the file in one transaction (one sync to disk, which keeps the fixture fast).
inline void runSql(const QString &file, const char *sql)
{
    sqlite3 *db = nullptr;
    ASSERT_EQ(sqlite3_open(file.toUtf8().constData(), &db), SQLITE_OK);
    char *message = nullptr;
    const QByteArray script = QByteArray("BEGIN;") + sql + ";COMMIT;";
    EXPECT_EQ(sqlite3_exec(db, script.constData(), nullptr, nullptr, &message), SQLITE_OK) << message;
    sqlite3_free(message);
    sqlite3_close(db);
}

class CubeSQLServerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server.start());
        runSql(server.addDatabase(QStringLiteral("main")),
               "CREATE TABLE items(id INTEGER PRIMARY KEY, price REAL, name TEXT, data BLOB);"
               "INSERT INTO items VALUES (1, 2.5, 'caf\xC3\xA9', x'610062');"
               "INSERT INTO items VALUES (2, NULL, NULL, NULL);"
               "INSERT INTO items VALUES (3, -1e300, 'nul', x'');"
               "CREATE TABLE \"odd \"\"name\"(a);");
        runSql(server.addDatabase(QStringLiteral("o'brien db")), "CREATE TABLE other(x); INSERT INTO other VALUES(7);");
        server.addDatabase(QStringLiteral("empty"));
    }

    std::unique_ptr<CubeSQLServer> client(const QString &user = QStringLiteral("admin"),
                                          const QString &password = QStringLiteral("s3cret"))
    {
        auto c = std::make_unique<CubeSQLServer>();
        c->Host = QStringLiteral("127.0.0.1");
        c->Port = server.port();
        c->UserName = user;
        c->Password = password;
        c->Intervals.timeoutSeconds = 2;
        return c;
    }

    std::unique_ptr<CubeSQLServer> connected(const QString &database = QStringLiteral("main"))
    {
        auto c = client();
        EXPECT_TRUE(c->Connect()) << c->ErrorMessage().toStdString();
        c->SQLExecute(QStringLiteral("USE DATABASE ") + database);
        EXPECT_FALSE(c->Error()) << c->ErrorMessage().toStdString();
        return c;
    }

    static QStringList column(const RecordSetRef &rs, int field)
    {
        QStringList values;
        for (const auto &row : rs->rows())
            values.append(row[size_t(field - 1)].StringValue());
        return values;
    }

    TempDir dir;
    CubeSQLTestServer server{dir.root(), QStringLiteral("admin"), QStringLiteral("s3cret")};
};

inline QByteArray hex(const char *text) { return QByteArray::fromHex(QByteArray(text).replace(' ', "")); }

inline QWidget *shownWait()
{
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (widget->objectName() == QLatin1String("WaitDialog") && widget->isVisible())
            return widget;
    return nullptr;
}

// The wait window's time waited reads `seconds`, or the second after on a loaded machine.
inline bool waitedAbout(const QString &waited, int seconds)
{
    return waited == QStringLiteral("Time waited: 0:%1").arg(seconds, 2, 10, QLatin1Char('0')) ||
           waited == QStringLiteral("Time waited: 0:%1").arg(seconds + 1, 2, 10, QLatin1Char('0'));
}

// In `ms`, the user reads the wait window's time waited (into `waited`, when given) and
// presses its Cancel.
inline void cancelWaitAfter(int ms, QString *waited = nullptr)
{
    QTimer::singleShot(ms, [waited] {
        QWidget *wait = shownWait();
        ASSERT_TRUE(wait) << "the wait does not show itself";
        if (waited)
            *waited = wait->findChild<QLabel *>(QStringLiteral("WaitedTime"))->text();
        QTest::mouseClick(wait->findChild<QPushButton *>(), Qt::LeftButton);
    });
}

// A zlib stream written piece by piece: bytes, and runs of one byte made without holding them
// (the whole would not fit in the memory the tests allow).
class Deflater {
public:
    explicit Deflater(int level = 9) { deflateInit(&z_, level); }
    ~Deflater() { deflateEnd(&z_); }
    Deflater(const Deflater &) = delete;
    Deflater &operator=(const Deflater &) = delete;

    void feed(const QByteArray &bytes, int flush = Z_NO_FLUSH)
    {
        z_.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(bytes.constData()));
        z_.avail_in = uInt(bytes.size());
        char buffer[1 << 16];
        do {
            z_.next_out = reinterpret_cast<Bytef *>(buffer);
            z_.avail_out = sizeof buffer;
            deflate(&z_, flush);
            out_.append(buffer, qsizetype(sizeof buffer - z_.avail_out));
        } while (z_.avail_out == 0);
    }
    void feedRun(char byte, qint64 count)
    {
        const QByteArray filler(1 << 20, byte);
        for (qint64 left = count; left > 0; left -= filler.size())
            feed(filler.left(qsizetype(std::min<qint64>(left, filler.size()))));
    }
    QByteArray finish()
    {
        feed({}, Z_FINISH);
        return out_;
    }

private:
    z_stream z_{};
    QByteArray out_;
};

// A zlib stream of `prefix`, then `count` bytes of `fill`, then `suffix`.
inline QByteArray deflated(const QByteArray &prefix, char fill, qint64 count, const QByteArray &suffix, int level = 9)
{
    Deflater stream(level);
    stream.feed(prefix);
    stream.feedRun(fill, count);
    stream.feed(suffix);
    return stream.finish();
}

// A zlib stream of runs of one byte each (`count` times `byte`).
inline QByteArray deflatedRuns(const std::vector<std::pair<char, qint64>> &runs)
{
    Deflater stream;
    for (const auto &[byte, count] : runs)
        stream.feedRun(byte, count);
    return stream.finish();
}

// A compressed first cursor packet of `rows` rows of `cols` NULL columns with empty names.
inline QByteArray compressedNullColumns(uint32_t rows, uint32_t cols)
{
    const qint64 sizes = qint64(rows) * cols * 4;
    const QByteArray stream = deflatedRuns({{'\0', qint64(cols) * 4}, {'\xFF', sizes}, {'\0', cols}});
    const auto expanded = uint32_t(qint64(cols) * 5 + sizes);
    return CubeSQLTestServer::replyHeader(uint32_t(stream.size()), 0, 0x08, expanded, rows, cols, 0) + stream;
}

// A plain first cursor packet of no rows and `cols` Text columns named "a".
inline QByteArray wideEmptyReply(uint32_t cols, uint8_t flags = 0)
{
    QByteArray payload;
    for (uint32_t c = 0; c < cols; ++c)
        payload += hex("00000003");
    for (uint32_t c = 0; c < cols; ++c)
        payload += QByteArray("a", 2);
    return CubeSQLTestServer::replyHeader(uint32_t(payload.size()), 0, flags, 0, 0, cols, 0) + payload;
}

// A cursor packet of `rows` NULLs in one column, compressed: the first packet of a cursor
// (types, sizes, names) or a later one (sizes only).
inline QByteArray compressedNullRows(uint32_t rows, bool first, uint8_t moreFlags = 0)
{
    const QByteArray prefix = first ? hex("00000003") : QByteArray();
    const QByteArray suffix = first ? QByteArray("a", 2) : QByteArray();
    const QByteArray stream = deflated(prefix, '\xFF', qint64(rows) * 4, suffix);
    const uint32_t expanded = uint32_t(prefix.size() + qint64(rows) * 4 + suffix.size());
    return CubeSQLTestServer::replyHeader(uint32_t(stream.size()), 0, 0x08 | moreFlags, expanded, rows, 1, 0) + stream;
}

// While it lives, the process may grow by `headroom` bytes of address space at most: an
// allocation sized by a hostile reply fails (and ends the test) instead of going unnoticed.
class AddressSpaceLimit {
public:
    explicit AddressSpaceLimit(rlim_t headroom)
    {
        getrlimit(RLIMIT_AS, &saved_);
        QFile statm(QStringLiteral("/proc/self/statm"));
        statm.open(QIODevice::ReadOnly);
        const rlim_t used = rlim_t(statm.readAll().split(' ').front().toULongLong()) * rlim_t(sysconf(_SC_PAGESIZE));
        rlimit limit = saved_;
        limit.rlim_cur = std::min(saved_.rlim_max, used + headroom);
        setrlimit(RLIMIT_AS, &limit);
    }
    ~AddressSpaceLimit() { setrlimit(RLIMIT_AS, &saved_); }

private:
    rlimit saved_{};
};

// The rows of `SELECT * FROM items ORDER BY id` as the client must see them.
inline void expectItems(const RecordSetRef &rs)
{
    ASSERT_TRUE(rs);
    ASSERT_EQ(rs->RecordCount(), 3);
    ASSERT_EQ(rs->FieldCount(), 4);
    EXPECT_EQ(rs->ColumnName(1), QStringLiteral("id"));
    EXPECT_EQ(rs->ColumnName(4), QStringLiteral("data"));
    const auto &rows = rs->rows();
    EXPECT_EQ(rows[0][0].type, ValueType::Integer);
    EXPECT_EQ(rows[0][0].integer, 1);
    EXPECT_EQ(rows[0][1].type, ValueType::Real);
    EXPECT_DOUBLE_EQ(rows[0][1].real, 2.5);
    EXPECT_EQ(rows[0][2].type, ValueType::Text);
    EXPECT_EQ(rows[0][2].bytes, QByteArray("caf\xC3\xA9"));
    EXPECT_EQ(rows[0][3].type, ValueType::Blob);
    EXPECT_EQ(rows[0][3].bytes, QByteArray("a\0b", 3));
    for (size_t f = 1; f < rows[1].size(); ++f)
        EXPECT_TRUE(rows[1][f].IsNull()) << f;
    // The text "nul" is a value, not NULL.
    EXPECT_FALSE(rows[2][2].IsNull());
    EXPECT_EQ(rows[2][2].bytes, QByteArray("nul"));
    EXPECT_DOUBLE_EQ(rows[2][1].real, -1e300);
}

// Keeps the rows a query hands over one at a time, as the SQL page's list takes them.
class RowsKept : public platform::RowSink {
public:
    void Columns(const QStringList &columns) override { names = columns; }
    void Row(std::vector<platform::DatabaseValue> &values) override { rows.push_back(values); }
    RecordSetRef recordSet() const { return std::make_shared<platform::RecordSet>(names, QStringList(), rows); }

    QStringList names;
    std::vector<std::vector<platform::DatabaseValue>> rows;
};

// The values of `sql` on the file at `path`, as SQLite itself gives them.
inline std::vector<std::vector<platform::DatabaseValue>> storedRows(const QString &path, const char *sql)
{
    std::vector<std::vector<platform::DatabaseValue>> rows;
    sqlite3 *db = nullptr;
    sqlite3_open(path.toUtf8().constData(), &db);
    sqlite3_stmt *stmt = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        std::vector<platform::DatabaseValue> row;
        for (int c = 0; c < sqlite3_column_count(stmt); ++c) {
            platform::DatabaseValue value;
            switch (sqlite3_column_type(stmt, c)) {
            case SQLITE_INTEGER: value = platform::DatabaseValue::fromInteger(sqlite3_column_int64(stmt, c)); break;
            case SQLITE_FLOAT: value = platform::DatabaseValue::fromReal(sqlite3_column_double(stmt, c)); break;
            case SQLITE_NULL: break;
            default:
                value.type = sqlite3_column_type(stmt, c) == SQLITE_BLOB ? ValueType::Blob : ValueType::Text;
                value.bytes =
                    QByteArray(static_cast<const char *>(sqlite3_column_blob(stmt, c)), sqlite3_column_bytes(stmt, c));
            }
            row.push_back(value);
        }
        rows.push_back(row);
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return rows;
}

inline void expectSameValues(const std::vector<std::vector<platform::DatabaseValue>> &got,
                             const std::vector<std::vector<platform::DatabaseValue>> &stored, size_t count)
{
    for (size_t r = 0; r < count; ++r) {
        ASSERT_EQ(got[r].size(), stored[r].size()) << "row " << r;
        for (size_t f = 0; f < got[r].size(); ++f) {
            SCOPED_TRACE(testing::Message() << "row " << r << " field " << f);
            EXPECT_EQ(got[r][f].type, stored[r][f].type);
            EXPECT_EQ(got[r][f].bytes, stored[r][f].bytes);
            EXPECT_EQ(got[r][f].integer, stored[r][f].integer);
            EXPECT_EQ(got[r][f].real, stored[r][f].real);
        }
    }
}

} // namespace cubesqltest

using namespace cubesqltest;
