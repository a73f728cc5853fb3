#include "importexport/DelimitedTextReader.h"

#include <QtCore/QIODevice>

#include <algorithm>
#include <cstring>
#include <utility>

DelimitedTextReader::DelimitedTextReader(char separator, const QByteArray &escape)
    : separator_(separator), hasEscape_(!escape.isEmpty()), escape_(escape.isEmpty() ? '\0' : escape.at(0))
{
}

QStringList DelimitedTextReader::read(const QByteArray &data, const RecordHandler &onRecord,
                                      const CancelRequest &cancel)
{
    data_ = &data;
    onRecord_ = &onRecord;
    pos_ = 0;
    state_ = State::FieldStart;
    fieldNumber_ = 1;
    recordNumber_ = 0;
    bytes_.clear();
    ends_.clear();
    fieldStart_ = 0;
    errors_.clear();
    strayQuoteAt_ = -1;
    lineEndsAfterStrayQuote_ = 0;
    folds_.clear();
    linesCountedTo_ = 0;
    lineOfCounted_ = 1;
    while (pos_ < data.size()) {
        if (cancel && cancel())
            break;
        takeRun();
        if (pos_ < data.size())
            handleByte(data.at(pos_++));
    }
    finishAtEnd();
    data_ = nullptr;
    onRecord_ = nullptr;
    return errors_;
}

// Most bytes are plain field content: taken a run at a time, they skip the per-byte states.
void DelimitedTextReader::takeRun()
{
    if (state_ != State::Unquoted && state_ != State::Quoted)
        return;
    const char *begin = data_->constData() + pos_;
    const char *end = data_->constData() + data_->size();
    const char *stop = begin;
    if (state_ == State::Quoted) {
        stop = static_cast<const char *>(std::memchr(begin, '"', size_t(end - begin)));
        if (!stop)
            stop = end;
        if (hasEscape_) {
            const void *escape = std::memchr(begin, escape_, size_t(stop - begin));
            if (escape)
                stop = static_cast<const char *>(escape);
        }
    } else {
        while (stop < end && *stop != separator_ && !isRecordEnd(*stop) && !isEscape(*stop))
            ++stop;
    }
    if (strayQuoteAt_ >= 0)
        countLineEndsAfterStrayQuote(begin, stop);
    bytes_.append(begin, size_t(stop - begin));
    pos_ += stop - begin;
}

// CR LF is one line end; so is a CR or an LF alone.
void DelimitedTextReader::countLineEndsAfterStrayQuote(const char *begin, const char *end)
{
    for (const char *at = begin; at < end; ++at)
        lineEndsAfterStrayQuote_ += *at == '\n' || (*at == '\r' && (at + 1 >= end || at[1] != '\n'));
}

// Called as a field ends: a stray quote that kept it open across line ends is one fold.
void DelimitedTextReader::noteFold()
{
    if (strayQuoteAt_ >= 0 && lineEndsAfterStrayQuote_ > 0) {
        lineOfCounted_ += lineAt(QByteArrayView(*data_).sliced(linesCountedTo_), strayQuoteAt_ - linesCountedTo_) - 1;
        linesCountedTo_ = strayQuoteAt_;
        folds_.push_back({recordNumber_, lineOfCounted_, fieldNumber_, lineEndsAfterStrayQuote_});
    }
    strayQuoteAt_ = -1;
    lineEndsAfterStrayQuote_ = 0;
}

void DelimitedTextReader::handleByte(char byte)
{
    switch (state_) {
    case State::FieldStart: handleFieldStart(byte); break;
    case State::Unquoted: handleUnquoted(byte); break;
    case State::Quoted: handleQuoted(byte); break;
    case State::QuoteSeen: handleQuoteSeen(byte); break;
    case State::EscapeSeen: handleEscapeSeen(byte); break;
    }
}

void DelimitedTextReader::handleFieldStart(char byte)
{
    if (fieldNumber_ == 1) {
        ++recordNumber_;
        recordStart_ = pos_ - 1;
    }
    if (byte == separator_) {
        finishField();
        ++fieldNumber_;
    } else if (byte == '"') {
        state_ = State::Quoted;
    } else if (isRecordEnd(byte)) {
        finishField();
        finishRecord(byte);
    } else if (isEscape(byte)) {
        escapedFrom_ = State::Unquoted;
        state_ = State::EscapeSeen;
    } else {
        bytes_.push_back(byte);
        state_ = State::Unquoted;
    }
}

void DelimitedTextReader::handleUnquoted(char byte)
{
    if (byte == separator_) {
        finishField();
        ++fieldNumber_;
        state_ = State::FieldStart;
    } else if (isRecordEnd(byte)) {
        finishField();
        finishRecord(byte);
        state_ = State::FieldStart;
    } else if (isEscape(byte)) {
        escapedFrom_ = State::Unquoted;
        state_ = State::EscapeSeen;
    } else {
        bytes_.push_back(byte);
    }
}

void DelimitedTextReader::handleQuoted(char byte)
{
    if (byte == '"') {
        state_ = State::QuoteSeen;
    } else if (isEscape(byte)) {
        escapedFrom_ = State::Quoted;
        state_ = State::EscapeSeen;
    } else {
        if (strayQuoteAt_ >= 0)
            countLineEndsAfterStrayQuote(&byte, &byte + 1);
        bytes_.push_back(byte);
    }
}

