#pragma once
// Reads a file's bytes, or writes a new content for a file with the same safety as
// TextOutputStream: a temporary file beside the target replaces it only on a successful Close().
// A stream is opened either for reading (Open) or for writing (Create), never both.
#include "platform/system/FolderItem.h"

#include <QtCore/QByteArray>

#include <memory>

class QFileDevice;

namespace platform {

class BinaryStream {
public:
    BinaryStream();
    ~BinaryStream();
    BinaryStream(const BinaryStream &) = delete;
    BinaryStream &operator=(const BinaryStream &) = delete;

    // Opens `file` for reading.
    bool Open(const FolderItem &file);
    // Starts a new content for `file`; `permissions` as in TextOutputStream::Create.
    bool Create(const FolderItem &file, int permissions = -1);

    // Up to `count` bytes from the current position; fewer at the end of the file.
    QByteArray Read(int64_t count);
    QByteArray ReadAll();
    void Write(const QByteArray &bytes);

    bool EOF_() const;
    int64_t Position() const;
    bool SetPosition(int64_t position);
    int64_t Length() const;
    // For a reader, closes the file. For a writer, replaces the target with what was written;
    // false (target untouched) after any failure.
    bool Close();

    bool IsOpen() const { return device_ != nullptr; }
    bool WriteError() const { return failed_; }

private:
    std::unique_ptr<QFileDevice> device_;
    bool writing_ = false;
    bool failed_ = false;
};

} // namespace platform
