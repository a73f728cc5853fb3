// The encoding of a data file and its text as UTF-8: byte order marks of every kind are
// recognised and never kept as data, a file that is not valid UTF-8 is read as Windows-1252,
// and a character cut at the end of a sample does not count against UTF-8.
#include "importexport/ImportTextEncoding.h"

#include <gtest/gtest.h>

namespace {

using Kind = ImportTextEncoding::Kind;

QByteArray utf16(const QString &text, bool littleEndian)
{
    QByteArray bytes;
    for (QChar c : text) {
        const char high = char(c.unicode() >> 8), low = char(c.unicode() & 0xff);
        bytes += littleEndian ? QByteArray{&low, 1} + QByteArray{&high, 1} : QByteArray{&high, 1} + QByteArray{&low, 1};
    }
    return bytes;
}

TEST(ImportTextEncoding, ReadsEachKindOfFileAsUtf8WithoutItsMark)
{
    const QString text = QString::fromUtf8("Name\tStadt\r\nM\u00fcller\t\u20acuro \U0001F600\r\n");
    QByteArray utf32le;
    for (char32_t c : text.toUcs4())
        for (int shift = 0; shift < 32; shift += 8)
            utf32le += char((c >> shift) & 0xff);
    QByteArray utf32be;
    for (char32_t c : text.toUcs4())
        for (int shift = 24; shift >= 0; shift -= 8)
            utf32be += char((c >> shift) & 0xff);
    struct Case {
        const char *what;
        QByteArray bytes;
        Kind kind;
        QString expected;
    };
    const Case cases[] = {
        {"UTF-8", text.toUtf8(), Kind::Utf8, text},
        {"UTF-8 with mark", "\xEF\xBB\xBF" + text.toUtf8(), Kind::Utf8Bom, text},
        {"UTF-16 LE", "\xFF\xFE" + utf16(text, true), Kind::Utf16LE, text},
        {"UTF-16 BE", "\xFE\xFF" + utf16(text, false), Kind::Utf16BE, text},
        {"UTF-32 LE", QByteArray("\xFF\xFE\x00\x00", 4) + utf32le, Kind::Utf32LE, text},
        {"UTF-32 BE", QByteArray("\x00\x00\xFE\xFF", 4) + utf32be, Kind::Utf32BE, text},
        {"Windows-1252", "M\xFCller;\x80uro;\x93q\x94\n", Kind::Windows1252,
         QString::fromUtf8("M\u00fcller;\u20acuro;\u201cq\u201d\n")},
        // Only the first mark is the file's: a second one is a character of the text.
        {"two marks", "\xEF\xBB\xBF\xEF\xBB\xBFx", Kind::Utf8Bom, QString::fromUtf8("\ufeffx")},
        {"empty", "", Kind::Utf8, QString()},
    };
    for (const Case &c : cases) {
        const Kind kind = ImportTextEncoding::detect(c.bytes, true);
        EXPECT_EQ(int(kind), int(c.kind)) << c.what;
        const QByteArray utf8 = ImportTextEncoding::toUtf8(c.bytes, kind);
        EXPECT_TRUE(QByteArrayView(utf8).isValidUtf8()) << c.what;
        EXPECT_EQ(QString::fromUtf8(utf8), c.expected) << c.what;
    }
}

TEST(ImportTextEncoding, ACharacterCutAtTheEndOfASampleIsStillUtf8)
{
    const QByteArray euro = "a,\xE2\x82\xAC";
    for (qsizetype cut = 1; cut < 3; ++cut) {
        const QByteArray sample = euro.chopped(cut);
        EXPECT_EQ(int(ImportTextEncoding::detect(sample, false)), int(Kind::Utf8)) << cut;
        EXPECT_EQ(int(ImportTextEncoding::detect(sample, true)), int(Kind::Windows1252)) << cut;
    }
    EXPECT_EQ(int(ImportTextEncoding::detect("a,\xFC\n", false)), int(Kind::Windows1252));
}

} // namespace
