#pragma once
// Writes a text file safely: everything goes to a temporary file beside the target, and only a
// successful Close() puts it in the target's place (one rename). A stream destroyed without
// Close(), or one in which any write failed, leaves the target exactly as it was.
//
//   closed --Create/Append ok--> writing --Close: all written--> closed, target replaced
//                                   |------Close after a failed write / destroyed--> target untouched
#include "platform/system/FolderItem.h"
#include "platform/text/TextEncoding.h"

#include <memory>

class QSaveFile;

namespace platform {

class TextOutputStream {
public:
    TextOutputStream();
    ~TextOutputStream();
    TextOutputStream(const TextOutputStream &) = delete;
    TextOutputStream &operator=(const TextOutputStream &) = delete;

    // Starts a new content for `file`. `permissions` (e.g. 0600), when not negative, is applied
    // to the new file before anything is written; otherwise an existing target keeps its own.
    bool Create(const FolderItem &file, int permissions = -1);
    // As Create, but the new content starts with the target's current bytes.
    bool Append(const FolderItem &file, int permissions = -1);

    void Write(const QString &text);
    // Bytes as they are, for values that must reach the file unconverted (a blob's bytes).
    void WriteBytes(const QByteArray &bytes) { writeBytes(bytes); }
    // `text` followed by `Delimiter`.
    void WriteLine(const QString &text = QString());
    // Replaces the target with what was written; false (target untouched) after any failure.
    bool Close();

    bool IsOpen() const;
    // True once a write has failed; Close() will then leave the target untouched.
    bool WriteError() const { return failed_; }
    // Why the latest Create, write or Close failed, as the system says it ("" when none did).
    const QString &ErrorString() const { return error_; }

    TextEncoding Encoding = Encodings::UTF8();
    QString Delimiter = QStringLiteral("\n");

private:
    void writeBytes(const QByteArray &bytes);

    std::unique_ptr<QSaveFile> file_;
    bool failed_ = false;
    QString error_;
};

} // namespace platform
