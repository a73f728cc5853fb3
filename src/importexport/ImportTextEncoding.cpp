#include "importexport/ImportTextEncoding.h"

#include "platform/StoredText.h"
#include "platform/TextEncoding.h"

#include <QtCore/QIODevice>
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

// Counts, over bytes fed in pieces, the UTF-8 characters of more than one byte and the bytes
// that belong to no UTF-8 character. A character cut by the end of a piece is carried over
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
                i += 8;
            }
            if (i >= size)
                break;
            if (p[i] < 0x80) {
                ++i;
                continue;
            }
            const int length = platform::utf8SequenceLength(bytes, i);
            if (length == 0 && !last && lengthLedBy(p[i]) > size - i)
                return i; // perhaps cut by the end of the piece: read again with the next one
            if (length > 0) {
                ++wide;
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

// UTF-16 without a byte order mark: ASCII text in it has a zero in every other byte.
bool unmarkedUtf16(QByteArrayView head, ImportTextEncoding::Kind &kind)
{
    const qsizetype pairs = std::min(head.size(), kUnmarkedSample) / 2;
    if (pairs < 2)
        return false;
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

ImportTextEncoding::Reading readingOf(ImportTextEncoding::Kind named, const Utf8Tally &tally)
{
    ImportTextEncoding::Reading reading{named, 0};
    if (named == ImportTextEncoding::Kind::Utf8 && tally.stray > 0 && tally.wide < tally.stray)
        reading.kind = ImportTextEncoding::Kind::Windows1252;
    else if (reading.isUtf8())
        reading.strayBytes = tally.stray;
    return reading;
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

ImportTextEncoding::Reading ImportTextEncoding::read(QByteArrayView data)
{
    Kind kind = Kind::Utf8;
    if (namedByStart(data, kind) && kind != Kind::Utf8Bom)
        return {kind, 0};
    Utf8Tally tally;
    tally.feed(data.sliced(markLength(kind)), true);
    return readingOf(kind, tally);
}

ImportTextEncoding::Reading ImportTextEncoding::read(QIODevice &file, const std::function<bool()> &cancelled)
{
    QByteArray piece = file.read(kPiece);
    Kind kind = Kind::Utf8;
    if (namedByStart(piece, kind) && kind != Kind::Utf8Bom)
        return {kind, 0};
    Utf8Tally tally;
    piece.remove(0, markLength(kind));
    for (;;) {
        const bool last = file.atEnd();
        tally.feed(piece, last);
        if (last || (cancelled && cancelled()))
            break;
        piece = file.read(kPiece);
        if (piece.isEmpty())
            break;
    }
    return readingOf(kind, tally);
}

QString ImportTextEncoding::name(Kind kind)
{
    switch (kind) {
    case Kind::Utf8: return QStringLiteral("UTF-8");
    case Kind::Utf8Bom: return QStringLiteral("UTF-8 (with byte order mark)");
    case Kind::Utf16LE: return QStringLiteral("UTF-16 LE");
    case Kind::Utf16BE: return QStringLiteral("UTF-16 BE");
    case Kind::Utf32LE: return QStringLiteral("UTF-32 LE");
    case Kind::Utf32BE: return QStringLiteral("UTF-32 BE");
    case Kind::Windows1252: return QStringLiteral("Windows-1252");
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

QByteArray ImportTextEncoding::toUtf8(const QByteArray &data, Kind kind)
{
    // UTF-16 told by its zeros has no mark to take off.
    qsizetype mark = 0;
    for (const Mark &known : kMarks)
        if (known.kind == kind && data.startsWith(QByteArrayView(known.bytes, known.size)))
            mark = known.size;
    if (kind == Kind::Utf8 || kind == Kind::Utf8Bom)
        return mark == 0 ? data : QByteArray::fromRawData(data.constData() + mark, data.size() - mark);
    const platform::TextEncoding windows1252(QStringLiteral("windows-1252"));
    // The mark is taken off here; a second one would be a character of the text.
    QStringDecoder decoder(converterOf(kind), QStringConverter::Flag::ConvertInitialBom);
    QByteArray text;
    for (qsizetype at = mark; at < data.size(); at += kSlice) {
        const QByteArrayView slice = QByteArrayView(data).sliced(at, std::min(kSlice, data.size() - at));
        text += kind == Kind::Windows1252 ? windows1252.toUnicode(slice.toByteArray()).toUtf8()
                                          : QString(decoder.decode(slice)).toUtf8();
    }
    return text;
}