// The byte after an escape character: one it protects is data and the escape goes; before
// any other byte the escape stays as it stands and the byte is read as usual.
void DelimitedTextReader::handleEscapeSeen(char byte)
{
    state_ = escapedFrom_;
    if (byte == '"' || byte == separator_ || byte == escape_ || isRecordEnd(byte)) {
        bytes_.push_back(byte);
        if (byte == '\r' && pos_ < data_->size() && data_->at(pos_) == '\n')
            bytes_.push_back(data_->at(pos_++));
        return;
    }
    bytes_.push_back(escape_);
    handleByte(byte);
}

void DelimitedTextReader::handleQuoteSeen(char byte)
{
    if (byte == separator_) {
        finishField();
        ++fieldNumber_;
        state_ = State::FieldStart;
    } else if (isRecordEnd(byte)) {
        finishField();
        finishRecord(byte);
        state_ = State::FieldStart;
    } else if (byte == '"') {
        bytes_.push_back(byte); // "" is one quote
        state_ = State::Quoted;
    } else {
        // A lone quote is kept as it stands, as the sqlite3 program keeps it: `"a \"x\" b"` is
        // no doubled quote, and its backslashes and quotes are the writer's text. Line ends
        // after it are counted: they may be lines folded into the field by a stray quote.
        if (strayQuoteAt_ < 0)
            strayQuoteAt_ = pos_ - 2;
        bytes_.push_back('"');
        state_ = State::Quoted;
        handleQuoted(byte);
    }
}

void DelimitedTextReader::finishField()
{
    noteFold();
    ends_.push_back(qsizetype(bytes_.size()));
    fieldStart_ = qsizetype(bytes_.size());
}

// CR LF is one record end: the LF after a CR is consumed here.
void DelimitedTextReader::finishRecord(char endByte)
{
    (*onRecord_)(recordNumber_, Fields{bytes_.data(), ends_.data(), qsizetype(ends_.size()), recordStart_});
    ends_.clear();
    bytes_.clear();
    fieldStart_ = 0;
    fieldNumber_ = 1;
    if (endByte == '\r' && pos_ < data_->size() && data_->at(pos_) == '\n')
        ++pos_;
}

// A record still open at the end of the data is finished, also when its last field is
// empty (a line ending in a separator or in ""), so the last line is never lost silently.
// A quoted field still open is reported and its record is not inserted.
void DelimitedTextReader::finishAtEnd()
{
    if (state_ == State::EscapeSeen) {
        bytes_.push_back(escape_); // it escapes nothing
        state_ = escapedFrom_;
    }
    if (state_ == State::Quoted) {
        addError(QStringLiteral("Line %1 Unterminated quote in field %2")
                     .arg(lineAt(*data_, recordStart_))
                     .arg(fieldNumber_));
        return;
    }
    const bool recordOpen = state_ != State::FieldStart || !ends_.empty() || fieldOpen();
    if (!recordOpen)
        return;
    finishField();
    finishRecord('\n');
    state_ = State::FieldStart;
}

void DelimitedTextReader::addError(const QString &line) { errors_.append(line); }

QList<QByteArray> DelimitedTextReader::Fields::toList() const
{
    QList<QByteArray> fields;
    fields.reserve(count);
    for (qsizetype i = 0; i < count; ++i)
        fields.append(at(i).toByteArray());
    return fields;
}

QByteArray DelimitedTextReader::readFirstLine(QIODevice &device)
{
    QByteArray head;
    while (!device.atEnd()) {
        const QByteArray chunk = device.read(64 * 1024);
        if (chunk.isEmpty())
            break;
        head += chunk;
        if (chunk.contains('\r') || chunk.contains('\n'))
            break;
    }
    return head;
}

DelimitedTextReader::FirstLine DelimitedTextReader::firstLine(const QByteArray &data, char separator,
                                                              const QByteArray &escape, qsizetype limit,
                                                              const CancelRequest &cancel)
{
    FirstLine line;
    bool taken = false;
    DelimitedTextReader reader(separator, escape);
    reader.read(
        data,
        [&](int64_t, const Fields &fields) {
            if (std::exchange(taken, true) || (fields.size() == 1 && fields.at(0).isEmpty()))
                return; // an empty first line names no field
            line.fieldCount = fields.size();
            const qsizetype count = limit < 0 ? fields.size() : std::min(limit, fields.size());
            line.names.reserve(count);
            for (qsizetype i = 0; i < count; ++i)
                line.names << QString::fromUtf8(fields.at(i));
        },
        [&] { return taken || (cancel && cancel()); });
    return line;
}

QStringList DelimitedTextReader::firstLineFieldNames(const QByteArray &data, char separator, const QByteArray &escape,
                                                     qsizetype limit)
{
    return firstLine(data, separator, escape, limit).names;
}

qsizetype DelimitedTextReader::firstLineFieldCount(const QByteArray &data, char separator, const QByteArray &escape)
{
    return firstLine(data, separator, escape, 0).fieldCount;
}

int64_t DelimitedTextReader::lineAt(QByteArrayView data, qsizetype offset)
{
    int64_t line = 1;
    const qsizetype end = std::min(offset, data.size());
    for (qsizetype i = 0; i < end; ++i) {
        const char c = data[i];
        if (c == '\n' || (c == '\r' && (i + 1 >= data.size() || data[i + 1] != '\n')))
            ++line;
    }
    return line;
}

int DelimitedTextReader::presetSeparatorIndex(const QString &fileName)
{
    struct Preset {
        const char *extension;
        int index;
    };
    static const Preset presets[] = {{".csv", 0}, {".tab", 1}, {".tsv", 1}, {".txt", 1}, {".mer", 0}, {".xls", 1}};
    const QString last4 = fileName.right(4);
    for (const Preset &preset : presets) {
        if (last4.compare(QLatin1String(preset.extension), Qt::CaseInsensitive) == 0)
            return preset.index;
    }
    return -1;
}
