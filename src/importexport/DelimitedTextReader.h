#pragma once
// Reads delimited text (CSV, tab- or semicolon-separated) as raw bytes, one record at a time.
// No text-encoding conversion: a field is exactly the bytes kept for it.
//
// Format: fields end at the separator; records end at LF, CR or CR LF (LF CR is two ends).
// A field whose first byte is a double quote is quoted: separators and line ends inside it
// are data, "" stands for one quote, a quote followed by a separator or a line end closes
// it, a quote followed by any other byte is kept with that byte (the field stays quoted). A quote
// inside an unquoted field is data, as other readers of CSV take it (6'2" stays 6'2").
// The escape character, when there is one, makes the byte after it data when that byte is
// a double quote, the separator, the escape character itself or a line end (CR LF counts
// as one): the escape is then dropped. Before any other byte, or at the end of the data, it
// escapes nothing and stays in the field as it stands (C:\temp\new keeps its backslashes).
//
// Parser states:  fieldStart --"--> quoted --"--> quoteSeen --"--> quoted (one quote kept)
//                    |  other            ^--- other byte (quote kept) ---/
//                    v                      quoteSeen --sep/EOL--> fieldStart
//                 unquoted --sep/EOL--> fieldStart
//                 fieldStart, unquoted, quoted --escape--> escapeSeen --next byte--> unquoted / quoted
#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QStringList>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class QIODevice;

class DelimitedTextReader {
public:
    // The fields of one record, in file order, lying end to end in one buffer: valid only
    // while the handler that receives them runs (the reader reuses the buffer).
    struct Fields {
        const char *bytes;
        const qsizetype *ends; // where each field ends in `bytes`; the next begins there
        qsizetype count;
        qsizetype start = 0; // where the record begins in the data read

        qsizetype size() const { return count; }
        QByteArrayView at(qsizetype i) const
        {
            const qsizetype begin = i == 0 ? 0 : ends[i - 1];
            return QByteArrayView(bytes + begin, ends[i] - begin);
        }
        // All the record's bytes, every field's bytes in turn.
        qsizetype byteCount() const { return count == 0 ? 0 : ends[count - 1]; }
        QList<QByteArray> toList() const;
    };
    // One record as read: its number (the first record is 1) and its fields.
    using RecordHandler = std::function<void(int64_t recordNumber, const Fields &fields)>;
    // Polled before each run of ordinary bytes and each special one; true ends the read (the
    // open record is then finished as at the end of the file).
    using CancelRequest = std::function<bool()>;

    // `escape` is empty (no escape character) or one byte.
    DelimitedTextReader(char separator, const QByteArray &escape);

    // Reads all of `data`, handing every complete record to `onRecord`. Returns the
    // parse-error lines (a quote left open at the end, whose record is
    // not handed on).
    QStringList read(const QByteArray &data, const RecordHandler &onRecord, const CancelRequest &cancel = {});

    // The start of `device` up to and including its first CR or LF (read in chunks, so a large
    // file is not read whole to learn its first line); all of it when it has no line end.
    static QByteArray readFirstLine(QIODevice &device);
    // The field names of the first record of `data` (UTF-8), read as every record is read, so
    // that the names line up with the fields of the records; an empty first line gives none.
    // At most `limit` names (all when negative): a line of a million fields costs no million strings.
    static QStringList firstLineFieldNames(const QByteArray &data, char separator, const QByteArray &escape,
                                           qsizetype limit = -1);
    // The number of fields of that first record (0 for an empty first line).
    static qsizetype firstLineFieldCount(const QByteArray &data, char separator, const QByteArray &escape);
    // Both in one read, which `cancel` may end early (the names and count are then partial).
    struct FirstLine {
        QStringList names;
        qsizetype fieldCount = 0;
    };
    static FirstLine firstLine(const QByteArray &data, char separator, const QByteArray &escape, qsizetype limit,
                               const CancelRequest &cancel = {});
    // The line (from 1) on which the byte at `offset` of `data` stands; lines end at LF, CR
    // or CR LF, as records do.
    static int64_t lineAt(QByteArrayView data, qsizetype offset);
    // The separator preset for a file name by its last four characters (case ignored):
    // 0 comma (.csv, .mer), 1 tab (.tab, .tsv, .txt, and .xls, the spreadsheet text the Excel
    // exports write); -1 when the name presets nothing.
    static int presetSeparatorIndex(const QString &fileName);

    // A quoted field that a double quote followed by other text (`1,"a" ,b`) left open across
    // line ends, so that lines of the file were folded into one record: the record (from 1),
    // the line the quote stands on, the field (from 1), and how many line ends the field took.
    struct Fold {
        int64_t record;
        int64_t line;
        int64_t field;
        int64_t lineEnds;
    };
    // The folds of the last read, in file order.
    const std::vector<Fold> &folds() const { return folds_; }

private:
    // EscapeSeen: the escape character was just read inside a field (escapedFrom_ says which kind).
    enum class State { FieldStart, Unquoted, Quoted, QuoteSeen, EscapeSeen };

    // Takes the ordinary bytes of an open field up to the next byte that can end or quote it.
    void takeRun();
    void handleByte(char byte);
    void handleFieldStart(char byte);
    void handleUnquoted(char byte);
    void handleQuoted(char byte);
    void handleQuoteSeen(char byte);
    void handleEscapeSeen(char byte);
    bool isEscape(char byte) const { return hasEscape_ && byte == escape_; }
    void finishField();
    bool fieldOpen() const { return qsizetype(bytes_.size()) > fieldStart_; }
    void finishRecord(char endByte);
    void finishAtEnd();
    void addError(const QString &line);
    bool isRecordEnd(char byte) const { return byte == '\n' || byte == '\r'; }

    const char separator_;
    const bool hasEscape_;
    const char escape_;
    // Run state of one read.
    const QByteArray *data_ = nullptr;
    qsizetype pos_ = 0;
    State state_ = State::FieldStart;
    State escapedFrom_ = State::Unquoted;
    int64_t fieldNumber_ = 1;
    int64_t recordNumber_ = 0;
    qsizetype recordStart_ = 0;
    // The open record: its fields' bytes end to end, where each finished field ends, and
    // where the open field begins. Kept between records so that reading allocates rarely.
    std::string bytes_;
    std::vector<qsizetype> ends_;
    qsizetype fieldStart_ = 0;
    QStringList errors_;
    const RecordHandler *onRecord_ = nullptr;
    // The open quoted field's first quote followed by other text (-1: none), and the line ends
    // read in the field since.
    qsizetype strayQuoteAt_ = -1;
    int64_t lineEndsAfterStrayQuote_ = 0;
    std::vector<Fold> folds_;
    // Lines counted up to an offset, for the folds' lines (asked for in growing offsets).
    qsizetype linesCountedTo_ = 0;
    int64_t lineOfCounted_ = 1;
    void countLineEndsAfterStrayQuote(const char *begin, const char *end);
    void noteFold();
};
