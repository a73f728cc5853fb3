// The cubeSQL client against our loopback test server, backed by real SQLite files.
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

namespace {

// Runs `sql` on the file in one transaction (one sync to disk, which keeps the fixture fast).
void runSql(const QString &file, const char *sql)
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

QByteArray hex(const char *text) { return QByteArray::fromHex(QByteArray(text).replace(' ', "")); }

QWidget *shownWait()
{
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (widget->objectName() == QLatin1String("WaitDialog") && widget->isVisible())
            return widget;
    return nullptr;
}

// The wait window's time waited reads `seconds`, or the second after on a loaded machine.
bool waitedAbout(const QString &waited, int seconds)
{
    return waited == QStringLiteral("Time waited: 0:%1").arg(seconds, 2, 10, QLatin1Char('0')) ||
           waited == QStringLiteral("Time waited: 0:%1").arg(seconds + 1, 2, 10, QLatin1Char('0'));
}

// In `ms`, the user reads the wait window's time waited (into `waited`, when given) and
// presses its Cancel.
void cancelWaitAfter(int ms, QString *waited = nullptr)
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
QByteArray deflated(const QByteArray &prefix, char fill, qint64 count, const QByteArray &suffix, int level = 9)
{
    Deflater stream(level);
    stream.feed(prefix);
    stream.feedRun(fill, count);
    stream.feed(suffix);
    return stream.finish();
}

// A zlib stream of runs of one byte each (`count` times `byte`).
QByteArray deflatedRuns(const std::vector<std::pair<char, qint64>> &runs)
{
    Deflater stream;
    for (const auto &[byte, count] : runs)
        stream.feedRun(byte, count);
    return stream.finish();
}

// A compressed first cursor packet of `rows` rows of `cols` NULL columns with empty names.
QByteArray compressedNullColumns(uint32_t rows, uint32_t cols)
{
    const qint64 sizes = qint64(rows) * cols * 4;
    const QByteArray stream = deflatedRuns({{'\0', qint64(cols) * 4}, {'\xFF', sizes}, {'\0', cols}});
    const auto expanded = uint32_t(qint64(cols) * 5 + sizes);
    return CubeSQLTestServer::replyHeader(uint32_t(stream.size()), 0, 0x08, expanded, rows, cols, 0) + stream;
}

// A plain first cursor packet of no rows and `cols` Text columns named "a".
QByteArray wideEmptyReply(uint32_t cols, uint8_t flags = 0)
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
QByteArray compressedNullRows(uint32_t rows, bool first, uint8_t moreFlags = 0)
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
void expectItems(const RecordSetRef &rs)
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
std::vector<std::vector<platform::DatabaseValue>> storedRows(const QString &path, const char *sql)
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

void expectSameValues(const std::vector<std::vector<platform::DatabaseValue>> &got,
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

} // namespace

TEST_F(CubeSQLServerTest, ConnectListSwitchAndSelectRows)
{
    auto c = client();
    ASSERT_TRUE(c->Connect()) << c->ErrorMessage().toStdString();
    c->SQLExecute(QStringLiteral("SET AUTOCOMMIT TO ON"));
    EXPECT_EQ(c->ErrorCode(), 0);

    RecordSetRef databases = c->SQLSelect(QStringLiteral("SHOW DATABASES WITH DETAILS"));
    ASSERT_TRUE(databases);
    EXPECT_EQ(column(databases, 1), QStringList({"main", "o'brien db", "empty"}));

    c->SQLExecute(QStringLiteral("USE DATABASE main"));
    ASSERT_EQ(c->ErrorCode(), 0) << c->ErrorMessage().toStdString();
    RecordSetRef tables = c->SQLSelect(QStringLiteral("SHOW TABLES"));
    ASSERT_TRUE(tables);
    EXPECT_EQ(column(tables, 1), QStringList({"items", "odd \"name"}));
    expectItems(c->SQLSelect(QStringLiteral("SELECT * FROM items ORDER BY id")));

    // The server saw the hashed user name of the login, and every statement NUL-terminated.
    const auto requests = server.requests();
    ASSERT_GE(requests.size(), 2u);
    EXPECT_EQ(requests[0].fields.front(), QByteArray("d033e22ae348aeb5660fc2140aec35850c4da997") + '\0');
    EXPECT_EQ(requests[1].fields.front().size(), 20);
    EXPECT_EQ(server.sqlTexts(), QStringList({"SET AUTOCOMMIT TO ON", "SHOW DATABASES WITH DETAILS",
                                              "USE DATABASE main", "SHOW TABLES", "SELECT * FROM items ORDER BY id"}));
    for (const auto &r : requests) {
        if (r.command == 2 || r.command == 3) {
            EXPECT_TRUE(r.fields.front().endsWith('\0'));
        }
    }
}

TEST_F(CubeSQLServerTest, RefusedLoginReportsTheServersCodeAndText)
{
    const struct {
        const char *name;
        QString user, password;
    } cases[] = {
        {"wrong password", "admin", "S3cret"},
        {"wrong user", "root", "s3cret"},
        {"empty password", "admin", ""},
    };
    for (const auto &c : cases) {
        auto db = client(c.user, c.password);
        EXPECT_FALSE(db->Connect()) << c.name;
        EXPECT_EQ(db->ErrorCode(), 7056) << c.name;
        EXPECT_EQ(db->ErrorMessage(), QStringLiteral("Wrong user name or password.")) << c.name;
        EXPECT_FALSE(db->IsConnected()) << c.name;
        db->SQLExecute(QStringLiteral("PING"));
        EXPECT_EQ(db->ErrorCode(), clienterror::NotConnected) << c.name;
    }
    // The password itself never went over the wire.
    for (const auto &r : server.requests())
        EXPECT_FALSE(r.payload.contains("s3cret"));
    auto good = client();
    EXPECT_TRUE(good->Connect());
}

TEST_F(CubeSQLServerTest, DatabaseNamesWithQuotesSwitchWhenQuotedAndDoubled)
{
    auto c = client();
    ASSERT_TRUE(c->Connect());
    c->SQLExecute(QStringLiteral("USE DATABASE 'o''brien db'"));
    ASSERT_EQ(c->ErrorCode(), 0) << c->ErrorMessage().toStdString();
    RecordSetRef rs = c->SQLSelect(QStringLiteral("SELECT x FROM other"));
    ASSERT_TRUE(rs);
    EXPECT_EQ(column(rs, 1), QStringList({"7"}));

    // An unknown database is the server's error; the connection stays usable and on its database.
    c->SQLExecute(QStringLiteral("USE DATABASE nowhere"));
    EXPECT_EQ(c->ErrorCode(), 1);
    EXPECT_EQ(c->ErrorMessage(), QStringLiteral("Database nowhere does not exist."));
    EXPECT_TRUE(c->SQLSelect(QStringLiteral("SELECT x FROM other")));
    EXPECT_EQ(c->ErrorCode(), 0);
}

TEST_F(CubeSQLServerTest, EveryReplyShapeDecodesToTheSameRows)
{
    const struct {
        const char *name;
        bool compress, rowid, tables, fragmented, nulText;
        int rowsPerPacket;
    } cases[] = {
        {"plain", false, false, false, false, false, 0},
        {"compressed", true, false, false, false, false, 0},
        {"chunked one row per packet", false, false, false, false, false, 1},
        {"chunked, two rows then one", false, false, false, false, false, 2},
        {"rowid column and table names", false, true, true, false, false, 0},
        {"written one byte at a time", false, false, false, true, false, 0},
        {"text with a terminating NUL", false, false, false, false, true, 0},
        {"everything at once", true, true, true, true, true, 2},
    };
    auto c = connected();
    for (const auto &shape : cases) {
        SCOPED_TRACE(shape.name);
        server.setCompressReplies(shape.compress);
        server.setRowidColumn(shape.rowid);
        server.setTableNames(shape.tables);
        server.setFragmentedWrites(shape.fragmented);
        server.setNulTerminatedText(shape.nulText);
        server.setRowsPerPacket(shape.rowsPerPacket);
        server.clearRequests();
        RecordSetRef rs = c->SQLSelect(QStringLiteral("SELECT * FROM items ORDER BY id"));
        EXPECT_EQ(c->ErrorCode(), 0) << c->ErrorMessage().toStdString();
        expectItems(rs);
        // Each packet of a chunked cursor was acknowledged before the next one came.
        const int packets = shape.rowsPerPacket ? (3 + shape.rowsPerPacket - 1) / shape.rowsPerPacket : 1;
        const auto requests = server.requests();
        EXPECT_EQ(int(requests.size()), 1 + (packets > 1 ? packets : 0));
        // Handed over one at a time as they come, the rows are the same.
        RowsKept kept;
        EXPECT_TRUE(c->SQLSelectEach(QStringLiteral("SELECT * FROM items ORDER BY id"), kept))
            << c->ErrorMessage().toStdString();
        expectItems(kept.recordSet());
        // An empty result keeps its columns in every shape.
        RecordSetRef none = c->SQLSelect(QStringLiteral("SELECT id, name FROM items WHERE id > 99"));
        ASSERT_TRUE(none);
        EXPECT_EQ(none->RecordCount(), 0);
        EXPECT_EQ(none->FieldCount(), 2);
    }
}

// Values longer than the pieces a reply is read in, or spanning two of them, come through byte
// for byte in each shape of reply, kept as a record set or handed over row by row: a BLOB of
// 700 KB, a text of 300 KB that is not UTF-8, an empty text beside NULL and an empty BLOB, the
// integers at the ends of their range, and a REAL that no short text holds.
TEST_F(CubeSQLServerTest, ValuesLongerThanAPieceComeThroughByteForByte)
{
    const QString path = server.addDatabase(QStringLiteral("long"));
    runSql(path, "CREATE TABLE long(b BLOB, t TEXT, i INTEGER, r REAL);"
                 "INSERT INTO long VALUES (randomblob(700000), CAST(randomblob(300000) || x'41' AS TEXT),"
                 " 9223372036854775807, 0.1);"
                 "INSERT INTO long VALUES (x'', '', -9223372036854775808, NULL);"
                 "INSERT INTO long VALUES (NULL, CAST(x'00FF41' AS TEXT), 0, -1e300);");
    const char *sql = "SELECT * FROM long ORDER BY rowid";
    const auto stored = storedRows(path, sql);
    ASSERT_EQ(stored.size(), 3u);
    const struct {
        const char *name;
        bool compress;
        int rowsPerPacket;
    } shapes[] = {{"plain", false, 0}, {"compressed", true, 0}, {"one row per packet, compressed", true, 1}};
    auto c = connected(QStringLiteral("long"));
    for (const auto &shape : shapes) {
        SCOPED_TRACE(shape.name);
        server.setCompressReplies(shape.compress);
        server.setRowsPerPacket(shape.rowsPerPacket);
        const RecordSetRef rs = c->SQLSelect(QString::fromLatin1(sql));
        ASSERT_TRUE(rs) << c->ErrorMessage().toStdString();
        ASSERT_EQ(rs->RecordCount(), 3);
        expectSameValues(rs->rows(), stored, stored.size());
        RowsKept kept;
        ASSERT_TRUE(c->SQLSelectEach(QString::fromLatin1(sql), kept)) << c->ErrorMessage().toStdString();
        ASSERT_EQ(kept.rows.size(), 3u);
        expectSameValues(kept.rows, stored, stored.size());
    }
}

// A reply cut in the middle of its values, once rows were handed over: the query fails, the
// connection closes, and every row handed over is whole and as stored.
TEST_F(CubeSQLServerTest, AReplyCutInItsValuesFailsAndHandsOverOnlyWholeRows)
{
    const QString path = server.addDatabase(QStringLiteral("many"));
    runSql(path, "CREATE TABLE many(n INTEGER, t TEXT);"
                 "WITH RECURSIVE k(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM k WHERE i < 20000)"
                 " INSERT INTO many SELECT i, printf('row %d %s', i, hex(randomblob(20))) FROM k;");
    const char *sql = "SELECT n, t FROM many ORDER BY n";
    const auto stored = storedRows(path, sql);
    for (const bool compress : {false, true}) {
        SCOPED_TRACE(compress ? "compressed" : "plain");
        auto c = connected(QStringLiteral("many"));
        server.setCompressReplies(compress);
        server.setFault(CubeSQLTestServer::Fault::CutReply);
        RowsKept kept;
        EXPECT_FALSE(c->SQLSelectEach(QString::fromLatin1(sql), kept));
        EXPECT_EQ(c->ErrorCode(), clienterror::ConnectionClosed) << c->ErrorMessage().toStdString();
        EXPECT_FALSE(c->IsConnected());
        EXPECT_LT(kept.rows.size(), stored.size());
        expectSameValues(kept.rows, stored, kept.rows.size());
        server.setFault(CubeSQLTestServer::Fault::None);
    }
}

// A large reply handed over row by row is never held whole: 1,000,000 rows in one packet of
// 40 MB, read into a receiver that keeps none of them, take a small part of the packet's size
// (the packet is written by the test server from bytes made beforehand, which are not counted).
TEST_F(CubeSQLServerTest, RowsHandedOverAsTheyComeAreNeverHeldBesideTheWholePacket)
{
    constexpr uint32_t rows = 1000000;
    QByteArray sizes, values;
    for (uint32_t r = 0; r < rows; ++r) {
        const QByteArray value = "value " + QByteArray::number(r).rightJustified(7, '0') + QByteArray(20, 'x');
        const char size[4] = {0, 0, 0, char(value.size())};
        sizes.append(size, 4);
        values += value;
    }
    const QByteArray payload = hex("00000003") + sizes + QByteArray("t", 2) + values;
    sizes.clear();
    values.clear();
    // Counts the rows it is handed and keeps the last value.
    class RowsCounted : public platform::RowSink {
    public:
        void Columns(const QStringList &) override {}
        void Row(std::vector<platform::DatabaseValue> &row) override
        {
            ++count;
            last = row.front().bytes;
        }
        int64_t count = 0;
        QByteArray last;
    } counted;
    auto c = connected();
    server.setRawReply(CubeSQLTestServer::replyHeader(uint32_t(payload.size()), 0, 0, 0, rows, 1, 0) + payload);
    const int64_t before = ProcessMemory::residentBytes();
    ProcessMemory::resetPeak();
    ASSERT_TRUE(c->SQLSelectEach(QStringLiteral("SELECT * FROM items"), counted)) << c->ErrorMessage().toStdString();
    EXPECT_LT(ProcessMemory::peakBytes() - before, payload.size() / 4);
    EXPECT_EQ(counted.count, rows);
    EXPECT_EQ(counted.last, "value 0999999" + QByteArray(20, 'x'));
}

// A packet's value sizes come before its values, and are kept until those are read; they go as
// their rows are read, so that a result's last rows are not held beside all of its sizes: a
// packet of 1,000,000 rows of 8 one-letter values keeps 8 MB of sizes at the first row and
// next to none at the last.
TEST_F(CubeSQLServerTest, APacketsValueSizesGoAsItsRowsAreRead)
{
    constexpr uint32_t rows = 1000000;
    constexpr uint32_t cols = 8;
    QByteArray payload;
    payload.reserve(qsizetype(rows) * cols * 5 + 64);
    for (uint32_t c = 0; c < cols; ++c)
        payload += hex("00000003");
    for (uint32_t v = 0; v < rows * cols; ++v)
        payload += hex("00000001");
    for (uint32_t c = 0; c < cols; ++c)
        payload += QByteArray("c", 2);
    for (uint32_t r = 0; r < rows; ++r)
        payload += QByteArray(int(cols), char('a' + r % 26));
    // Keeps no row; notes what the process held beside the first row and the last.
    class HeldAtRows : public platform::RowSink {
    public:
        void Columns(const QStringList &) override {}
        void Row(std::vector<platform::DatabaseValue> &row) override
        {
            if (++count == 1)
                atFirst = ProcessMemory::residentBytes();
            else if (count == rows)
                atLast = ProcessMemory::residentBytes();
            last = row.back().bytes;
        }
        int64_t count = 0;
        int64_t atFirst = 0;
        int64_t atLast = 0;
        QByteArray last;
    } held;
    auto c = connected();
    server.setRawReply(CubeSQLTestServer::replyHeader(uint32_t(payload.size()), 0, 0, 0, rows, cols, 0) + payload);
    const int64_t before = ProcessMemory::residentBytes();
    ASSERT_TRUE(c->SQLSelectEach(QStringLiteral("SELECT * FROM items"), held)) << c->ErrorMessage().toStdString();
    EXPECT_EQ(held.count, rows);
    EXPECT_EQ(held.last, QByteArray(1, char('a' + (rows - 1) % 26)));
    constexpr int64_t kMb = 1 << 20;
    EXPECT_GT(held.atFirst - before, 6 * kMb) << "the sizes were not kept until their values came";
    EXPECT_LT(held.atLast - before, 3 * kMb) << (held.atLast - before) / kMb << " MB held at the last row";
}

TEST_F(CubeSQLServerTest, ServerErrorsKeepTheConnectionUsable)
{
    auto c = connected();
    EXPECT_FALSE(c->SQLSelect(QStringLiteral("SELECT * FROM missing")));
    EXPECT_EQ(c->ErrorCode(), SQLITE_ERROR);
    EXPECT_EQ(c->ErrorMessage(), QStringLiteral("no such table: missing"));
    c->SQLExecute(QStringLiteral("INSERT INTO items(id) VALUES (1)"));
    EXPECT_EQ(c->ErrorCode(), SQLITE_CONSTRAINT);
    EXPECT_TRUE(c->ErrorMessage().contains(QStringLiteral("UNIQUE")));
    EXPECT_TRUE(c->SQLSelect(QStringLiteral("SELECT 1")));
    EXPECT_EQ(c->ErrorCode(), 0);
    EXPECT_TRUE(c->IsConnected());
}

TEST_F(CubeSQLServerTest, AutoCommitFollowsTheStatementsTheServerAccepted)
{
    auto c = connected();
    EXPECT_TRUE(c->AutoCommit);
    c->SQLExecute(QStringLiteral("set autocommit to off;"));
    EXPECT_FALSE(c->AutoCommit);
    server.failStatement(QStringLiteral("SET AUTOCOMMIT TO ON"), 9, QStringLiteral("refused"));
    c->SQLExecute(QStringLiteral("SET AUTOCOMMIT TO ON"));
    EXPECT_EQ(c->ErrorCode(), 9);
    EXPECT_EQ(c->ErrorMessage(), QStringLiteral("refused"));
    EXPECT_FALSE(c->AutoCommit);
}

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

// A reply that does not add up, or would hold more than the connection allows, ends in an
// error within the connection's timeout: never a crash, never a hang, and never an allocation
// sized by what the reply announces rather than by the bytes it brought. Each case runs under
// an address-space limit far below what the hostile shapes would have taken.
TEST_F(CubeSQLServerTest, MalformedAndTruncatedRepliesEndInAnError)
{
    const int malformed = clienterror::MalformedReply;
    const int tooLarge = clienterror::ResultTooLarge;
    QByteArray endlessChunks = compressedNullRows(2500000, true, 0x20);
    const QByteArray nextChunk = compressedNullRows(2500000, false, 0x20);
    for (int i = 1; i < 20; ++i)
        endlessChunks += nextChunk;
    QByteArray randomMiB(1 << 20, '\0');
    std::mt19937 random(7);
    for (char &byte : randomMiB)
        byte = char(random());
    const QByteArray storedMiB = deflated(randomMiB, 0, 0, {}, 0);
    const QByteArray nullRows = deflated(hex("00000003"), '\xFF', 4000, QByteArray("a", 2));
    const QByteArray nullRowsAndMore = deflated(hex("00000003"), '\xFF', 4000, QByteArray("a\0zz", 4));
    QByteArray hugeError = CubeSQLTestServer::replyHeader(64u << 20, 1, 0, 0, 0, 0, 0) +
                           "no such table: " + QByteArray((64 << 20) - 15, 'x');
    const struct {
        const char *name;
        bool duringLogin;
        QByteArray reply;
        int code;
        int trickleMs = 0;
        bool staysOpen = false;
        int cancelAfterMs = 0;
    } cases[] = {
        {"no columns, 0xFFFFFFFF rows, no payload", false, CubeSQLTestServer::replyHeader(0, 0, 0, 0, 0xFFFFFFFF, 0, 0),
         tooLarge},
        {"no columns, 50 million rows, no payload", false, CubeSQLTestServer::replyHeader(0, 0, 0, 0, 50000000, 0, 0),
         tooLarge},
        {"no columns, 5 rows, no payload", false, CubeSQLTestServer::replyHeader(0, 0, 0, 0, 5, 0, 0), malformed},
        // A rowid column and no other: the row holds no value of the query's.
        {"a row of its row id alone", false,
         CubeSQLTestServer::replyHeader(15, 0, 0x05, 0, 1, 1, 0) + hex("00000001 00000001") + QByteArray("rowid", 6) +
             "1",
         malformed},
        {"chunked: a later packet of rows of their row id alone", false,
         CubeSQLTestServer::replyHeader(10, 0, 0x25, 0, 0, 1, 0) + hex("00000001") + QByteArray("rowid", 6) +
             CubeSQLTestServer::replyHeader(5, 0, 0x00, 0, 1, 1, 0) + hex("00000001") + "1",
         malformed},
        {"chunked: later packet of rows without columns", false,
         CubeSQLTestServer::replyHeader(0, 0, 0x20, 0, 0, 0, 0) +
             CubeSQLTestServer::replyHeader(0, 0, 0x20, 0, 0xFFFFFFFF, 0, 0),
         tooLarge},
        {"rows times columns beyond the payload", false,
         CubeSQLTestServer::replyHeader(8, 0, 0, 0, 0x100000, 0x10, 0) + hex("00000001 00000001"), malformed},
        {"column count of 0xFFFFFFFF", false,
         CubeSQLTestServer::replyHeader(8, 0, 0, 0, 0, 0xFFFFFFFF, 0) + hex("00000001 00000001"), malformed},
        {"column count of 0xFFFFFFFF in a row", false,
         CubeSQLTestServer::replyHeader(8, 0, 0, 0, 1, 0xFFFFFFFF, 0) + hex("00000001 00000001"), malformed},
        {"a later packet of 0x10000000 rows in 8 bytes", false,
         CubeSQLTestServer::replyHeader(7, 0, 0x20, 0, 0, 1, 0) + hex("00000003") + QByteArray("a", 2) +
             CubeSQLTestServer::replyHeader(8, 0, 0, 0, 0x10000000, 0, 0) + hex("00000001 00000001"),
         malformed},
        {"a size of 2 GiB for one value", false,
         CubeSQLTestServer::replyHeader(10, 0, 0, 0, 1, 1, 0) + hex("00000003 7FFFFFFF 6100"), malformed},
        {"packet of 1 GiB announced, 10 bytes sent", false,
         CubeSQLTestServer::replyHeader(0x3FFFFFFF, 0, 0, 0, 1, 1, 0) + QByteArray(10, 'x'), tooLarge},
        {"packet of 64 MB announced, 10 bytes sent", false,
         CubeSQLTestServer::replyHeader(64u << 20, 0, 0, 0, 1, 1, 0) + QByteArray(10, 'x'),
         clienterror::ConnectionClosed},
        {"packet larger than any reply", false, CubeSQLTestServer::replyHeader(0xFFFFFFFF, 0, 0, 0, 0, 0, 0),
         malformed},
        {"1 GiB inflated from 16 bytes", false,
         CubeSQLTestServer::replyHeader(16, 0, 0x08, 0x3FFFFFFF, 1, 1, 0) + QByteArray(16, 'z'), tooLarge},
        // 1,000 NULL rows of one column inflated, announced as 1,025 rows; or with two bytes more.
        {"compressed stream that ends before its announced size", false,
         CubeSQLTestServer::replyHeader(uint32_t(nullRows.size()), 0, 0x08, 4106, 1025, 1, 0) + nullRows,
         clienterror::DecompressFailed},
        {"compressed stream that runs past its announced size", false,
         CubeSQLTestServer::replyHeader(uint32_t(nullRowsAndMore.size()), 0, 0x08, 4006, 1000, 1, 0) + nullRowsAndMore,
         clienterror::DecompressFailed},
        {"compressed stream that is not zlib", false,
         CubeSQLTestServer::replyHeader(8, 0, 0x08, 40, 1, 1, 0) + QByteArray(8, 'z'), clienterror::DecompressFailed},
        {"compressed bomb: 50 million NULL rows in 200 KB", false, compressedNullRows(50000000, true), tooLarge},
        // Its rows would pass the memory budget before the connection's row limit.
        {"endless chunks: 2.5 million NULL rows in each of 20", false, endlessChunks, clienterror::OutOfMemory},
        {"1 MiB claiming an expansion to 500 MB, priced before it is inflated", false,
         CubeSQLTestServer::replyHeader(uint32_t(storedMiB.size()), 0, 0x08, 500000000, 1, 1, 0) + storedMiB,
         clienterror::OutOfMemory, 0, true},
        {"32,768 columns, one more than SQLite allows", false, wideEmptyReply(32768), malformed},
        {"10 million empty-named columns and no rows in 48 KB", false, compressedNullColumns(0, 10000000), malformed},
        {"one row of 50 million NULL columns", false, compressedNullColumns(1, 50000000), malformed},
        {"64 MB announced, trickled a byte at a time, until the user cancels", false,
         CubeSQLTestServer::replyHeader(64u << 20, 0, 0, 0, 1, 1, 0) + QByteArray(400, 'x'), clienterror::Cancelled, 20,
         false, 1000},
        {"1 GiB announced, trickled a byte at a time", false,
         CubeSQLTestServer::replyHeader(0x3FFFFFFF, 0, 0, 0, 1, 1, 0) + QByteArray(400, 'x'), tooLarge, 20},
        {"an error text of 64 MB", false, hugeError, 1, 0, true},
        {"encrypted payload", false,
         CubeSQLTestServer::replyHeader(4, 0, 0, 0, 0, 0, 0).replace(11, 1, "\x02") + "abcd",
         clienterror::EncryptedReply},
        {"header cut short", false, hex("53514C53 00000000 0000"), clienterror::ConnectionClosed},
        {"payload cut short", false, CubeSQLTestServer::replyHeader(33, 0, 0, 0, 1, 3, 0) + hex("00000001 00000000"),
         clienterror::ConnectionClosed},
        {"partial packet, then the server goes", false,
         CubeSQLTestServer::replyHeader(12, 0, 0x20, 0, 1, 1, 0) + hex("00000001 00000001 6100 31"),
         clienterror::ConnectionClosed},
        {"wrong signature", false, QByteArray(32, '\0'), clienterror::BadSignature},
        {"login pool of 1 GiB announced, nothing sent", true,
         CubeSQLTestServer::replyHeader(0x3FFFFFFF, 0, 0, 0, 0, 0, 1), tooLarge},
        {"login pool of the wrong size", true, CubeSQLTestServer::replyHeader(4, 0, 0, 0, 0, 0, 1) + "abcd", malformed},
    };
    hugeError.clear();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        auto db = c.duringLogin ? client() : connected();
        server.setRawReply(c.reply);
        server.setTrickleInterval(c.trickleMs);
        if (c.cancelAfterMs > 0)
            cancelWaitAfter(c.cancelAfterMs);
        const AddressSpaceLimit limit(320u << 20);
        QElapsedTimer timer;
        timer.start();
        if (c.duringLogin)
            EXPECT_FALSE(db->Connect());
        else
            EXPECT_FALSE(db->SQLSelect(QStringLiteral("SELECT * FROM items")));
        // A guard against a hang, loose enough for a loaded machine.
        EXPECT_LT(timer.elapsed(), 15000);
        EXPECT_EQ(db->ErrorCode(), c.code) << db->ErrorMessage().toStdString();
        EXPECT_FALSE(db->ErrorMessage().isEmpty());
        EXPECT_LE(db->ErrorMessage().size(), 500);
        // A refused reply leaves the connection open; the server here then ends its stream,
        // which closes the connection from the idle side (told as the server gone).
        if (!c.staysOpen) {
            EXPECT_FALSE(db->IsConnected());
        }
    }
    server.setTrickleInterval(0);
    // The client's own codes for these lie outside the range of the protocol's client codes.
    for (int code :
         {clienterror::MalformedReply, clienterror::EncryptedReply, clienterror::DecompressFailed,
          clienterror::ResultTooLarge, clienterror::OutOfMemory, clienterror::Cancelled, clienterror::UnexpectedReply})
        EXPECT_TRUE(code < 800 || code > 888) << code;
    expectItems(connected()->SQLSelect(QStringLiteral("SELECT * FROM items ORDER BY id")));
}

