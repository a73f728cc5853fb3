#pragma once
// The character encoding of a data file being imported, and its text as the UTF-8 bytes the
// delimited reader parses (separators and quotes are ASCII, so a UTF-8 text parses as the
// file means it). A byte order mark names the encoding and is never data. A file without one
// is UTF-16 when the ASCII in its start (letters, or at least the separators and line ends of
// a text in another script) stands beside zero bytes (LE or BE by where the zeros stand). Else
// the file's fields decide, read as the import reads them: a field whose bytes no text holds
// (control bytes: a BLOB the program wrote) has no
// vote and is kept as its bytes, and so has every field of a column that holds such BLOBs (a
// short random id holds no such byte one time in ten, yet it is no more text than its
// neighbours); of the other fields' bytes above ASCII, the file is UTF-8 when
// those that belong to UTF-8 characters are at least as many as those that belong to none
// (such stray bytes are kept as they stand, as the sqlite3 program's .import keeps them). When
// they are not, ICU's detector names the encoding of those text fields (ImportCharsets):
// Windows-1252 (and Latin-1, its part), what older spreadsheets write, is decoded here, any
// other through ICU's converters; when it cannot be told for sure, the file is Unknown and its
// bytes are kept as they stand. The decision is made once, from all of the file, and both the
// wizard and the import act on it.
#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class QIODevice;

class ImportTextEncoding {
public:
    // Charset: an encoding ICU named (ImportCharsets), in `Reading::charset`. Unknown: the text
    // fields are no UTF-8 and no encoding could be told for sure, so their bytes are kept.
    enum class Kind { Utf8, Utf8Bom, Utf16LE, Utf16BE, Utf32LE, Utf32BE, Windows1252, Charset, Unknown };

    // What a reading of a whole file found: its encoding and, when that is UTF-8, how many of
    // the bytes of its text fields (not its BLOBs) belong to no UTF-8 character.
    struct Reading {
        Kind kind = Kind::Utf8;
        int64_t strayBytes = 0;
        // Whether the file holds any byte that is not text of UTF-8 (a stray byte, a NUL): only
        // then need its fields be looked at one by one.
        bool bytesSeen = false;
        // The file's columns (from 0) whose fields hold BLOBs: they had no vote, and none of
        // their fields is decoded.
        std::vector<bool> byteColumns;
        // The ICU name of a Charset reading; of an Unknown one, ICU's best guess, if any.
        QByteArray charset;
        bool isUtf8() const { return kind == Kind::Utf8 || kind == Kind::Utf8Bom; }
        bool isByteColumn(qsizetype column) const
        {
            return column < qsizetype(byteColumns.size()) && byteColumns[size_t(column)];
        }
    };

    // The reading of all of `data`, whose fields end at `separator` (`escape` empty or one byte).
    static Reading read(QByteArrayView data, char separator = ',', const QByteArray &escape = {});
    // The reading of all of `file` from its start, a piece at a time, so that a large file never
    // stands in memory as a copy; `cancelled`, polled as it reads, ends it early (the reading is
    // then of the bytes read so far).
    static Reading read(QIODevice &file, char separator, const QByteArray &escape,
                        const std::function<bool()> &cancelled = {});
    // Whether a field's bytes are a BLOB's: no UTF-8, and holding bytes that no text of any
    // encoding holds (control bytes but TAB, CR and LF, and DEL). The bytes Windows-1252 leaves
    // undefined are no sign: they lead characters of Shift-JIS and GB18030.
    static bool isBlobField(QByteArrayView field);
    // Whether a field, as the import parses it, is text of the file's encoding `kind`: it holds
    // no NUL, and it is UTF-8 (a file converted to UTF-8 included) or, in a Windows-1252 file or
    // one of an encoding not known, no BLOB's bytes.
    static bool isTextOf(QByteArrayView field, Kind kind);
    // The encoding's name as the wizard shows it ("UTF-16 LE", "Shift_JIS"); `charset` names a
    // Charset reading.
    static QString name(Kind kind, const QByteArray &charset = {});
    static QString name(const Reading &reading) { return name(reading.kind, reading.charset); }
    // The length of the byte order mark `kind` begins with (0 for none).
    static qsizetype markLength(Kind kind);
    // `data` (a file's first bytes or all of them) as UTF-8 without its byte order mark, if it
    // has one. A
    // UTF-8 file's bytes are not copied: the result then refers to `data`'s buffer.
    static QByteArray toUtf8(const QByteArray &data, Kind kind, const QByteArray &charset = {});
    // The bytes the import parses: those of toUtf8, except that a file of an encoding that
    // keeps ASCII (Windows-1252, a Charset, an Unknown one) is parsed as it stands and its fields
    // are decoded one at a time by appendField (its separators and quotes are the same bytes),
    // so that a BLOB in it keeps its bytes.
    static QByteArray parsedBytes(const QByteArray &data, Kind kind);
    // Whether the fields of parsedBytes are decoded one at a time.
    static bool decodesFields(Kind kind) { return kind == Kind::Windows1252 || kind == Kind::Charset; }
    // A field of parsedBytes appended to `out` as UTF-8: a text of Windows-1252 or of the
    // Charset decoded, every other field (and one that does not decode) as it stands.
    static void appendField(std::string &out, QByteArrayView field, Kind kind, const QByteArray &charset = {});
    // The same for a text of the encoding only: false, with nothing appended, for a field that
    // is none (a NUL, a BLOB's bytes, bytes that do not decode).
    static bool appendText(std::string &out, QByteArrayView field, Kind kind, const QByteArray &charset = {});
};
