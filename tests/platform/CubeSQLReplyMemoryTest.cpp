// What the cubeSQL client's replies may cost: the connection's limits over a whole result, the
// memory budget asked before a reply is decoded, and a reply priced at what its rows will hold.
#include "CubeSQLServerFixture.h"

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
