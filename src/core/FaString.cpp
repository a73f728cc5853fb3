#include "core/FaString.h"

#include "platform/system/RuntimeExceptions.h"

#include <cstring>

FaString::FaString() : bufferSize_(100000)
{
    mb.resize(bufferSize_);
    totalLength_ = bufferSize_;
}

void FaString::appendString(const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    const int64_t n = bytes.size();
    if (!fits(n))
        grow();
    if (!fits(n))
        throw platform::OutOfBoundsException();
    std::memcpy(mb.data() + length_, bytes.constData(), size_t(n));
    length_ += n;
}

// Grows by one step; a failed allocation leaves the block and its capacity as they were.
void FaString::grow()
{
    mb.resize(totalLength_ + bufferSize_);
    totalLength_ += bufferSize_;
}

QString FaString::getString() const { return QString::fromUtf8(mb.constData(), length_); }
