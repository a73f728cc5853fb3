// The client's encoding and decoding against byte tables written from the protocol's own
// description and test vectors, never from the client's encoder.
#include "platform/sqlite/DatabaseRecord.h"
#include "platform/cubesql/CubeSQLCursorDecoder.h"
#include "platform/cubesql/CubeSQLInflate.h"
#include "platform/cubesql/CubeSQLInsert.h"
#include "platform/cubesql/CubeSQLLogin.h"
#include "platform/cubesql/CubeSQLProtocol.h"
#include "platform/cubesql/CubeSQLReplyHeader.h"
#include "platform/cubesql/CubeSQLRequest.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <limits>

using namespace platform;
using namespace platform::cubesql;

namespace {

// Spaces are dropped before decoding, so the tables below can group digits by field: "00000001 31"
// becomes the five bytes 00 00 00 01 31. Text next to such a table is joined on as raw bytes.
QByteArray hex(const char *text) { return QByteArray::fromHex(QByteArray(text).replace(' ', "")); }

} // namespace

TEST(CubeSQLProtocol, RequestsMatchTheDocumentedBytes)
{
    // A request is a 32-byte header followed by its fields, each with a four-byte big-endian
    // length in front. The packet size at offset 4 covers the lengths and the data but not the
    // header: the user field of 41 bytes gives 4 + 41 = 0x2D. The field count stands at offset 16,
    // so the chunk ACK, which has no field, carries zero in both places.
    CubeSQLRequest login1(command::Connect, selector::LoginUser);
    login1.addField(CubeSQLLogin::userField(QStringLiteral("admin")));
    CubeSQLRequest login2(command::Connect, selector::LoginProof);
    // A field added as bytes goes out as it is, 20 bytes under the length 0x14, whereas
    // addTextField appends a NUL that the length counts: "PING;" is sent as 6 bytes.
    login2.addField(QByteArray(20, '\x5a'));
    CubeSQLRequest ping(command::Execute, selector::None);
    ping.addTextField(QStringLiteral("PING;"));

    const struct {
        const char *name;
        QByteArray encoded;
        QByteArray expected;
    } cases[] = {
        {"login phase 1", login1.encode(),
         hex("53 51 4C 53 00 00 00 2D 01 14 01 00 00 00 04 00 00 00 00 01 00 00 00 00 00 00 00 0C 00 00 00 00"
             "00 00 00 29") +
             "d033e22ae348aeb5660fc2140aec35850c4da997" + QByteArray(1, '\0')},
        {"login phase 2", login2.encode(),
         hex("53 51 4C 53 00 00 00 18 01 15 01 00 00 00 04 00 00 00 00 01 00 00 00 00 00 00 00 0C 00 00 00 00"
             "00 00 00 14") +
             QByteArray(20, '\x5a')},
        {"execute PING;", ping.encode(),
         hex("53 51 4C 53 00 00 00 0A 03 00 01 00 00 00 04 00 00 00 00 01 00 00 00 00 00 00 00 0C 00 00 00 00"
             "00 00 00 06 50 49 4E 47 3B 00")},
        {"chunk ACK", CubeSQLRequest(command::Chunk, selector::ChunkOk).encode(),
         hex("53 51 4C 53 00 00 00 00 09 19 01 00 00 00 04 00 00 00 00 00 00 00 00 00 00 00 00 0C 00 00 00 00")},
    };
    // Both sides are turned into spaced hex so that a mismatch prints as readable bytes, NULs
    // included.
    for (const auto &c : cases)
        EXPECT_EQ(c.encoded.toHex(' '), c.expected.toHex(' ')) << c.name;
}

TEST(CubeSQLProtocol, LoginHashesMatchTheTestVectors)
{
    // The field is the SHA-1 of the name written as 40 lower-case hex digits, plus a NUL. It is
    // text, unlike the proof below, which is 20 raw bytes.
    EXPECT_EQ(CubeSQLLogin::userField(QStringLiteral("admin")),
              QByteArray("d033e22ae348aeb5660fc2140aec35850c4da997") + '\0');
    // The pool is the 20 bytes 00 to 13 hex, a fixed input, so that the proof can be compared with
    // a constant.
    QByteArray pool;
    for (int i = 0; i < 20; ++i)
        pool.append(char(i));
    EXPECT_EQ(CubeSQLLogin::proof(pool, QStringLiteral("admin")).toHex(),
              QByteArray("5da9fe945fed73708eeba705736d5fd9c8100a2d"));
    // A non-ASCII password is hashed as UTF-8.
    EXPECT_NE(CubeSQLLogin::proof(pool, QStringLiteral("p\u00e4ss")),
              CubeSQLLogin::proof(pool, QStringLiteral("p?ss")));
}

