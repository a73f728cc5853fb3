#include "platform/TextOutputStream.h"

#include <QtCore/QFile>
#include <QtCore/QSaveFile>

#include <sys/stat.h>

namespace platform {

bool openAtomicWriter(QSaveFile &save, const FolderItem &target, int permissions)
{
    if (!target.IsValid() || target.Directory())
        return false;
    save.setFileName(target.NativePath());
    if (!save.open(QIODevice::WriteOnly))
        return false;
    // Set on the temporary file before any content reaches the disk, so a private file is
    // never readable by others, not even for a moment.
    if (permissions >= 0 && ::fchmod(save.handle(), mode_t(permissions)) != 0) {
        save.cancelWriting();
        save.commit(); // only discards the temporary file
        return false;
    }
    return true;
}

TextOutputStream::TextOutputStream() = default;

// Without Close() the QSaveFile is destroyed uncommitted: it removes its temporary file.
TextOutputStream::~TextOutputStream() = default;

bool TextOutputStream::Create(const FolderItem &file, int permissions)
{
    file_ = std::make_unique<QSaveFile>();
    failed_ = false;
    if (!openAtomicWriter(*file_, file, permissions)) {
        file_.reset();
        return false;
    }
    return true;
}

bool TextOutputStream::Append(const FolderItem &file, int permissions)
{
    QByteArray existing;
    if (file.Exists()) {
        QFile current(file.NativePath());
        if (!current.open(QIODevice::ReadOnly))
            return false;
        existing = current.readAll();
        if (current.error() != QFileDevice::NoError)
            return false;
    }
    if (!Create(file, permissions))
        return false;
    writeBytes(existing);
    return true;
}

void TextOutputStream::Write(const QString &text) { writeBytes(Encoding.fromUnicode(text)); }

void TextOutputStream::WriteLine(const QString &text) { Write(text + Delimiter); }

void TextOutputStream::writeBytes(const QByteArray &bytes)
{
    if (!file_) {
        failed_ = true;
        return;
    }
    if (!failed_ && file_->write(bytes) != bytes.size())
        failed_ = true;
}

bool TextOutputStream::Close()
{
    if (!file_)
        return false;
    if (failed_)
        file_->cancelWriting();
    const bool committed = file_->commit() && !failed_;
    file_.reset();
    return committed;
}

bool TextOutputStream::IsOpen() const { return file_ != nullptr; }

} // namespace platform
