#include "platform/cubesql/CubeSQLCursorDecoder.h"

#include "platform/cubesql/CubeSQLReplyHeader.h"
#include "platform/cubesql/CubeSQLRequest.h"

#include <cstdint>
#include <cstring>

namespace platform::cubesql {

// A bounds-checked walk over a payload.
class CubeSQLCursorDecoder::Reader {
public:
    explicit Reader(const QByteArray &data) : data_(data) {}

    qsizetype remaining() const { return data_.size() - pos_; }
    bool atEnd() const { return pos_ == data_.size(); }

    bool int32(int32_t &out)
    {
        if (remaining() < 4)
            return false;
        out = int32_t(getUInt32(data_.constData() + pos_));
        pos_ += 4;
        return true;
    }
    bool bytes(qsizetype n, QByteArray &out)
    {
        if (n < 0 || remaining() < n)
            return false;
        out = data_.mid(pos_, n);
        pos_ += n;
        return true;
    }
    // The next `n` bytes where they lie, passed over; null when fewer remain.
    const char *take(qsizetype n)
    {
        if (n < 0 || remaining() < n)
            return nullptr;
        const char *at = data_.constData() + pos_;
        pos_ += n;
        return at;
    }
    // A NUL-terminated string; the NUL is consumed, not returned.
    bool cstring(QByteArray &out)
    {
        const char *start = data_.constData() + pos_;
        const void *nul = std::memchr(start, '\0', size_t(remaining()));
        if (!nul)
            return false;
        const qsizetype n = static_cast<const char *>(nul) - start;
        out = QByteArray(start, n);
        pos_ += n + 1;
        return true;
    }

private:
    const QByteArray &data_;
    qsizetype pos_ = 0;
};

// The value sizes of a packet (four bytes each, row-major, -1 for NULL), read where they lie in
// its payload rather than copied: a large packet holds as many sizes as values.
struct CubeSQLCursorDecoder::Sizes {
    const char *at = nullptr;
    int32_t operator[](size_t i) const { return int32_t(getUInt32(at + 4 * i)); }
};

bool CubeSQLCursorDecoder::mayHold(const CubeSQLReplyHeader &header, qsizetype payloadBytes, bool first) const
{
    const int64_t cols = first || header.cols != 0 ? header.cols : cols_;
    const int64_t rows = header.rows;
    if (first && cols > int64_t(kMaxResultColumns) + (header.has(replyflag::RowidColumn) ? 1 : 0))
        return false;
    // Each column's type and name (a NUL at least), and its table's name when flagged.
    const int64_t perColumn = first ? 5 + (header.has(replyflag::TableNames) ? 1 : 0) : 0;
    if (cols > 0 && perColumn * cols > payloadBytes)
        return false;
    if (rows == 0)
        return true;
    if (cols == 0)
        return false; // a row without columns takes no bytes: nothing would bound the rows
    // Four bytes of size for every value, without overflow.
    return rows <= (payloadBytes - perColumn * cols) / (4 * cols);
}

bool CubeSQLCursorDecoder::readFirst(const CubeSQLReplyHeader &header, const QByteArray &payload)
{
    cols_ = header.cols;
    rowid_ = header.has(replyflag::RowidColumn);
    if (rowid_ && cols_ == 0)
        return false;
    Reader reader(payload);
    if (qint64(cols_) * 4 > reader.remaining())
        return false;
    for (uint32_t c = 0; c < cols_; ++c) {
        int32_t type = 0;
        reader.int32(type);
        types_.append(ColumnType(type));
    }
    // Sizes come before the names, so read them first and the values after the names.
    Sizes sizes;
    if (!readSizes(reader, header.rows, sizes) || !readColumnTexts(reader, names_))
        return false;
    if (header.has(replyflag::TableNames) && !readColumnTexts(reader, tables_))
        return false;
    return readValues(reader, header.rows, sizes);
}

bool CubeSQLCursorDecoder::readNext(const CubeSQLReplyHeader &header, const QByteArray &payload)
{
    if (header.cols != 0 && header.cols != cols_)
        return false;
    Reader reader(payload);
    Sizes sizes;
    return readSizes(reader, header.rows, sizes) && readValues(reader, header.rows, sizes);
}

bool CubeSQLCursorDecoder::readSizes(Reader &reader, uint32_t rows, Sizes &sizes) const
{
    // A row without columns takes no bytes, so nothing would bound the number of rows.
    if (rows > 0 && cols_ == 0)
        return false;
    const qint64 count = qint64(rows) * cols_;
    if (count * 4 > reader.remaining())
        return false;
    sizes.at = reader.take(count * 4);
    for (qint64 i = 0; i < count; ++i)
        if (sizes[size_t(i)] < -1)
            return false;
    return true;
}

bool CubeSQLCursorDecoder::readColumnTexts(Reader &reader, QStringList &into)
{
    for (uint32_t c = 0; c < cols_; ++c) {
        QByteArray text;
        if (!reader.cstring(text))
            return false;
        if (c > 0 || !rowid_)
            into.append(QString::fromUtf8(text));
    }
    return true;
}

bool CubeSQLCursorDecoder::readValues(Reader &reader, uint32_t rows, const Sizes &sizes)
{
    const uint32_t first = rowid_ ? 1 : 0;
    size_t at = 0;
    for (uint32_t r = 0; r < rows; ++r) {
        for (uint32_t c = 0; c < cols_; ++c, ++at) {
            QByteArray bytes;
            const int32_t size = sizes[at];
            const bool isNull = size < 0;
            if (!isNull && !reader.bytes(size, bytes))
                return false;
            if (c >= first)
                rows_.add(toValue(types_[int(c)], isNull ? nullptr : &bytes));
        }
        rows_.endRow();
    }
    return reader.atEnd();
}

DatabaseValue CubeSQLCursorDecoder::toValue(ColumnType type, const QByteArray *bytes)
{
    if (!bytes)
        return DatabaseValue();
    if (type == ColumnType::Blob)
        return DatabaseValue::fromBlob(*bytes);
    // Other values travel as text, maybe with a terminating NUL that is not part of the value.
    QByteArray text = *bytes;
    if (text.endsWith('\0'))
        text.chop(1);
    bool ok = false;
    if (type == ColumnType::Integer || type == ColumnType::Boolean) {
        const qlonglong number = text.toLongLong(&ok);
        if (ok)
            return DatabaseValue::fromInteger(number);
    } else if (type == ColumnType::Float || type == ColumnType::Currency) {
        const double number = text.toDouble(&ok);
        if (ok)
            return DatabaseValue::fromReal(number);
    }
    // Text keeps its bytes as they came (not re-encoded), as does a number that does not parse.
    DatabaseValue value;
    value.type = ValueType::Text;
    value.bytes = text;
    return value;
}

RecordSetRef CubeSQLCursorDecoder::recordSet()
{
    const QStringList declaredTypes(names_.size(), QString());
    return std::make_shared<RecordSet>(names_, declaredTypes, std::move(rows_));
}

} // namespace platform::cubesql
