#include "importexport/ImportTextEncoding.h"

#include "importexport/DelimitedTextReader.h"
#include "importexport/ImportCharsets.h"
#include "platform/text/StoredText.h"

#include <QtCore/QFileDevice>
#include <QtCore/QStringDecoder>

#include <algorithm>
#include <cstring>

namespace {
// Decoded a slice at a time, so that a large file never stands as one QString.
constexpr qsizetype kSlice = 1 << 20;

struct Mark {
    const char *bytes;
    qsizetype size;
    ImportTextEncoding::Kind kind;
};
// UTF-32 LE before UTF-16 LE: its mark begins with UTF-16 LE's.
const Mark kMarks[] = {{"\xFF\xFE\x00\x00", 4, ImportTextEncoding::Kind::Utf32LE},
                       {"\x00\x00\xFE\xFF", 4, ImportTextEncoding::Kind::Utf32BE},
                       {"\xEF\xBB\xBF", 3, ImportTextEncoding::Kind::Utf8Bom},
                       {"\xFF\xFE", 2, ImportTextEncoding::Kind::Utf16LE},
                       {"\xFE\xFF", 2, ImportTextEncoding::Kind::Utf16BE}};

// The bytes looked at for the zeros of UTF-16 without a byte order mark.
constexpr qsizetype kUnmarkedSample = 4096;
// Bytes read from a file at a time while its encoding is found.
constexpr qint64 kPiece = 1 << 20;

// Counts, over bytes fed in pieces, the bytes of UTF-8 characters of more than one byte and the
// bytes that belong to no UTF-8 character. A character cut by the end of a piece is carried over
// to the next one; cut by the end of the data, its bytes are stray.
class Utf8Tally {
public:
    void feed(QByteArrayView piece, bool last)
    {
        // A cut character is rare (once a piece at most): the piece is then copied behind it.
        const QByteArray joined = carried_.isEmpty() ? QByteArray() : carried_ + piece.toByteArray();
        if (!joined.isEmpty())
            piece = joined;
        const qsizetype used = count(piece, last);
        carried_ = piece.sliced(used).toByteArray();
    }

    int64_t wide = 0;
    int64_t stray = 0;
    bool nul = false;

private:
    // The length a character that begins with `lead` has, when it is one.
    static int lengthLedBy(uchar lead)
    {
        if (lead >= 0xC2 && lead <= 0xDF)
            return 2;
        if (lead >= 0xE0 && lead <= 0xEF)
            return 3;
        return lead >= 0xF0 && lead <= 0xF4 ? 4 : 1;
    }

    // Counts `bytes`; returns how many were counted (fewer when a character is cut at their end
    // and more data follows).
    qsizetype count(QByteArrayView bytes, bool last)
    {
        const auto *p = reinterpret_cast<const uchar *>(bytes.data());
        const qsizetype size = bytes.size();
        qsizetype i = 0;
        while (i < size) {
            // Runs of ASCII, eight bytes at a time.
            while (i + 8 <= size) {
                uint64_t word;
                std::memcpy(&word, p + i, 8);
                if (word & 0x8080808080808080ULL)
                    break;
                nul = nul || ((word - 0x0101010101010101ULL) & ~word & 0x8080808080808080ULL) != 0;
                i += 8;
            }
            if (i >= size)
                break;
            if (p[i] < 0x80) {
                nul = nul || p[i] == 0;
                ++i;
                continue;
            }
            const int length = platform::utf8SequenceLength(bytes, i);
            if (length == 0 && !last && lengthLedBy(p[i]) > size - i)
                return i; // perhaps cut by the end of the piece: read again with the next one
            if (length > 0) {
                wide += length;
                i += length;
            } else {
                ++stray;
                ++i;
            }
        }
        return size;
    }