TEST(CubeSQLProtocol, ReplyHeaderFieldsAreReadAtTheirOffsets)
{
    // parse gets a bare pointer and no length, so the caller must supply the full 32 bytes. The
    // temporary array lives until the end of this statement, long enough for the call.
    const CubeSQLReplyHeader pool = CubeSQLReplyHeader::parse(
        hex("53 51 4C 53 00 00 00 14 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 01 00 00 00 00")
            .constData());
    EXPECT_TRUE(pool.signatureOk);
    EXPECT_EQ(pool.packetSize, 20u);
    EXPECT_EQ(pool.numFields, 1u);
    EXPECT_EQ(pool.errorCode, 0);

    // This header gives its fields distinct values, so that one read at another's offset shows up.
    // The error code is two bytes, 0x1B90 = 7056, and the flag byte after it, 0xA8, is 0x80, 0x20
    // and 0x08 together, one bit for each of the three flags expected.
    const CubeSQLReplyHeader h = CubeSQLReplyHeader::parse(
        hex("53514C53 00000021 1B90 A8 00 00000400 00000007 00000003 00000000 00000000").constData());
    EXPECT_EQ(h.packetSize, 0x21u);
    EXPECT_EQ(h.errorCode, 7056);
    EXPECT_TRUE(h.has(replyflag::Compressed) && h.has(replyflag::Partial) && h.has(replyflag::TableNames));
    EXPECT_FALSE(h.has(replyflag::RowidColumn));
    EXPECT_EQ(h.expandedSize, 0x400u);
    EXPECT_EQ(h.rows, 7u);
    EXPECT_EQ(h.cols, 3u);
    // The first byte is right here, since 'S' is 0x53, so checking less than the whole signature
    // could let this header through.
    EXPECT_FALSE(CubeSQLReplyHeader::parse(QByteArray(32, 'S').constData()).signatureOk);
}

namespace {

// An expected value: integers and reals by number, text and blobs by their bytes.
struct DecodedCell {
    ValueType type;
    QByteArray text;
};

// The type is compared first because it decides which member holds the value. A NULL takes the
// last branch, so its bytes must be empty. The ASSERT leaves only this helper, and the calling
// test goes on with the next cell.
void expectCell(const DatabaseValue &actual, const DecodedCell &expected)
{
    ASSERT_EQ(actual.type, expected.type);
    if (expected.type == ValueType::Integer)
        EXPECT_EQ(actual.integer, expected.text.toLongLong());
    else if (expected.type == ValueType::Real)
        EXPECT_EQ(actual.real, expected.text.toDouble());
    else
        EXPECT_EQ(actual.bytes, expected.text);
}

struct CursorCase {
    const char *name;
    uint8_t flags;
    // Counts as the packet header gives them: cols includes a rowid column, even though the
    // decoder then hides it.
    uint32_t rows, cols;
    // The order is a type per column, a size per value row by row, the column names, the table
    // names if flagged, then the values with nothing between them. Numbers travel as text, and a
    // size of FFFFFFFF means NULL and brings no bytes. In the rowid case the values 31 322E35 32
    // 2D30 split by the sizes 1, 3, 1, 2 into 1, 2.5, 2 and -0, of which the first and third are
    // the hidden row ids.
    QByteArray payload;
    QStringList names;
    // Holds the tables of the visible columns only, so the empty table name sent for the rowid
    // column is absent. It stays empty when the packet has no TableNames flag.
    QStringList tables;
    std::vector<std::vector<DecodedCell>> expected;
};

} // namespace

