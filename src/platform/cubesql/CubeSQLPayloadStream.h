#pragma once
// A reply payload read front to back. Built on bytes in memory it hands them out where they lie;
// a stream of its own kind (CubeSQLSocketPayload) brings them piece by piece as they come, so
// that a large packet is never held whole: only the piece under way and the bytes of a value
// that spans pieces are. A read past the payload's end fails as a malformed reply; a piece that
// does not come fails as the transport says (cut, cancelled, a corrupt compressed stream).
#include "platform/cubesql/CubeSQLProtocol.h"

#include <QtCore/QByteArray>

#include <cstdint>

namespace platform::cubesql {

class CubeSQLPayloadStream {
public:
    explicit CubeSQLPayloadStream(QByteArray payload);
    virtual ~CubeSQLPayloadStream() = default;
    CubeSQLPayloadStream(const CubeSQLPayloadStream &) = delete;
    CubeSQLPayloadStream &operator=(const CubeSQLPayloadStream &) = delete;

    // The payload's bytes not yet read.
    int64_t remaining() const { return size_ - read_; }
    bool atEnd() const { return remaining() == 0; }
    // The next `n` bytes, valid until the next read; null when they are not there (failure()).
    const char *take(qsizetype n);
    // The next `n` bytes into `out`, which holds them alone: a large value is read straight into
    // its own bytes, never held in the buffer beside them.
    bool takeInto(QByteArray &out, qsizetype n);
    bool int32(int32_t &out);
    // A NUL-terminated text, valid until the next read; the NUL is read, not returned. A text
    // of more than `most` bytes is not read (false with no failure()): no more of the payload
    // is brought in looking for its end.
    bool cstring(QByteArrayView &out, qsizetype most);
    // Why the last read failed.
    const Failure &failure() const { return failure_; }

protected:
    // A payload of `size` bytes, none of them here yet.
    explicit CubeSQLPayloadStream(int64_t size);
    // Appends the payload's next bytes to `into`: at least one, at most `most`.
    virtual Failure fetch(QByteArray &into, qsizetype most);

private:
    // At least `n` unread bytes in the buffer.
    bool fill(qsizetype n);
    bool fail(Failure failure);

    QByteArray buffer_;
    qsizetype at_ = 0;    // the first unread byte of the buffer
    int64_t size_ = 0;    // of the whole payload
    int64_t read_ = 0;    // handed out so far
    int64_t fetched_ = 0; // brought into the buffer so far
    Failure failure_;
};

} // namespace platform::cubesql
