#pragma once
// The character encoding of a data file being imported, and its text as the UTF-8 bytes the
// delimited reader parses (separators and quotes are ASCII, so a UTF-8 text parses as the
// file means it). A byte order mark names the encoding and is never data. A file without one
// is UTF-16 when the ASCII in its start (letters, or at least the separators and line ends of
// a text in another script) stands beside zero bytes (LE or BE by where the zeros stand). Else
// the file's fields decide, read as the import reads them: a field whose bytes no text holds
// (control bytes, the bytes Windows-1252 leaves undefined: a BLOB the program wrote) has no
// vote and is kept as its bytes; of the other fields' bytes above ASCII, the file is UTF-8 when
// those that belong to UTF-8 characters are at least as many as those that belong to none
// (such stray bytes are kept as they stand, as the sqlite3 program's .import keeps them), and
// Windows-1252, what older spreadsheets write, when they are not. The decision is made once,
// from all of the file, and both the wizard and the import act on it.
#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <cstdint>
#include <functional>
#include <string>

class QIODevice;

class ImportTextEncoding {
public:
    enum class Kind { Utf8, Utf8Bom, Utf16LE, Utf16BE, Utf32LE, Utf32BE, Windows1252 };

    // What a reading of a whole file found: its encoding and, when that is UTF-8, how many of
    // the bytes of its text fields (not its BLOBs) belong to no UTF-8 character.
    struct Reading {
        Kind kind = Kind::Utf8;
        int64_t strayBytes = 0;
        bool isUtf8() const { return kind == Kind::Utf8 || kind == Kind::Utf8Bom; }
    };

    // The reading of all of `data`, whose fields end at `separator` (`escape` empty or one byte).
    static Reading read(QByteArrayView data, char separator = ',', const QByteArray &escape = {});
    // The reading of all of `file` from its start, a piece at a time, so that a large file never
    // stands in memory as a copy; `cancelled`, polled as it reads, ends it early (the reading is
    // then of the bytes read so far).
    static Reading read(QIODevice &file, char separator, const QByteArray &escape,
                        const std::function<bool()> &cancelled = {});
    // Whether a field's bytes are a BLOB's: no UTF-8, and holding bytes that no Windows-1252 text
    // holds (control bytes but TAB, CR and LF; the five bytes it leaves undefined).
    static bool isBlobField(QByteArrayView field);
    // The encoding's name as the wizard shows it ("UTF-16 LE").
    static QString name(Kind kind);
    // The length of the byte order mark `kind` begins with (0 for none).
    static qsizetype markLength(Kind kind);
    // `data` (a file's first bytes or all of them) as UTF-8 without its byte order mark, if it
    // has one. A
    // UTF-8 file's bytes are not copied: the result then refers to `data`'s buffer.
    static QByteArray toUtf8(const QByteArray &data, Kind kind);
    // The bytes the import parses: those of toUtf8, except that a Windows-1252 file is parsed as
    // it stands and its fields are decoded one at a time by appendField (its separators and
    // quotes are the same bytes), so that a BLOB in it keeps its bytes.
    static QByteArray parsedBytes(const QByteArray &data, Kind kind);
    // A field of parsedBytes appended to `out` as UTF-8: a Windows-1252 text decoded, every other
    // field as it stands.
    static void appendField(std::string &out, QByteArrayView field, Kind kind);
};