TEST(CubeSQLProtocol, CursorPacketsDecodeToTypedValues)
{
    const CursorCase cases[] = {
        // The documented example: a=1, b=NULL, c='hi'.
        {"plain",
         0,
         1,
         3,
         hex("00000001 00000000 00000003 00000001 FFFFFFFF 00000002 6100 6200 6300 31 6869"),
         {"a", "b", "c"},
         {},
         {{{ValueType::Integer, "1"}, {ValueType::Null, ""}, {ValueType::Text, "hi"}}}},
        {"zero rows keep their columns", 0, 0, 2, hex("00000001 00000003 6100 6200"), {"a", "b"}, {}, {}},
        {"rowid column hidden, table names read",
         replyflag::RowidColumn | replyflag::TableNames,
         2,
         2,
         hex("00000001 00000002 00000001 00000003 00000001 00000002 726F776964 00 78 00 00 74 00 31 322E35 32 2D30"),
         {"x"},
         {"t"},
         {{{ValueType::Real, "2.5"}}, {{ValueType::Real, "-0"}}}},
        {"blob keeps its NUL bytes, text loses one trailing NUL",
         0,
         1,
         2,
         hex("00000004 00000003 00000003 00000003 6200 7400 610062 6F6B00"),
         {"b", "t"},
         {},
         {{{ValueType::Blob, QByteArray("a\0b", 3)}, {ValueType::Text, "ok"}}}},
        {"utf-8 text", 0, 1, 1, hex("00000003 00000002 6E00 C3A9"), {"n"}, {}, {{{ValueType::Text, "\xC3\xA9"}}}},
        {"an integer that is no number stays text",
         0,
         1,
         1,
         hex("00000001 00000003 6900 616263"),
         {"i"},
         {},
         {{{ValueType::Text, "abc"}}}},
    };
    for (const CursorCase &c : cases) {
        SCOPED_TRACE(c.name);
        CubeSQLReplyHeader h;
        h.flags = c.flags;
        h.rows = c.rows;
        h.cols = c.cols;
        CubeSQLCursorDecoder decoder;
        // This must succeed before the record set is examined. A failed ASSERT here ends the whole
        // test, later cases included.
        ASSERT_TRUE(decoder.readFirst(h, c.payload));
        const RecordSetRef rs = decoder.recordSet();
        ASSERT_EQ(rs->FieldCount(), c.names.size());
        // ColumnName counts from 1, while the rows and their cells are indexed from 0.
        for (int i = 0; i < c.names.size(); ++i)
            EXPECT_EQ(rs->ColumnName(i + 1), c.names[i]);
        EXPECT_EQ(decoder.tableNames(), c.tables);
        // The row counts must agree before the loop below indexes the decoded rows by the expected
        // ones.
        ASSERT_EQ(rs->rows().size(), c.expected.size());
        for (size_t r = 0; r < c.expected.size(); ++r)
            for (size_t f = 0; f < c.expected[r].size(); ++f) {
                // A failure inside expectCell is reported at the helper's own line, so the trace
                // is what names the cell.
                SCOPED_TRACE(testing::Message() << "row " << r << " field " << f);
                expectCell(rs->rows()[r][f], c.expected[r][f]);
            }
    }
}

TEST(CubeSQLProtocol, ChunkedCursorAddsTheRowsOfLaterPackets)
{
    CubeSQLReplyHeader h;
    h.flags = replyflag::Partial;
    h.rows = 1;
    h.cols = 1;
    CubeSQLCursorDecoder decoder;
    ASSERT_TRUE(decoder.readFirst(h, hex("00000001 00000001 6E00 37")));
    h.rows = 2;
    // A later packet brings sizes and values but no types or names; those of the first packet
    // still apply. Its row count is its own, not a running total: 1 row and then 2 give the 3
    // checked below.
    ASSERT_TRUE(decoder.readNext(h, hex("FFFFFFFF 00000002 3432")));
    const RecordSetRef rs = decoder.recordSet();
    ASSERT_EQ(rs->RecordCount(), 3);
    EXPECT_EQ(rs->rows()[0][0].integer, 7);
    EXPECT_TRUE(rs->rows()[1][0].IsNull());
    EXPECT_EQ(rs->rows()[2][0].integer, 42);
    h.cols = 2; // a later packet cannot change the columns
    EXPECT_FALSE(decoder.readNext(h, hex("00000001 00000001 31 32")));
}

TEST(CubeSQLProtocol, MalformedCursorPacketsAreRejected)
{
    // Each payload breaks one rule of the layout. A million rows of one column need 4,000,000
    // bytes of sizes where 4 are left. 0xFFFFFFFF times 0xFFFFFFFF would wrap to 1 in 32 bits and
    // pass for a single value, so the sum has to be done without wrapping. A size of FFFFFFFE is
    // -2, and only -1 stands for NULL.
    const struct {
        const char *name;
        uint8_t flags;
        uint32_t rows, cols;
        QByteArray payload;
    } cases[] = {
        {"types cut short", 0, 0, 2, hex("00000001")},
        {"sizes beyond the payload", 0, 1000000, 1, hex("00000001 00000001")},
        {"row count that overflows", 0, 0xFFFFFFFF, 0xFFFFFFFF, hex("00000001")},
        {"name without NUL", 0, 0, 1, hex("00000003 6E")},
        {"value beyond the payload", 0, 1, 1, hex("00000003 00000005 6E00 6869")},
        {"negative size other than NULL", 0, 1, 1, hex("00000003 FFFFFFFE 6E00")},
        {"bytes left over", 0, 1, 1, hex("00000003 00000001 6E00 41 42")},
        {"rowid flag without columns", replyflag::RowidColumn, 0, 0, QByteArray()},
        {"table names missing", replyflag::TableNames, 0, 1, hex("00000003 6E00")},
    };
    for (const auto &c : cases) {
        CubeSQLReplyHeader h;
        h.flags = c.flags;
        h.rows = c.rows;
        h.cols = c.cols;
        // A new decoder for each case keeps what a rejected packet left behind from affecting the
        // next one.
        CubeSQLCursorDecoder decoder;
        EXPECT_FALSE(decoder.readFirst(h, c.payload)) << c.name;
    }
}

