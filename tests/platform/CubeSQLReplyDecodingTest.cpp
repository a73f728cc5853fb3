// The cubeSQL client reads every shape of the server's replies into the rows SQLite holds, and a
// reply that is malformed, cut or too long ends in a readable error, never in wrong rows.
#include "CubeSQLServerFixture.h"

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