// The server's error text is shown as it starts, cut to a length a person can read.
TEST_F(CubeSQLServerTest, ALongErrorTextIsCutToAReadableLength)
{
    auto c = connected();
    const QString text = QStringLiteral("near \"x\": syntax error ") + QString(5000, u'y');
    server.failStatement(QStringLiteral("SELECT x"), 1, text);
    EXPECT_FALSE(c->SQLSelect(QStringLiteral("SELECT x")));
    EXPECT_EQ(c->ErrorCode(), 1);
    EXPECT_EQ(c->ErrorMessage().size(), 500);
    EXPECT_TRUE(c->ErrorMessage().startsWith(QStringLiteral("near \"x\": syntax error yyy")));
    EXPECT_TRUE(c->ErrorMessage().endsWith(QChar(0x2026)));
    // The stream stayed in step.
    expectItems(c->SQLSelect(QStringLiteral("SELECT * FROM items ORDER BY id")));
}

// A server's error text reaches the user as text: control characters (a terminal's escape
// sequence, a bell, line ends) and bidirectional overrides are shown as visible marks instead
// of acting on what shows them, and a compressed text is inflated, not shown as zlib bytes.
TEST_F(CubeSQLServerTest, AServersErrorTextIsShownWithItsControlCharactersVisible)
{
    const QByteArray hostile = QByteArray("no such table: x\x1b[2J\x07\r\nDROP\tit ") +
                               QString(QChar(0x202E)).toUtf8() + "lave" + QByteArray(1, '\0');
    const QByteArray plain = "no such table: y";
    const QByteArray packed = deflated(plain, 0, 0, {});
    const struct {
        const char *name;
        QByteArray reply;
        QString told;
    } cases[] = {
        {"control and override characters",
         CubeSQLTestServer::replyHeader(uint32_t(hostile.size()), 1, 0, 0, 0, 0, 0) + hostile,
         QStringLiteral("no such table: x\u241B[2J\u2407\u240D\u240ADROP it <U+202E>lave")},
        {"a compressed text",
         CubeSQLTestServer::replyHeader(uint32_t(packed.size()), 1, 0x08, uint32_t(plain.size()), 0, 0, 0) + packed,
         QStringLiteral("no such table: y")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        auto db = connected();
        server.setRawReply(c.reply);
        EXPECT_FALSE(db->SQLSelect(QStringLiteral("SELECT * FROM items")));
        EXPECT_EQ(db->ErrorCode(), 1);
        EXPECT_EQ(db->ErrorMessage(), c.told);
    }
}

// What one result may hold is the connection's setting, counted over all the packets of a
// chunked cursor; a result within it arrives whole, one past it is refused and says so.
TEST_F(CubeSQLServerTest, TheConnectionsLimitsBoundOneResultOverAllItsPackets)
{
    const struct {
        const char *name;
        int64_t rows, bytes;
        int rowsPerPacket;
        bool fits;
    } cases[] = {
        {"three rows allowed", 3, 1 << 20, 0, true},
        {"two rows allowed", 2, 1 << 20, 0, false},
        {"two rows allowed, one row per packet", 2, 1 << 20, 1, false},
        {"three rows allowed, one row per packet", 3, 1 << 20, 1, true},
        {"40 bytes allowed", 1000, 40, 0, false},
        {"40 bytes allowed, one row per packet", 1000, 40, 1, false},
    };
    for (const auto &l : cases) {
        SCOPED_TRACE(l.name);
        server.setRowsPerPacket(l.rowsPerPacket);
        auto c = connected();
        c->MaxResultRows = l.rows;
        c->MaxResultBytes = l.bytes;
        RecordSetRef rs = c->SQLSelect(QStringLiteral("SELECT * FROM items ORDER BY id"));
        if (l.fits) {
            EXPECT_EQ(c->ErrorCode(), 0) << c->ErrorMessage().toStdString();
            expectItems(rs);
            continue;
        }
        EXPECT_FALSE(rs);
        EXPECT_EQ(c->ErrorCode(), clienterror::ResultTooLarge);
        EXPECT_TRUE(c->ErrorMessage().startsWith(QStringLiteral("The server's reply is larger than this connection "
                                                                "accepts for one result")))
            << c->ErrorMessage().toStdString();
        EXPECT_FALSE(c->IsConnected());
    }
    EXPECT_EQ(CubeSQLServer().MaxResultRows, 10000000);
    EXPECT_EQ(CubeSQLServer().MaxResultBytes, int64_t(512) << 20);
}

// Decoded rows are packed: five million NULL rows, a 20 KB reply, take a small part of the
// memory one object per value took; and a reply that still needs more memory than the process
// may take ends the request, not the program.
TEST_F(CubeSQLServerTest, ALargeResultIsKeptCompactAndMemoryExhaustionIsAnError)
{
    const QByteArray fiveMillion = compressedNullRows(5000000, true);
    {
        auto c = connected();
        server.setRawReply(fiveMillion);
        const AddressSpaceLimit limit(384u << 20);
        RecordSetRef rs = c->SQLSelect(QStringLiteral("SELECT * FROM items"));
        ASSERT_TRUE(rs) << c->ErrorMessage().toStdString();
        EXPECT_EQ(rs->RecordCount(), 5000000);
        EXPECT_TRUE(rs->value(4999999, 0).IsNull());
    }
    auto c = connected();
    server.setRawReply(fiveMillion);
    {
        const AddressSpaceLimit limit(40u << 20);
        EXPECT_FALSE(c->SQLSelect(QStringLiteral("SELECT * FROM items")));
    }
    // Refused before decoding, by the memory budget; the whole reply was read.
    EXPECT_EQ(c->ErrorCode(), clienterror::OutOfMemory) << c->ErrorMessage().toStdString();
    EXPECT_EQ(c->ErrorMessage(), platform::MemoryBudget::StoppedMessage(0, 5000000));
    expectItems(connected()->SQLSelect(QStringLiteral("SELECT * FROM items ORDER BY id")));
}

// The replies the test server writes have the shapes the protocol documents, whatever its
// switches: with compression on, the login replies and error messages still go plain.
TEST_F(CubeSQLServerTest, TestServerRepliesHaveTheProtocolsShapes)
{
    server.setCompressReplies(true);
    auto c = client();
    ASSERT_TRUE(c->Connect()) << c->ErrorMessage().toStdString();
    server.failStatement(QStringLiteral("DROP TABLE items"), 7, QStringLiteral("not allowed"));
    c->SQLExecute(QStringLiteral("DROP TABLE items"));
    EXPECT_EQ(c->ErrorMessage(), QStringLiteral("not allowed"));
    c->SQLExecute(QStringLiteral("USE DATABASE main"));
    EXPECT_TRUE(c->SQLSelect(QStringLiteral("SELECT * FROM items")));

    const QList<QByteArray> replies = server.replies();
    ASSERT_EQ(replies.size(), 5);
    EXPECT_EQ(replies[0].toHex(' '),
              (hex("53 51 4C 53 00 00 00 14 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 01 00 00 00 00") +
               hex("00 01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F 10 11 12 13"))
                  .toHex(' '))
        << "login pool";
    EXPECT_EQ(replies[1].toHex(' '),
              hex("53514C53 00000000 0000 00 00 00000000 00000000 00000000 00000000 00000000").toHex(' '))
        << "logged in";
    EXPECT_EQ(replies[2].toHex(' '), (hex("53514C53 0000000C 0007 00 00 00000000 00000000 00000000 00000000 00000000") +
                                      "not allowed" + QByteArray(1, '\0'))
                                         .toHex(' '))
        << "error";
    EXPECT_EQ(replies[3].mid(4, 28), QByteArray(28, '\0')) << "statement done";
    EXPECT_TRUE(uint8_t(replies[4][10]) & 0x08) << "cursor packets are compressed";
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

TEST_F(CubeSQLServerTest, InsertRecordRoundTripsEveryKindOfValue)
{
    auto c = connected();
    platform::DatabaseRecord record;
    record.IntegerColumn(QStringLiteral("id"), 10);
    record.DoubleColumn(QStringLiteral("price"), 2.0);
    record.Column(QStringLiteral("name"), QString::fromUtf8("it's\0 \xC3\xA9", 8));
    record.BlobColumn(QStringLiteral("data"), QByteArray("\0\xFF'", 3));
    c->InsertRecord(QStringLiteral("items"), record);
    ASSERT_EQ(c->ErrorCode(), 0) << c->ErrorMessage().toStdString();
    EXPECT_EQ(c->LastRowID(), 10);

    RecordSetRef rs =
        c->SQLSelect(QStringLiteral("SELECT id, price, typeof(price), name, data FROM items WHERE id = 10"));
    ASSERT_TRUE(rs);
    ASSERT_EQ(rs->RecordCount(), 1);
    const auto row = rs->rows().front();
    EXPECT_EQ(row[1].real, 2.0);
    EXPECT_EQ(row[2].bytes, QByteArray("real"));
    EXPECT_EQ(row[3].bytes, QByteArray("it's\0 \xC3\xA9", 8));
    EXPECT_EQ(row[4].bytes, QByteArray("\0\xFF'", 3));

    // A hostile table name is quoted; an empty record inserts the defaults.
    c->InsertRecord(QStringLiteral("odd \"name"), platform::DatabaseRecord());
    EXPECT_EQ(c->ErrorCode(), 0) << c->ErrorMessage().toStdString();
    c->InsertRecord(QStringLiteral("missing"), record);
    EXPECT_EQ(c->ErrorCode(), SQLITE_ERROR);
}

TEST_F(CubeSQLServerTest, SchemasHaveTheLocalDatabasesShape)
{
    auto c = connected();
    RecordSetRef tables = c->TableSchema();
    ASSERT_TRUE(tables);
    EXPECT_EQ(column(tables, 1), QStringList({"items", "odd \"name"}));

    RecordSetRef fields = c->FieldSchema(QStringLiteral("items"));
    ASSERT_TRUE(fields);
    EXPECT_EQ(column(fields, 1), QStringList({"id", "price", "name", "data"}));
    EXPECT_EQ(column(fields, 2), QStringList({"3", "7", "5", "16"}));
    EXPECT_EQ(column(fields, 3), QStringList({"1", "0", "0", "0"}));
    RecordSetRef odd = c->FieldSchema(QStringLiteral("odd \"name"));
    ASSERT_TRUE(odd);
    EXPECT_EQ(column(odd, 1), QStringList({"a"}));
}

TEST_F(CubeSQLServerTest, CommitKeepsAndRollbackDropsTheTransactionsRows)
{
    auto c = connected();
    const auto count = [&] {
        RecordSetRef rs = c->SQLSelect(QStringLiteral("SELECT count(*) FROM items"));
        return rs ? rs->rows().front().front().integer : -1;
    };
    c->SQLExecute(QStringLiteral("BEGIN TRANSACTION"));
    c->SQLExecute(QStringLiteral("DELETE FROM items"));
    c->Rollback();
    EXPECT_EQ(c->ErrorCode(), 0);
    EXPECT_EQ(count(), 3);
    c->SQLExecute(QStringLiteral("BEGIN TRANSACTION"));
    c->SQLExecute(QStringLiteral("DELETE FROM items WHERE id = 1"));
    c->Commit();
    EXPECT_EQ(c->ErrorCode(), 0);
    EXPECT_EQ(count(), 2);
    c->Commit();
    EXPECT_EQ(c->ErrorCode(), SQLITE_ERROR);
    EXPECT_TRUE(c->ErrorMessage().contains(QStringLiteral("no transaction")));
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

// A server password keeps the process out of core dumps and attaches from its login on (in a
// child that starts dumpable), and the connection's copy of it is wiped when it closes.
TEST_F(CubeSQLServerTest, APasswordKeepsTheProcessOutOfDumpsAndIsWipedOnClose)
{
    const pid_t child = ::fork();
    if (child == 0) {
        ::alarm(20);
        ::prctl(PR_SET_DUMPABLE, 1, 0, 0, 0);
        CubeSQLServer login;
        login.Password = QStringLiteral("s3cret");
        login.Port = 0; // refused before any connection: the mark comes first
        login.Connect();
        ::_exit(platform::SecretMemory::Dumpable() ? 1 : 0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;

    auto c = client();
    ASSERT_TRUE(c->Connect());
    c->Close();
    EXPECT_TRUE(c->Password.isEmpty());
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

// 10,000,000 rows of 12 NULL columns come in under half a megabyte and inflate within the
// connection's own limits, but decode to more than the program may hold: the reply is refused
// before any row is decoded, with the message of a load stopped at the memory budget, and the
// program goes on.
TEST_F(CubeSQLServerTest, AReplyThatWouldPassTheMemoryBudgetIsRefusedBeforeDecoding)
{
    constexpr uint32_t rows = 10000000;
    constexpr uint32_t cols = 12;
    QByteArray types, names;
    for (uint32_t c = 0; c < cols; ++c) {
        types += hex("00000003");
        names += QByteArray("a", 2);
    }
    const QByteArray stream = deflated(types, '\xFF', qint64(rows) * cols * 4, names);
    const auto expanded = uint32_t(types.size() + qint64(rows) * cols * 4 + names.size());
    auto c = connected();
    server.setRawReply(CubeSQLTestServer::replyHeader(uint32_t(stream.size()), 0, 0x08, expanded, rows, cols, 0) +
                       stream);
    const int64_t before = ProcessMemory::residentBytes();
    ProcessMemory::resetPeak();
    {
        const AddressSpaceLimit limit(768u << 20);
        EXPECT_FALSE(c->SQLSelect(QStringLiteral("SELECT * FROM items")));
    }
    EXPECT_EQ(c->ErrorCode(), clienterror::OutOfMemory);
    EXPECT_EQ(c->ErrorMessage(), platform::MemoryBudget::StoppedMessage(0, rows));
    // Priced from its header: not even its 480 MB of value sizes were inflated.
    EXPECT_LT(ProcessMemory::peakBytes() - before, int64_t(64) << 20);
    expectItems(connected()->SQLSelect(QStringLiteral("SELECT * FROM items ORDER BY id")));
}

// A result's columns cost what their types, names and headings take in the record set and the
// result list: 32,767 columns of no rows, all SQLite allows (and a rowid column beside them),
// come through; under a budget below what their columns cost they are refused before they are
// decoded.
TEST_F(CubeSQLServerTest, AWideReplyIsPricedAtWhatItsColumnsCost)
{
    const struct {
        const char *name;
        uint8_t flags;
        uint32_t cols;
        const char *limit; // the installation's budget for rows, empty for none
        int fields;        // -1 when refused
    } cases[] = {
        {"32,767 columns", 0, 32767, "", 32767},
        {"32,767 columns and the rowid", 0x04, 32768, "", 32767},
        {"32,767 columns within 8 MB", 0, 32767, "8388608", -1},
    };
    auto c = connected();
    for (const auto &wide : cases) {
        SCOPED_TRACE(wide.name);
        qputenv("QS_MEMORY_LIMIT", wide.limit);
        server.setRawReply(wideEmptyReply(wide.cols, wide.flags));
        const RecordSetRef rs = c->SQLSelect(QStringLiteral("SELECT * FROM wide"));
        qunsetenv("QS_MEMORY_LIMIT");
        if (wide.fields < 0) {
            EXPECT_FALSE(rs);
            EXPECT_EQ(c->ErrorCode(), clienterror::OutOfMemory) << c->ErrorMessage().toStdString();
        } else {
            ASSERT_TRUE(rs) << c->ErrorMessage().toStdString();
            EXPECT_EQ(rs->FieldCount(), wide.fields);
            EXPECT_EQ(rs->RecordCount(), 0);
        }
        // The raw reply ends its stream: the next case needs a connection of its own.
        c = connected();
    }
    expectItems(c->SQLSelect(QStringLiteral("SELECT * FROM items ORDER BY id")));
}

// One value, or one column name, that inflates a thousandfold from a stream of about 100 KB:
// within the budget it comes through at what it was priced at, about twice its bytes (the value
// and the record set's or the receiver's copy of it; a name's bytes and its text), where it took
// three to four times that (the payload's buffer and a copy beside it); under a budget that
// leaves no room for it, the reply is refused with a message, before the value or name is
// inflated, and the next connection goes on.
TEST_F(CubeSQLServerTest, OneHugeValueOrNameCostsNoMoreThanItIsPricedAt)
{
    constexpr qint64 kValue = 100 << 20;
    constexpr qint64 kName = 10 << 20;
    const auto be32 = [](qint64 n) {
        const char bytes[4] = {char(n >> 24), char(n >> 16), char(n >> 8), char(n)};
        return QByteArray(bytes, 4);
    };
    const struct {
        const char *name;
        QByteArray prefix; // the type, the value's size and what comes before the run
        char fill;
        qint64 count;
        QByteArray suffix;
        const char *limit; // the installation's budget for rows, empty for none
        const char *told;  // the start of the refusal; nullptr when the reply comes through
        double bound;      // the most the reading may take beside what was there, in its bytes
    } cases[] = {
        {"a 100 MB value", hex("00000003") + be32(kValue) + QByteArray("a", 2), 'v', kValue, QByteArray(), "", nullptr,
         2.5},
        {"a 100 MB value beside the budget's room", hex("00000003") + be32(kValue) + QByteArray("a", 2), 'v', kValue,
         QByteArray(), "262144000", "The server's reply holds a value or a column name larger", 0.1},
        {"a 100 MB value past the budget", hex("00000003") + be32(kValue) + QByteArray("a", 2), 'v', kValue,
         QByteArray(), "157286400", "Not all rows fit", 0.1},
        {"a 10 MB column name", hex("00000003") + hex("FFFFFFFF"), 'n', kName, QByteArray("", 1), "", nullptr, 3.5},
        {"a 10 MB column name beside the budget's room", hex("00000003") + hex("FFFFFFFF"), 'n', kName,
         QByteArray("", 1), "26214400", "The server's reply holds a value or a column name larger", 1.0},
    };
    for (const auto &huge : cases) {
        SCOPED_TRACE(huge.name);
        const QByteArray stream = deflated(huge.prefix, huge.fill, huge.count, huge.suffix);
        const auto expanded = uint32_t(huge.prefix.size() + huge.count + huge.suffix.size());
        const QByteArray reply = CubeSQLTestServer::replyHeader(uint32_t(stream.size()), 0, 0x08, expanded, 1, 1, 0) +
                                 stream;
        for (const bool each : {false, true}) {
            SCOPED_TRACE(each ? "handed over row by row" : "kept as a record set");
            auto c = connected();
            server.setRawReply(reply);
            qputenv("QS_MEMORY_LIMIT", huge.limit);
            const int64_t before = ProcessMemory::residentBytes();
            ProcessMemory::resetPeak();
            RowsKept kept;
            RecordSetRef rs =
                each ? (c->SQLSelectEach(QStringLiteral("SELECT * FROM huge"), kept) ? kept.recordSet() : nullptr)
                     : c->SQLSelect(QStringLiteral("SELECT * FROM huge"));
            const int64_t peak = ProcessMemory::peakBytes() - before;
            qunsetenv("QS_MEMORY_LIMIT");
            EXPECT_LT(double(peak), huge.bound * double(huge.count))
                << (peak >> 20) << " MB taken for " << (huge.count >> 20) << " MB";
            if (huge.told) {
                EXPECT_FALSE(rs);
                EXPECT_EQ(c->ErrorCode(), clienterror::OutOfMemory);
                EXPECT_TRUE(c->ErrorMessage().startsWith(QLatin1String(huge.told))) << c->ErrorMessage().toStdString();
                continue;
            }
            ASSERT_TRUE(rs) << c->ErrorMessage().toStdString();
            ASSERT_EQ(rs->RecordCount(), 1);
            if (huge.fill == 'v')
                EXPECT_EQ(rs->rows().front().front().bytes, QByteArray(kValue, 'v'));
            else
                EXPECT_EQ(rs->ColumnName(1), QString(kName, u'n'));
        }
    }
    expectItems(connected()->SQLSelect(QStringLiteral("SELECT * FROM items ORDER BY id")));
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