    QByteArray carried_;
};

// UTF-16 without a byte order mark: ASCII text in it has a zero in every other byte. A text in
// another script (Chinese) has few such zeros, but its separators, quotes and line ends still
// stand beside them.
bool zerosBesideAscii(QByteArrayView head, qsizetype pairs, ImportTextEncoding::Kind &kind)
{
    qsizetype evenZeros = 0, oddZeros = 0;
    for (qsizetype i = 0; i < pairs; ++i) {
        evenZeros += head[2 * i] == '\0';
        oddZeros += head[2 * i + 1] == '\0';
    }
    // Most pairs hold a zero on one side, hardly any on the other.
    const auto zerosOn = [pairs](qsizetype zeros, qsizetype other) {
        return zeros * 4 >= pairs * 3 && other * 20 <= zeros;
    };
    if (zerosOn(oddZeros, evenZeros))
        kind = ImportTextEncoding::Kind::Utf16LE;
    else if (zerosOn(evenZeros, oddZeros))
        kind = ImportTextEncoding::Kind::Utf16BE;
    else
        return false;
    return true;
}

bool isDelimiterByte(char byte)
{
    return byte == ',' || byte == '\t' || byte == ';' || byte == '"' || byte == '\n' || byte == '\r';
}

bool zerosBesideDelimiters(QByteArrayView head, qsizetype pairs, ImportTextEncoding::Kind &kind)
{
    qsizetype little = 0, big = 0, lineEnds = 0, delimiters = 0;
    for (qsizetype i = 0; i < pairs; ++i) {
        const char first = head[2 * i], second = head[2 * i + 1];
        delimiters += isDelimiterByte(first) + isDelimiterByte(second);
        if (isDelimiterByte(first) && second == '\0') {
            ++little;
            lineEnds += first == '\n' || first == '\r';
        } else if (first == '\0' && isDelimiterByte(second)) {
            ++big;
            lineEnds += second == '\n' || second == '\r';
        }
    }
    // Every line end and most of the delimiters on one side, none on the other; a byte of a
    // character that happens to equal a delimiter is the rest.
    const auto zerosOn = [&](qsizetype side, qsizetype other) {
        return lineEnds > 0 && other == 0 && side * 2 > delimiters;
    };
    if (zerosOn(little, big))
        kind = ImportTextEncoding::Kind::Utf16LE;
    else if (zerosOn(big, little))
        kind = ImportTextEncoding::Kind::Utf16BE;
    else
        return false;
    return true;
}

bool unmarkedUtf16(QByteArrayView head, ImportTextEncoding::Kind &kind)
{
    const qsizetype pairs = std::min(head.size(), kUnmarkedSample) / 2;
    if (pairs < 2)
        return false;
    return zerosBesideAscii(head, pairs, kind) || zerosBesideDelimiters(head, pairs, kind);
}

// The encoding the start of a file names by its mark or its zeros; false when it names none.
bool namedByStart(QByteArrayView head, ImportTextEncoding::Kind &kind)
{
    for (const Mark &mark : kMarks)
        if (head.startsWith(QByteArrayView(mark.bytes, mark.size))) {
            kind = mark.kind;
            return true;
        }
    return unmarkedUtf16(head, kind);
}

// The vote of a file's text fields, read as the import reads them, column by column: BLOBs have
// none, and a column that holds BLOBs has none at all, since its other fields are bytes too
// that merely happen to hold no byte a text lacks.
class FieldVote {
public:
    void add(qsizetype column, QByteArrayView field)
    {
        if (column >= qsizetype(columns_.size()))
            columns_.resize(size_t(column) + 1);
        Column &counts = columns_[size_t(column)];
        if (field.isValidUtf8()) {
            const auto high = std::count_if(field.begin(), field.end(), [](char c) { return uchar(c) >= 0x80; });
            counts.wide += high;
            counts.beyondAscii += high > 0;
            return;
        }
        ++counts.beyondAscii;
        if (ImportTextEncoding::isBlobField(field)) {
            ++counts.blobs;
            return;
        }
        Utf8Tally tally;
        tally.feed(field, true);
        counts.wide += tally.wide;
        counts.stray += tally.stray;
        if (sampled_ < kSampleBytes) {
            counts.sample << field.toByteArray();
            sampled_ += field.size();
        }
    }

