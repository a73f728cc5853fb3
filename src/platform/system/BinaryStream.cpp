/*
 * Reads a file through a QFile or writes one through a QSaveFile, both held in one device pointer,
 * with writing_ telling which calls are accepted. Open and Create first drop the device held
 * before, which discards a writer that was not committed. A failed write is remembered in failed_
 * and takes effect at Close, which hands it to commitAtomicWriter.
 */
#include "platform/system/BinaryStream.h"

#include "platform/system/AtomicWriter.h"

#include <QtCore/QFile>
#include <QtCore/QSaveFile>

namespace platform {

BinaryStream::BinaryStream() = default;

// A writer destroyed without Close() discards its temporary file: the target stays untouched.
BinaryStream::~BinaryStream() = default;

bool BinaryStream::Open(const FolderItem &file)
{
    device_.reset();
    writing_ = failed_ = false;
    if (!file.IsValid() || file.Directory())
        return false;
    auto reader = std::make_unique<QFile>(file.NativePath());
    if (!reader->open(QIODevice::ReadOnly))
        return false;
    device_ = std::move(reader);
    return true;
}

bool BinaryStream::Create(const FolderItem &file, int permissions)
{
    device_.reset();
    writing_ = true;
    failed_ = false;
    auto writer = std::make_unique<QSaveFile>();
    if (!openAtomicWriter(*writer, file, permissions))
        return false;
    device_ = std::move(writer);
    return true;
}

QByteArray BinaryStream::Read(int64_t count)
{
    if (!device_ || writing_ || count <= 0)
        return QByteArray();
    return device_->read(count);
}

QByteArray BinaryStream::ReadAll()
{
    if (!device_ || writing_)
        return QByteArray();
    return device_->readAll();
}

void BinaryStream::Write(const QByteArray &bytes)
{
    if (!device_ || !writing_) {
        failed_ = true;
        return;
    }
    // After one short write the later ones are skipped, since the content can no longer be
    // complete.
    if (!failed_ && device_->write(bytes) != bytes.size())
        failed_ = true;
}

// Without a device this is true, so a read loop after a failed Open stops at once; a writer with a
// device is never at its end.
bool BinaryStream::EOF_() const { return !device_ || (!writing_ && device_->atEnd()); }

int64_t BinaryStream::Position() const { return device_ ? device_->pos() : 0; }

bool BinaryStream::SetPosition(int64_t position) { return device_ && !writing_ && device_->seek(position); }

int64_t BinaryStream::Length() const { return device_ ? device_->size() : 0; }

bool BinaryStream::Close()
{
    if (!device_)
        return false;
    bool ok = true;
    if (writing_) {
        // The cast holds because a device together with writing_ comes only from Create, which
        // stores a QSaveFile.
        ok = commitAtomicWriter(*static_cast<QSaveFile *>(device_.get()), failed_);
        failed_ = failed_ || !ok;
    }
    device_.reset();
    return ok;
}

} // namespace platform