TEST(CubeSQLProtocol, InflateChecksTheStreamAndItsAnnouncedSize)
{
    const QByteArray original = QByteArray("cubeSQL ").repeated(100);
    // length goes into compress2 as the room available, the worst case for 800 bytes, and comes
    // back as the bytes written. The resize below depends on that, and without it the stream would
    // carry unused zero bytes at its end.
    uLongf length = compressBound(uLong(original.size()));
    QByteArray stream(qsizetype(length), '\0');
    ASSERT_EQ(compress2(reinterpret_cast<Bytef *>(stream.data()), &length,
                        reinterpret_cast<const Bytef *>(original.constData()), uLong(original.size()), 9),
              Z_OK);
    stream.resize(qsizetype(length));

    // The result is an optional, so this one comparison checks both that inflating succeeded and
    // that the bytes match.
    EXPECT_EQ(CubeSQLInflate::inflate(stream, uint32_t(original.size())), original);
    // The announced size must be exact: with 799 the stream has a byte too many, with 801 it ends
    // a byte early, and both give no value rather than a shortened or padded one.
    EXPECT_FALSE(CubeSQLInflate::inflate(stream, uint32_t(original.size() - 1)).has_value());
    EXPECT_FALSE(CubeSQLInflate::inflate(stream, uint32_t(original.size() + 1)).has_value());
    EXPECT_FALSE(CubeSQLInflate::inflate(stream.left(stream.size() / 2), uint32_t(original.size())).has_value());
    EXPECT_FALSE(CubeSQLInflate::inflate("not zlib at all", 10).has_value());
    EXPECT_FALSE(CubeSQLInflate::inflate(stream, 0xFFFFFFFFu).has_value());
}

TEST(CubeSQLInsert, ValuesBecomeLiteralsThatReadBackUnchanged)
{
    QByteArray invalidUtf8("a\xFF", 2);
    // Built member by member because fromText takes a QString, and decoding the lone FF byte into
    // one would replace it.
    DatabaseValue rawText;
    rawText.type = ValueType::Text;
    rawText.bytes = invalidUtf8;
    // A real keeps a decimal point or exponent so that SQLite reads it back as REAL, and 17
    // significant digits are enough to restore any double. SQL has no word for infinity, but 9e999
    // overflows to it. Text with a NUL or invalid UTF-8 cannot stand between quotes, so it goes as
    // hex and is cast back to TEXT; without the cast it would be stored as a blob.
    const struct {
        DatabaseValue value;
        const char *literal;
    } cases[] = {
        {DatabaseValue(), "NULL"},
        {DatabaseValue::fromInteger(-9223372036854775807LL - 1), "-9223372036854775808"},
        {DatabaseValue::fromReal(2.0), "2.0"},
        {DatabaseValue::fromReal(0.1), "0.10000000000000001"},
        {DatabaseValue::fromReal(1e300), "1.0000000000000001e+300"},
        {DatabaseValue::fromReal(-std::numeric_limits<double>::infinity()), "-9e999"},
        {DatabaseValue::fromText(QStringLiteral("it's")), "'it''s'"},
        {DatabaseValue::fromText(QString::fromUtf8("a\0b", 3)), "CAST(X'610062' AS TEXT)"},
        {rawText, "CAST(X'61ff' AS TEXT)"},
        {DatabaseValue::fromBlob(QByteArray("\0\xFF", 2)), "X'00ff'"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(CubeSQLInsert::literal(c.value), QString::fromLatin1(c.literal));

    // A double quote inside a table or column name is doubled, as a single quote is in a text
    // value. The columns and values both follow the order in which they were added.
    DatabaseRecord record;
    record.IntegerColumn(QStringLiteral("i\"d"), 1);
    record.Column(QStringLiteral("name"), QStringLiteral("x"));
    EXPECT_EQ(CubeSQLInsert::statement(QStringLiteral("my \"t\""), record),
              QStringLiteral("INSERT INTO \"my \"\"t\"\"\" (\"i\"\"d\",\"name\") VALUES (1,'x')"));
    // A record without columns needs its own form, because SQLite does not accept an empty column
    // list.
    EXPECT_EQ(CubeSQLInsert::statement(QStringLiteral("t"), DatabaseRecord()),
              QStringLiteral("INSERT INTO \"t\" DEFAULT VALUES"));
}
