#include "platform/cubesql/CubeSQLCursorDecoder.h"

#include "platform/sqlite/RowSink.h"
#include "platform/cubesql/CubeSQLExpectedColumns.h"
#include "platform/cubesql/CubeSQLPayloadStream.h"
#include "platform/cubesql/CubeSQLReplyHeader.h"
#include "platform/cubesql/CubeSQLRequest.h"
#include "platform/memory/MappedAllocator.h"

#include <algorithm>
#include <cstdint>
#include <deque>
#include <memory>

namespace platform::cubesql {

namespace {
// How many value sizes are taken from the payload at once.
constexpr int64_t kSizesAtOnce = 16384;
// A value longer than this is read straight into bytes of its own, and one skipped is read past
// in pieces of this size: the payload's buffer never holds it.
constexpr qsizetype kOwnBytesFrom = 64 * 1024;
} // namespace

// Kept in chunks, each let go once its sizes are read: the sizes of a packet of a million rows
// are megabytes, which would otherwise stay beside the rows made from them until the last. The
// chunks are pages mapped for them alone, so that each goes back to the system when let go; from
// the C library, the freed chunks would stay with the process.
class CubeSQLCursorDecoder::Sizes {
public:
    void add(int32_t size)
    {
        valueBytes_ += std::max(size, 0);
        for (uint32_t rest = uint32_t(size) + 1;; rest >>= 7) {
            if (rest < 0x80) {
                put(uint8_t(rest));
                return;
            }
            put(uint8_t(rest | 0x80));
        }
    }
    // The sizes in the order they came.
    int32_t next()
    {
        uint32_t value = 0;
        for (int shift = 0;; shift += 7) {
            const uint8_t byte = get();
            value |= uint32_t(byte & 0x7F) << shift;
            if (byte < 0x80)
                return int32_t(value - 1);
        }
    }
    // What the values of these sizes hold together.
    int64_t valueBytes() const { return valueBytes_; }

private:
    static constexpr size_t kChunkBytes = kMappedBytes;
    struct Unmap {
        void operator()(uint8_t *pages) const { UnmapPages(pages, kChunkBytes); }
    };

    void put(uint8_t byte)
    {
        if (written_ == kChunkBytes) {
            chunks_.emplace_back(static_cast<uint8_t *>(MapPages(kChunkBytes)));
            written_ = 0;
        }
        chunks_.back()[written_++] = byte;
    }
    uint8_t get()
    {
        if (read_ == kChunkBytes) {
            chunks_.pop_front();
            read_ = 0;
        }
        return chunks_.front()[read_++];
    }

