#pragma once
// Reads delimited text (CSV, tab- or semicolon-separated) as raw bytes, one record at a time.
// No text-encoding conversion: a field is exactly the bytes kept for it.
//
// Format: fields end at the separator; records end at LF, CR or CR LF (LF CR is two ends).
// A field whose first byte is a double quote is quoted: separators and line ends inside it
// are data, "" stands for one quote, a quote followed by a separator or a line end closes
// it, a quote followed by any other byte is dropped (the field stays quoted). A quote
// inside an unquoted field makes the field malformed: it is stored empty, a parse-error
// line names it and the reader skips to the next separator or line end. The escape
// character is resolved once a field is complete: two in a row give one, a lone one is
// removed; it never protects a separator, a quote or a line end.
//
// Parser states:  fieldStart --"--> quoted --"--> quoteSeen --"--> quoted (one quote kept)
//                    |  other            ^--- other byte (quote dropped) ---/
//                    v                      quoteSeen --sep/EOL--> fieldStart
//                 unquoted --"--> malformed --(skip to sep/EOL)--> fieldStart
#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QStringList>

#include <cstdint>
#include <functional>

class QIODevice;

class DelimitedTextReader {
public:
    // One record as read: its number (the first record is 1) and its fields in file order.
    using RecordHandler = std::function<void(int64_t recordNumber, const QList<QByteArray> &fields)>;
    // Polled before each byte; true ends the read (the open record is then finished as at
    // the end of the file).
    using CancelRequest = std::function<bool()>;

    // `escape` is empty (no escape character) or one byte.
    DelimitedTextReader(char separator, QByteArray escape);

    // Reads all of `data`, handing every complete record to `onRecord`. Returns the
    // parse-error lines (malformed fields, a quote left open at the end).
    QStringList read(const QByteArray &data, const RecordHandler &onRecord, const CancelRequest &cancel = {});

    // `field` with the escape character resolved (pairs give one, lone ones are removed).
    static QByteArray resolveEscapes(const QByteArray &field, const QByteArray &escape);
    // The field names of the first line of `data` (up to CR, LF or CR LF), split at every
    // separator without regard to quotes, every double quote removed; an empty line gives none.
    // The start of `device` up to and including its first CR or LF (read in chunks, so a large
    // file is not read whole to learn its first line); all of it when it has no line end.
    static QByteArray readFirstLine(QIODevice &device);
    static QStringList firstLineFieldNames(const QByteArray &data, const QString &separator);
    // The separator preset for a file name by its last four characters (case ignored):
    // 0 comma (.csv, .mer), 1 tab (.tab, .tsv, .txt); -1 when the name presets nothing.
    static int presetSeparatorIndex(const QString &fileName);

private:
    // Malformed: a stray quote was just read; Skipping: the rest of that field is skipped.
    enum class State { FieldStart, Unquoted, Malformed, Skipping, Quoted, QuoteSeen };

    void handleByte(char byte);
    void handleFieldStart(char byte);
    void handleUnquoted(char byte);
    void handleQuoted(char byte);
    void handleQuoteSeen(char byte);
    void handleSkipping(char byte);
    void finishField();
    void finishRecord(char endByte);
    void finishAtEnd();
    void addError(const QString &line);
    bool isRecordEnd(char byte) const { return byte == '\n' || byte == '\r'; }

    const char separator_;
    const QByteArray escape_;
    // Run state of one read.
    const QByteArray *data_ = nullptr;
    qsizetype pos_ = 0;
    State state_ = State::FieldStart;
    int64_t fieldNumber_ = 1;
    int64_t recordNumber_ = 0;
    QByteArray field_;
    QList<QByteArray> row_;
    QStringList errors_;
    const RecordHandler *onRecord_ = nullptr;
};
