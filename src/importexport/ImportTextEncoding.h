#pragma once
// The character encoding of a data file being imported, and its text as the UTF-8 bytes the
// delimited reader parses (separators and quotes are ASCII, so a UTF-8 text parses as the
// file means it). A byte order mark names the encoding and is never data. A file without one
// is UTF-16 when every other byte of its start is 00 (LE or BE by where the zeros stand); else
// it is UTF-8 when its characters of more than one byte are at least as many as its bytes that
// belong to no UTF-8 character (those stray bytes are kept as they stand, as the sqlite3
// program's .import keeps them), and Windows-1252, what older spreadsheets write, when they are
// not. The decision is made once, from all of the file's bytes, and both the wizard and the
// import act on it.
#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <cstdint>
#include <functional>

class QIODevice;

class ImportTextEncoding {
public:
    enum class Kind { Utf8, Utf8Bom, Utf16LE, Utf16BE, Utf32LE, Utf32BE, Windows1252 };

    // What a reading of a whole file found: its encoding and, when that is UTF-8, how many of
    // its bytes belong to no UTF-8 character.
    struct Reading {
        Kind kind = Kind::Utf8;
        int64_t strayBytes = 0;
        bool isUtf8() const { return kind == Kind::Utf8 || kind == Kind::Utf8Bom; }
    };

    // The reading of all of `data`.
    static Reading read(QByteArrayView data);
    // The reading of all of `file` from its start, a piece at a time, so that a large file never
    // stands in memory; `cancelled`, polled between pieces, ends it early (the reading is then
    // of the bytes read so far).
    static Reading read(QIODevice &file, const std::function<bool()> &cancelled = {});
    // The encoding's name as the wizard shows it ("UTF-16 LE").
    static QString name(Kind kind);
    // The length of the byte order mark `kind` begins with (0 for none).
    static qsizetype markLength(Kind kind);
    // `data` (a file's first bytes or all of them) as UTF-8 without its byte order mark, if it
    // has one. A
    // UTF-8 file's bytes are not copied: the result then refers to `data`'s buffer.
    static QByteArray toUtf8(const QByteArray &data, Kind kind);
};