    std::deque<std::unique_ptr<uint8_t[], Unmap>> chunks_;
    size_t written_ = kChunkBytes; // in the last chunk
    size_t read_ = 0;              // in the first chunk
    int64_t valueBytes_ = 0;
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
    CubeSQLPayloadStream stream(payload);
    return readFirst(header, stream);
}

bool CubeSQLCursorDecoder::readNext(const CubeSQLReplyHeader &header, const QByteArray &payload)
{
    CubeSQLPayloadStream stream(payload);
    return readNext(header, stream);
}

// Sizes come before the names, so they are kept until the values behind the names are read.
bool CubeSQLCursorDecoder::readFirst(const CubeSQLReplyHeader &header, CubeSQLPayloadStream &payload)
{
    cols_ = header.cols;
    rowid_ = header.has(replyflag::RowidColumn);
    if (rowid_ && cols_ == 0)
        return false;
    if (qint64(cols_) * 4 > payload.remaining())
        return false;
    for (uint32_t c = 0; c < cols_; ++c) {
        int32_t type = 0;
        payload.int32(type);
        types_.append(ColumnType(type));
    }
    Sizes sizes;
    if (!readSizes(payload, header.rows, sizes) || !readColumnTexts(payload, names_))
        return false;
    if (header.has(replyflag::TableNames) && !readColumnTexts(payload, tables_))
        return false;
    if (sizes.valueBytes() != payload.remaining())
        return false;
    answersQuery_ = CubeSQLExpectedColumns::answers(expected_, names_);
    if (!answersQuery_)
        return false;
    if (sink_) {
        sink_->DeclaredTypes(QStringList(names_.size(), QString()));
        sink_->Columns(names_);
    }
    return readValues(payload, header.rows, sizes);
}

bool CubeSQLCursorDecoder::readNext(const CubeSQLReplyHeader &header, CubeSQLPayloadStream &payload)
{
    if (header.cols != 0 && header.cols != cols_)
        return false;
    Sizes sizes;
    return readSizes(payload, header.rows, sizes) && sizes.valueBytes() == payload.remaining() &&
           readValues(payload, header.rows, sizes);
}

bool CubeSQLCursorDecoder::readSizes(CubeSQLPayloadStream &payload, uint32_t rows, Sizes &sizes) const
{
    // A row without columns takes no bytes, so nothing would bound the number of rows; one of
    // the row id alone has no column to show either.
    if (rows > 0 && cols_ <= (rowid_ ? 1u : 0u))
        return false;
    const int64_t count = int64_t(rows) * cols_;
    if (count * 4 > payload.remaining())
        return false;
    for (int64_t done = 0; done < count;) {
        const int64_t n = std::min(kSizesAtOnce, count - done);
        const char *at = payload.take(qsizetype(n * 4));
        if (!at)
            return false;
        for (int64_t i = 0; i < n; ++i) {
            const auto size = int32_t(getUInt32(at + 4 * i));
            if (size < -1)
                return false;
            sizes.add(size);
        }
        done += n;
    }
    return true;
}

// Each name is made text from where it lies in the payload, without a copy of its bytes.
bool CubeSQLCursorDecoder::readColumnTexts(CubeSQLPayloadStream &payload, QStringList &into)
{
    for (uint32_t c = 0; c < cols_; ++c) {
        QByteArrayView text;
        if (!payload.cstring(text, mostBytesEach_)) {
            tooLarge_ = !payload.failure();
            return false;
        }
        if (c > 0 || !rowid_)
            into.append(QString::fromUtf8(text));
    }
    return true;
}

// A row's values are read one by one and handed over together; a long value is read into bytes
// of its own, which it keeps. A receiver that keeps no more rows has the rest counted, their
// bytes read past.
bool CubeSQLCursorDecoder::readValues(CubeSQLPayloadStream &payload, uint32_t rows, Sizes &sizes)
{
    const uint32_t first = rowid_ ? 1 : 0;
    std::vector<int32_t> rowSizes(cols_);
    std::vector<DatabaseValue> values;
    for (uint32_t r = 0; r < rows; ++r) {
        for (int32_t &size : rowSizes)
            size = sizes.next();
        if (sink_ && sink_->Full()) {
            for (const int32_t size : rowSizes)
                for (qsizetype left = std::max(size, 0); left > 0; left -= kOwnBytesFrom)
                    if (!payload.take(std::min(left, kOwnBytesFrom)))
                        return false;
            sink_->Skip();
            continue;
        }
        values.resize(cols_ - first);
        for (uint32_t c = 0; c < cols_; ++c) {
            const int32_t size = rowSizes[c];
            if (size > mostBytesEach_) {
                tooLarge_ = true;
                return false;
            }
            DatabaseValue value;
            if (size > kOwnBytesFrom) {
                QByteArray bytes;
                if (!payload.takeInto(bytes, size))
                    return false;
                value = toValue(types_[int(c)], std::move(bytes));
            } else {
                const char *at = payload.take(std::max(size, 0));
                if (!at)
                    return false;
                value = toValue(types_[int(c)], at, size);
            }
            if (c >= first)
                values[c - first] = std::move(value);
        }
        handOver(values);
    }
    return payload.atEnd();
}

void CubeSQLCursorDecoder::handOver(std::vector<DatabaseValue> &values)
{
    if (sink_) {
        sink_->Row(values);
        return;
    }
    for (const DatabaseValue &value : values)
        rows_.add(value);
    rows_.endRow();
}

DatabaseValue CubeSQLCursorDecoder::toValue(ColumnType type, const char *bytes, int32_t size)
{
    if (size < 0)
        return DatabaseValue();
    const QByteArrayView raw(bytes, size);
    if (type == ColumnType::Blob)
        return DatabaseValue::fromBlob(raw.toByteArray());
    // Other values travel as text, maybe with a terminating NUL that is not part of the value.
    const QByteArrayView text = raw.endsWith('\0') ? raw.chopped(1) : raw;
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
    value.bytes = text.toByteArray();
    return value;
}

DatabaseValue CubeSQLCursorDecoder::toValue(ColumnType type, QByteArray &&bytes)
{
    if (type == ColumnType::Blob) {
        DatabaseValue value;
        value.type = ValueType::Blob;
        value.bytes = std::move(bytes);
        return value;
    }
    if (bytes.endsWith('\0'))
        bytes.chop(1);
    if (type == ColumnType::Integer || type == ColumnType::Boolean || type == ColumnType::Float ||
        type == ColumnType::Currency)
        return toValue(type, bytes.constData(), int32_t(bytes.size()));
    DatabaseValue value;
    value.type = ValueType::Text;
    value.bytes = std::move(bytes);
    return value;
}

RecordSetRef CubeSQLCursorDecoder::recordSet()
{
    const QStringList declaredTypes(names_.size(), QString());
    return std::make_shared<RecordSet>(names_, declaredTypes, std::move(rows_));
}

} // namespace platform::cubesql
