#include "importexport/ImportTextEncoding.h"

#include "platform/TextEncoding.h"

#include <QtCore/QStringDecoder>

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

// `head` without a UTF-8 sequence that its end cuts short.
QByteArrayView withoutCutCharacter(QByteArrayView head)
{
    qsizetype end = head.size();
    for (int back = 0; back < 3 && end > 0 && (uchar(head[end - 1]) & 0xC0) == 0x80; ++back)
        --end;
    if (end > 0 && uchar(head[end - 1]) >= 0xC0)
        return head.first(end - 1);
    return head;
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

ImportTextEncoding::Kind ImportTextEncoding::detect(QByteArrayView head, bool whole)
{
    for (const Mark &mark : kMarks)
        if (head.startsWith(QByteArrayView(mark.bytes, mark.size)))
            return mark.kind;
    const QByteArrayView checked = whole ? head : withoutCutCharacter(head);
    return checked.isValidUtf8() ? Kind::Utf8 : Kind::Windows1252;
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
    const qsizetype mark = std::min(markLength(kind), data.size());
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
