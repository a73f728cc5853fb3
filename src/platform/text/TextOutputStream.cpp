/*
 * Turns text into bytes and feeds them to a QSaveFile that is held from a successful Create or
 * Append until Close. Write, WriteLine and the copy made by Append all pass through writeBytes,
 * where the first failure sets failed_ and stops later writes. Close hands that flag to the
 * commit, so one lost write keeps the target as it was.
 */
#include "platform/text/TextOutputStream.h"

#include "platform/system/AtomicWriter.h"

#include <QtCore/QFile>
#include <QtCore/QSaveFile>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace platform {

TextOutputStream::TextOutputStream() = default;

// Without Close() the QSaveFile is destroyed uncommitted: it removes its temporary file.
TextOutputStream::~TextOutputStream() = default;

bool TextOutputStream::Create(const FolderItem &file, int permissions)
{
    file_ = std::make_unique<QSaveFile>();
    failed_ = false;
    error_.clear();
    if (!openAtomicWriter(*file_, file, permissions)) {
        // A folder in the file's place is refused before the system is asked: say so ourselves.
        error_ = file.Directory() ? QString::fromLocal8Bit(std::strerror(EISDIR)) : file_->errorString();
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
        // The old content is held whole in memory and read before Create, so a failed read starts
        // no new file.
        existing = current.readAll();
        if (current.error() != QFileDevice::NoError)
            return false;
    }
    if (!Create(file, permissions))
        return false;
    // A failure here still returns true; it shows in WriteError and in Close.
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
    if (failed_)
        return;
    const qint64 written = file_->write(bytes);
    if (written == bytes.size())
        return;
    failed_ = true;
    // write gives -1 on error, hence the floor of 0: with 4 of 10 bytes written the last 6 are
    // passed on, after -1 all 10.
    error_ = shortWriteReason(*file_, QByteArrayView(bytes).sliced(qsizetype(std::max<qint64>(written, 0))));
}

bool TextOutputStream::Close()
{
    if (!file_)
        return false;
    QString reason;
    const bool committed = commitAtomicWriter(*file_, failed_, &reason);
    // The reason of an earlier failed write is kept over the commit's.
    if (!committed && error_.isEmpty())
        error_ = reason;
    failed_ = failed_ || !committed;
    file_.reset();
    return committed;
}

bool TextOutputStream::IsOpen() const { return file_ != nullptr; }

} // namespace platform
