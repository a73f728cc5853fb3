#pragma once
// A text gathered from very many appended pieces (the lines of an SQL dump) in one byte block
// that grows in steps of 100000 bytes, so an append never copies the text gathered so far.
// Texts are held as their UTF-8 bytes; getString gives them back unchanged.
//
// One append may exceed the room left by at most one step: the block grows by exactly one
// step per append that does not fit, and a longer text is refused with OutOfBoundsException
// (nothing appended, the capacity one step larger). The buffer takes no lock.
#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <cstdint>

class FaString {
public:
    FaString();

    void appendString(const QString &text);
    // The first `length` bytes, as appended.
    QString getString() const;

    int64_t length() const { return length_; }
    int64_t totalLength() const { return totalLength_; }
    int64_t bufferSize() const { return bufferSize_; }

private:
    bool fits(int64_t n) const { return length_ + n <= totalLength_; }
    void grow();

    QByteArray mb;
    int64_t length_ = 0;
    int64_t totalLength_ = 0;
    int64_t bufferSize_ = 0;
};
