#pragma once
// Turns the packets of a cursor reply into rows. The first packet holds the column types, the
// value sizes (row-major, -1 for NULL), the column names, the table names when the header flags
// them, and the values; later packets of a chunked cursor hold sizes and values only. A rowid
// column the server adds in front is dropped. The payload is read front to back as it comes
// (CubeSQLPayloadStream): the value sizes are kept, compactly, until the values behind the names
// arrive, and each row goes to its receiver as soon as its values are read, so a large reply is
// never held beside the rows made of it. Every length is checked against the payload before any
// row is made, so a malformed packet fails whole instead of reading past its end.
#include "platform/sqlite/RecordSet.h"
#include "platform/cubesql/CubeSQLProtocol.h"

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QStringList>

#include <cstdint>
#include <limits>
#include <vector>

namespace platform {
class RowSink;
}

namespace platform::cubesql {

class CubeSQLPayloadStream;
struct CubeSQLReplyHeader;

class CubeSQLCursorDecoder {
public:
    // Rows go to `sink` as they are read (its Columns before the first); without one, the
    // decoder keeps them, packed, for recordSet().
    explicit CubeSQLCursorDecoder(RowSink *sink = nullptr) : sink_(sink) {}

    // The leading column names the query relies on (CubeSQLExpectedColumns): a first packet
    // whose names differ is read no further, before any row is made or handed on, and the
    // decoder reports the reply as not this query's (answersQuery).
    void expectColumns(const QStringList &names) { expected_ = names; }
    bool answersQuery() const { return answersQuery_; }

    // Whether a packet of `payloadBytes` can hold what its header announces (the first packet's
    // types and names, every packet's value sizes): checked before the packet is priced or read,
    // so that a header that does not add up is told as malformed, not as a want of memory. More
    // columns than SQLite allows are malformed too.
    bool mayHold(const CubeSQLReplyHeader &header, qsizetype payloadBytes, bool first) const;
    // Read the first / a further packet; false when it is malformed or did not come whole (the
    // stream's failure() then says why).
    bool readFirst(const CubeSQLReplyHeader &header, CubeSQLPayloadStream &payload);
    bool readNext(const CubeSQLReplyHeader &header, CubeSQLPayloadStream &payload);
    // The same for a payload read whole.
    bool readFirst(const CubeSQLReplyHeader &header, const QByteArray &payload);
    bool readNext(const CubeSQLReplyHeader &header, const QByteArray &payload);

    // The most bytes one column name or one value may have: reading either holds its bytes once
    // more than a packet is priced at for a moment (the name's bytes beside its text, the value
    // beside the row made of it), so a longer one is read no further, no more of the payload
    // inflated, and the decoder reports it (tooLarge). Unset, anything the payload holds is read.
    void limitEach(qsizetype most) { mostBytesEach_ = most; }
    bool tooLarge() const { return tooLarge_; }

    // The result's columns, with the rows kept (none when they went to a sink); the decoder is
    // left without rows.
    RecordSetRef recordSet();
    // The table of each visible column; empty when the server sent no table names.
    const QStringList &tableNames() const { return tables_; }

    // A value as the record set keeps it, from its type and its `size` bytes (NULL when the
    // size is negative).
    static DatabaseValue toValue(ColumnType type, const char *bytes, int32_t size);
    // The same from bytes of its own, which the value keeps (no copy).
    static DatabaseValue toValue(ColumnType type, QByteArray &&bytes);

private:
    // The value sizes of a packet, as they came, in one to five bytes each (the size plus one,
    // seven bits a byte): most values are short, and a packet holds as many sizes as values.
    class Sizes;
    bool readSizes(CubeSQLPayloadStream &payload, uint32_t rows, Sizes &sizes) const;
    bool readValues(CubeSQLPayloadStream &payload, uint32_t rows, Sizes &sizes);
    bool readColumnTexts(CubeSQLPayloadStream &payload, QStringList &into);
    void handOver(std::vector<DatabaseValue> &values);

    RowSink *sink_;
    qsizetype mostBytesEach_ = std::numeric_limits<qsizetype>::max();
    bool tooLarge_ = false;
    QStringList expected_;
    bool answersQuery_ = true;
    uint32_t cols_ = 0;
    bool rowid_ = false;
    QList<ColumnType> types_;
    QStringList names_;
    QStringList tables_;
    PackedRows rows_;
};

} // namespace platform::cubesql
