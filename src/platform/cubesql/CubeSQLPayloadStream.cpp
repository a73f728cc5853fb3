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
    buffer_.remove(0, at_);
    at_ = 0;
    while (have < n) {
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

bool CubeSQLPayloadStream::int32(int32_t &out)
{
    const char *at = take(4);
    if (at)
        out = int32_t(getUInt32(at));
    return at != nullptr;
}

bool CubeSQLPayloadStream::cstring(QByteArray &out)
{
    for (qsizetype searched = 0;; ++searched) {
        if (!fill(searched + 1))
            return false;
        const char *start = buffer_.constData() + at_;
        const qsizetype have = buffer_.size() - at_;
        if (const void *nul = std::memchr(start + searched, '\0', size_t(have - searched))) {
            const qsizetype n = static_cast<const char *>(nul) - start;
            out = QByteArray(start, n);
            take(n + 1);
            return true;
        }
        searched = have - 1;
    }
}

} // namespace platform::cubesql
