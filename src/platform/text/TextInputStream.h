#pragma once
// Reads a text file line by line or whole, decoding its bytes in `Encoding` (UTF-8 unless set).
// Lines end at LF, CR or CR LF, so files from any platform read alike. Lines are split on the
// bytes, which suits every encoding in which CR and LF are single bytes (not UTF-16/32).
// A UTF-8 byte order mark at the start of the file is skipped.
#include "platform/system/FolderItem.h"
#include "platform/text/TextEncoding.h"

#include <QtCore/QByteArray>
#include <QtCore/QFile>

namespace platform {

class TextInputStream {
public:
    TextInputStream() = default;
    TextInputStream(const TextInputStream &) = delete;
    TextInputStream &operator=(const TextInputStream &) = delete;

    // Opens `file` for reading; false when it is missing, a folder or unreadable.
    bool Open(const FolderItem &file);
    bool IsOpen() const { return file_.isOpen(); }

    // The next line without its end; the empty string at the end of the file.
    QString ReadLine();
    // Everything not read yet.
    QString ReadAll();
    // True once every byte has been read (or the stream is not open).
    bool EOF_();
    void Close();

    TextEncoding Encoding = Encodings::UTF8();

private:
    bool fill();
    QByteArray take(qsizetype count);

    QFile file_;
    QByteArray buffer_;
    qsizetype pos_ = 0;
};

} // namespace platform