    // The vote of the columns that hold text; `byteColumns` gets the others, `sample` the text
    // fields of the voting columns that are no UTF-8 (the first of them).
    void total(int64_t &wide, int64_t &stray, std::vector<bool> &byteColumns, QList<QByteArray> &sample) const
    {
        wide = stray = 0;
        byteColumns.assign(columns_.size(), false);
        for (size_t i = 0; i < columns_.size(); ++i) {
            const Column &counts = columns_[i];
            // One BLOB among four fields beyond ASCII: a column of bytes (a random 16-byte id
            // holds a control byte nine times in ten), never a text column with a stray byte.
            if (counts.blobs > 0 && counts.blobs * 4 >= counts.beyondAscii) {
                byteColumns[i] = true;
                continue;
            }
            wide += counts.wide;
            stray += counts.stray;
            sample += counts.sample;
        }
    }

private:
    // The text fields that are no UTF-8 kept for the encoding's detection, in bytes.
    static constexpr qsizetype kSampleBytes = 256 * 1024;
    qsizetype sampled_ = 0;
    struct Column {
        QList<QByteArray> sample;
        int64_t wide = 0;
        int64_t stray = 0;
        int64_t blobs = 0;
        int64_t beyondAscii = 0; // fields with a byte above ASCII
    };
    std::vector<Column> columns_;
};

FieldVote voteOf(const QByteArray &data, char separator, const QByteArray &escape,
                 const std::function<bool()> &cancelled)
{
    FieldVote vote;
    DelimitedTextReader reader(separator, escape);
    reader.read(
        data,
        [&](int64_t, const DelimitedTextReader::Fields &fields) {
            for (qsizetype i = 0; i < fields.size(); ++i)
                vote.add(i, fields.at(i));
        },
        cancelled);
    return vote;
}

ImportTextEncoding::Reading readingOf(ImportTextEncoding::Kind named, const FieldVote &vote)
{
    ImportTextEncoding::Reading reading{named, 0, true, {}, {}};
    int64_t wide = 0, stray = 0;
    QList<QByteArray> sample;
    vote.total(wide, stray, reading.byteColumns, sample);
    if (named != ImportTextEncoding::Kind::Utf8 || stray == 0 || wide >= stray) {
        if (reading.isUtf8())
            reading.strayBytes = stray;
        return reading;
    }
    QByteArray guess;
    const QByteArray charset = ImportCharsets::detect(sample, &guess);
    if (charset == "windows-1252" || charset == "ISO-8859-1") {
        reading.kind = ImportTextEncoding::Kind::Windows1252;
    } else if (!charset.isEmpty()) {
        reading.kind = ImportTextEncoding::Kind::Charset;
        reading.charset = charset;
    } else {
        reading.kind = ImportTextEncoding::Kind::Unknown;
        reading.charset = guess;
    }
    return reading;
}

// Windows-1252's characters from 0x80 to 0x9F (0 where it defines none); from 0xA0 on it is
// Latin-1.
constexpr char16_t kWindows1252High[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                           0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                           0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                           0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

char16_t windows1252Character(uchar byte)
{
    if (byte < 0x80 || byte >= 0xA0)
        return byte;
    const char16_t c = kWindows1252High[byte - 0x80];
    return c == 0 ? char16_t(0xFFFD) : c;
}

void appendWindows1252(std::string &out, QByteArrayView bytes)
{
    for (char byte : bytes) {
        const char16_t c = windows1252Character(uchar(byte));
        if (c < 0x80) {
            out += char(c);
        } else if (c < 0x800) {
            out += char(0xC0 | (c >> 6));
            out += char(0x80 | (c & 0x3F));
        } else {
            out += char(0xE0 | (c >> 12));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        }
    }
}

QStringConverter::Encoding converterOf(ImportTextEncoding::Kind kind)
{
    switch (kind) {
    case ImportTextEncoding::Kind::Utf16LE: return QStringConverter::Utf16LE;
    case ImportTextEncoding::Kind::Utf16BE: return QStringConverter::Utf16BE;
    case ImportTextEncoding::Kind::Utf32LE: return QStringConverter::Utf32LE;
    case ImportTextEncoding::Kind::Utf32BE: return QStringConverter::Utf32BE;
    default: return QStringConverter::Utf8;
    }
}
} // namespace

// Only a file with stray bytes needs its fields read: without them, every field is UTF-8.
ImportTextEncoding::Reading ImportTextEncoding::read(QByteArrayView data, char separator, const QByteArray &escape)
{
    Kind kind = Kind::Utf8;
    if (namedByStart(data, kind) && kind != Kind::Utf8Bom)
        return {kind, 0, true, {}, {}};
    const QByteArrayView text = data.sliced(markLength(kind));
    Utf8Tally tally;
    tally.feed(text, true);
    if (tally.stray == 0)
        return {kind, 0, tally.nul, {}, {}};
    return readingOf(kind, voteOf(text.toByteArray(), separator, escape, {}));
}

ImportTextEncoding::Reading ImportTextEncoding::read(QIODevice &file, char separator, const QByteArray &escape,
                                                     const std::function<bool()> &cancelled)
{
    QByteArray piece = file.read(kPiece);
    Kind kind = Kind::Utf8;
    if (namedByStart(piece, kind) && kind != Kind::Utf8Bom)
        return {kind, 0, true, {}, {}};
    Utf8Tally tally;
    const qsizetype mark = markLength(kind);
    piece.remove(0, mark);
    for (;;) {
        const bool last = file.atEnd();
        tally.feed(piece, last);
        if (last || (cancelled && cancelled()))
            break;
        piece = file.read(kPiece);
        if (piece.isEmpty())
            break;
    }
    if (tally.stray == 0 || (cancelled && cancelled()) || !file.seek(mark))
        return {kind, 0, tally.nul || tally.stray > 0, {}, {}};
    // The file is mapped where it can be, rather than copied.
    auto *mapped = qobject_cast<QFileDevice *>(&file);
    const qint64 size = file.size() - mark;
    const uchar *bytes = mapped && size > 0 ? mapped->map(mark, size) : nullptr;
    const QByteArray text = bytes ? QByteArray::fromRawData(reinterpret_cast<const char *>(bytes), qsizetype(size))
                                  : file.readAll();
    const Reading reading = readingOf(kind, voteOf(text, separator, escape, cancelled));
    if (bytes)
        mapped->unmap(const_cast<uchar *>(bytes));
    return reading;
}

bool ImportTextEncoding::isBlobField(QByteArrayView field)
{
    if (field.isValidUtf8())
        return false;
    return std::any_of(field.begin(), field.end(), [](char c) {
        const uchar byte = uchar(c);
        return (byte < 0x20 && byte != '\t' && byte != '\n' && byte != '\r') || byte == 0x7F;
    });
}

namespace {
// Whether a field is text of Windows-1252: no BLOB's bytes, none of the five bytes it leaves
// undefined.
bool isWindows1252Text(QByteArrayView field)
{
    return !ImportTextEncoding::isBlobField(field) &&
           std::none_of(field.begin(), field.end(), [](char c) { return windows1252Character(uchar(c)) == 0xFFFD; });
}
} // namespace

bool ImportTextEncoding::isTextOf(QByteArrayView field, Kind kind)
{
    if (field.contains('\0'))
        return false;
    if (kind == Kind::Windows1252)
        return isWindows1252Text(field);
    // The texts of a file whose encoding is not known are texts, bytes and all.
    if (kind == Kind::Unknown)
        return !isBlobField(field);
    return field.isValidUtf8();
}

QString ImportTextEncoding::name(Kind kind, const QByteArray &charset)
{
    switch (kind) {
    case Kind::Utf8: return QStringLiteral("UTF-8");
    case Kind::Utf8Bom: return QStringLiteral("UTF-8 (with byte order mark)");
    case Kind::Utf16LE: return QStringLiteral("UTF-16 LE");
    case Kind::Utf16BE: return QStringLiteral("UTF-16 BE");
    case Kind::Utf32LE: return QStringLiteral("UTF-32 LE");
    case Kind::Utf32BE: return QStringLiteral("UTF-32 BE");
    case Kind::Windows1252: return QStringLiteral("Windows-1252");
    case Kind::Charset: return QString::fromLatin1(charset);
    case Kind::Unknown: return QStringLiteral("not known: bytes kept as they stand");
    }
    return QString();
}

qsizetype ImportTextEncoding::markLength(Kind kind)
{
    for (const Mark &mark : kMarks)
        if (mark.kind == kind)
            return mark.size;
    return 0;
}

QByteArray ImportTextEncoding::toUtf8(const QByteArray &data, Kind kind, const QByteArray &charset)
{
    // UTF-16 told by its zeros has no mark to take off.
    qsizetype mark = 0;
    for (const Mark &known : kMarks)
        if (known.kind == kind && data.startsWith(QByteArrayView(known.bytes, known.size)))
            mark = known.size;
    if (kind == Kind::Utf8 || kind == Kind::Utf8Bom)
        return mark == 0 ? data : QByteArray::fromRawData(data.constData() + mark, data.size() - mark);
    if (kind == Kind::Unknown)
        return data;
    if (kind == Kind::Windows1252 || kind == Kind::Charset) {
        std::string text;
        text.reserve(size_t(data.size()));
        if (kind == Kind::Windows1252) {
            appendWindows1252(text, data);
        } else {
            // The first line is what the wizard reads of it; a BLOB's bytes further on must not
            // keep it from decoding.
            qsizetype end = 0;
            while (end < data.size() && data[end] != '\n' && data[end] != '\r')
                ++end;
            end = std::min(data.size(), end + 1);
            appendField(text, QByteArrayView(data).first(end), kind, charset);
            text.append(data.constData() + end, size_t(data.size() - end));
        }
        return QByteArray(text.data(), qsizetype(text.size()));
    }
    // The mark is taken off here; a second one would be a character of the text.
    QStringDecoder decoder(converterOf(kind), QStringConverter::Flag::ConvertInitialBom);
    QByteArray text;
    for (qsizetype at = mark; at < data.size(); at += kSlice) {
        const QByteArrayView slice = QByteArrayView(data).sliced(at, std::min(kSlice, data.size() - at));
        text += QString(decoder.decode(slice)).toUtf8();
    }
    return text;
}

QByteArray ImportTextEncoding::parsedBytes(const QByteArray &data, Kind kind)
{
    return decodesFields(kind) || kind == Kind::Unknown ? data : toUtf8(data, kind);
}

bool ImportTextEncoding::appendText(std::string &out, QByteArrayView field, Kind kind, const QByteArray &charset)
{
    if (field.contains('\0'))
        return false;
    if (kind == Kind::Windows1252) {
        if (!isWindows1252Text(field))
            return false;
        appendWindows1252(out, field);
        return true;
    }
    if (kind == Kind::Charset)
        return field.isEmpty() || ImportCharsets::appendDecoded(out, field, charset);
    if (!field.isValidUtf8())
        return false;
    out.append(field.data(), size_t(field.size()));
    return true;
}

void ImportTextEncoding::appendField(std::string &out, QByteArrayView field, Kind kind, const QByteArray &charset)
{
    if (!appendText(out, field, kind, charset))
        out.append(field.data(), size_t(field.size()));
}
