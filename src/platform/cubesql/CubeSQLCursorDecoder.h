#pragma once
// Turns the packets of a cursor reply into a record set. The first packet holds the column
// types, the value sizes (row-major, -1 for NULL), the column names, the table names when the
// header flags them, and the values; later packets of a chunked cursor hold sizes and values
// only. A rowid column the server adds in front is dropped. Every length is checked against
// the payload, so a malformed reply fails instead of reading past its end.
#include "platform/RecordSet.h"
#include "platform/cubesql/CubeSQLProtocol.h"

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QStringList>

namespace platform::cubesql {

struct CubeSQLReplyHeader;

class CubeSQLCursorDecoder {
public:
    // Whether a packet of `payloadBytes` can hold what its header announces (the first packet's
    // types and names, every packet's value sizes): checked before the packet is priced or read,
    // so that a header that does not add up is told as malformed, not as a want of memory. More
    // columns than SQLite allows are malformed too.
    bool mayHold(const CubeSQLReplyHeader &header, qsizetype payloadBytes, bool first) const;
    // Read the first / a further packet; false when it is malformed.
    bool readFirst(const CubeSQLReplyHeader &header, const QByteArray &payload);
    bool readNext(const CubeSQLReplyHeader &header, const QByteArray &payload);

    // The rows read so far, packed; the decoder is left without rows.
    RecordSetRef recordSet();
    // The table of each visible column; empty when the server sent no table names.
    const QStringList &tableNames() const { return tables_; }

    // A value as the record set keeps it, from its type and bytes (null for NULL).
    static DatabaseValue toValue(ColumnType type, const QByteArray *bytes);

private:
    class Reader;
    struct Sizes;
    bool readSizes(Reader &reader, uint32_t rows, Sizes &sizes) const;
    bool readValues(Reader &reader, uint32_t rows, const Sizes &sizes);
    bool readColumnTexts(Reader &reader, QStringList &into);

    uint32_t cols_ = 0;
    bool rowid_ = false;
    QList<ColumnType> types_;
    QStringList names_;
    QStringList tables_;
    PackedRows rows_;
};

} // namespace platform::cubesql
