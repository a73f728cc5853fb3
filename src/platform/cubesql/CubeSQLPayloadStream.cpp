/*
 * Hands out a payload through a sliding buffer: fill() makes enough bytes contiguous for take(),
 * int32() and cstring(), while takeInto() empties the buffer and fetches the rest straight into
 * the caller's array. The counters must move together: fetched_ - read_ equals the unread bytes
 * from at_ to the buffer's end.
 */
#include "platform/cubesql/CubeSQLPayloadStream.h"

#include "platform/cubesql/CubeSQLRequest.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace platform::cubesql {

namespace {
// What one fetch brings at least, when the payload holds that much more.
constexpr qsizetype kPiece = 256 * 1024;

Failure malformed() { return {clienterror::MalformedReply, QStringLiteral("The server sent a malformed reply.")}; }
} // namespace

CubeSQLPayloadStream::CubeSQLPayloadStream(QByteArray payload)
    : buffer_(std::move(payload)), size_(buffer_.size()), fetched_(buffer_.size())
{
}

CubeSQLPayloadStream::CubeSQLPayloadStream(int64_t size) : size_(size) {}

// A payload built from bytes starts with fetched_ equal to size_, so its reads end before they get
// here.
Failure CubeSQLPayloadStream::fetch(QByteArray &, qsizetype) { return malformed(); }

bool CubeSQLPayloadStream::fail(Failure failure)
{
    failure_ = std::move(failure);
    return false;
}

// The bytes read go before new ones come, so the buffer holds a piece and what spans into it.
bool CubeSQLPayloadStream::fill(qsizetype n)
{
    qsizetype have = buffer_.size() - at_;
    if (have >= n)
        return true;
    if (n > remaining())
        return fail(malformed());
    // This moves the unread bytes to the front, which is why a pointer from an earlier read is no
    // longer valid.
    buffer_.remove(0, at_);
    at_ = 0;
    // What a long text needed goes back once it has been read.
    if (buffer_.capacity() > 4 * kPiece && n <= kPiece)
        buffer_.squeeze();
    while (have < n) {
        // Small reads still ask for a whole piece: 4 bytes wanted with 1 at hand asks for 262144,
        // not 3, unless less of the payload is left. A fetch may bring less than asked, hence the
        // loop.
        const qsizetype most = qsizetype(std::min<int64_t>(size_ - fetched_, std::max(kPiece, n - have)));
        if (Failure failure = fetch(buffer_, most))
            return fail(std::move(failure));
        fetched_ += buffer_.size() - have;
        have = buffer_.size();
    }
    return true;
}

const char *CubeSQLPayloadStream::take(qsizetype n)
{
    if (n < 0 || !fill(n))
        return nullptr;
    const char *at = buffer_.constData() + at_;
    at_ += n;
    read_ += n;
    return at;
}

bool CubeSQLPayloadStream::takeInto(QByteArray &out, qsizetype n)
{
    out.clear();
    if (n < 0 || n > remaining())
        return fail(malformed());
    // The length was checked against the payload first, so a wrong one cannot reserve more than
    // the payload holds.
    out.reserve(n);
    const qsizetype buffered = std::min(n, buffer_.size() - at_);
    out.append(buffer_.constData() + at_, buffered);
    at_ += buffered;
    read_ += buffered;
    // The rest comes piece by piece into its place.
    while (out.size() < n) {
        const qsizetype had = out.size();
        if (Failure failure = fetch(out, std::min<qsizetype>(n - had, kPiece)))
            return fail(std::move(failure));
        fetched_ += out.size() - had;
        read_ += out.size() - had;
    }
    return true;
}

bool CubeSQLPayloadStream::int32(int32_t &out)
{
    const char *at = take(4);
    if (at)
        out = int32_t(getUInt32(at));
    return at != nullptr;
}

bool CubeSQLPayloadStream::cstring(QByteArrayView &out, qsizetype most)
{
    for (qsizetype searched = 0;; ++searched) {
        if (searched > most) {
            failure_ = {};
            return false;
        }
        if (!fill(searched + 1))
            return false;
        const char *start = buffer_.constData() + at_;
        const qsizetype have = buffer_.size() - at_;
        if (const void *nul = std::memchr(start + searched, '\0', size_t(have - searched))) {
            const qsizetype n = static_cast<const char *>(nul) - start;
            // A piece can reach past the limit, so a NUL found in it may still end too long a
            // text.
            if (n > most) {
                failure_ = {};
                return false;
            }
            out = QByteArrayView(start, n);
            take(n + 1);
            return true;
        }
        // The loop's increment makes this `have`: after 10 bytes without a NUL, the next round
        // asks fill() for 11 and searches only the new ones.
        searched = have - 1;
    }
}

} // namespace platform::cubesql
