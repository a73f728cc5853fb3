#pragma once
// The character encoding of a data file being imported, and its text as the UTF-8 bytes the
// delimited reader parses (separators and quotes are ASCII, so a UTF-8 text parses as the
// file means it). A byte order mark names the encoding and is never data; a file without
// one is UTF-8 when its bytes are valid UTF-8, else Windows-1252, what older spreadsheets
// write: a file's bytes are never stored as text they are not.
#include <QtCore/QByteArray>
#include <QtCore/QString>

class ImportTextEncoding {
public:
    enum class Kind { Utf8, Utf8Bom, Utf16LE, Utf16BE, Utf32LE, Utf32BE, Windows1252 };

    // The encoding of a file whose first bytes are `head`; `whole` when `head` is all of it
    // (otherwise a character cut at its end does not count against UTF-8).
    static Kind detect(QByteArrayView head, bool whole);
    // The encoding's name as the wizard shows it ("UTF-16 LE").
    static QString name(Kind kind);
    // The length of the byte order mark `kind` begins with (0 for none).
    static qsizetype markLength(Kind kind);
    // `data` (a file's first bytes or all of them) as UTF-8 without its byte order mark. A
    // UTF-8 file's bytes are not copied: the result then refers to `data`'s buffer.
    static QByteArray toUtf8(const QByteArray &data, Kind kind);
};
