/*
 * Checks the encodings in both directions from tables of bytes and the text they stand for. A
 * TextEncoding decodes raw bytes with toUnicode, and ConvertEncoding writes text out as bytes in a
 * chosen encoding. DefineEncoding only changes the label that says how the bytes are to be read.
 * An EncodedString carries bytes and label together, so its text() depends on both. Most failure
 * messages print the encoding's InternetName, which tells the rows of a table apart.
 */
#include "platform/text/TextEncoding.h"

#include <gtest/gtest.h>

using namespace platform;

// The same byte can mean different things, which is why near relatives are listed side by side:
// 0x80 is the euro sign in WindowsLatin1 but the control character U+0080 in ISOLatin1.
TEST(TextEncoding, DecodesEachCharacterSet)
{
    struct Case {
        TextEncoding encoding;
        QByteArray bytes;
        QString text;
    } cases[] = {
        {Encodings::UTF8(), "caf\xC3\xA9", QStringLiteral("café")},
        {Encodings::WindowsLatin1(), "caf\xE9 \x80", QStringLiteral("café €")},
        {Encodings::ISOLatin1(), "\xE9\x80", QString(QChar(0xE9)) + QChar(0x80)},
        {Encodings::MacRoman(), "\x8E", QStringLiteral("é")},
        {Encodings::KOI8_R(), "\xC1", QStringLiteral("а")},
        {Encodings::WindowsCyrillic(), "\xE0", QStringLiteral("а")},
        {Encodings::ISOLatinGreek(), "\xE1", QStringLiteral("α")},
        {Encodings::ISOLatinHebrew(), "\xE0", QStringLiteral("א")},
        {Encodings::WindowsArabic(), "\xDF", QStringLiteral("ك")},
        {Encodings::ShiftJIS(), "\x82\xA0", QStringLiteral("あ")},
        {Encodings::WindowsKoreanJohab(), "\x88\x61", QStringLiteral("가")},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.encoding.toUnicode(c.bytes), c.text) << c.encoding.InternetName().toStdString();
}

TEST(TextEncoding, InvalidBytesBecomeReplacementCharacters)
{
    // U+FFFD is the Unicode replacement character, which marks the spot of undecodable input
    // instead of dropping it.
    const QChar bad(0xFFFD);
    // The first row splits its literal after \xFF because a hex escape swallows every hex digit
    // that follows, and b is one. In the third row the stray 0xA0 costs one replacement character,
    // and 0x82 0xA0 after it must still decode as a pair.
    struct Case {
        TextEncoding encoding;
        QByteArray bytes;
        QString text;
    } cases[] = {
        {Encodings::UTF8(),
         "a\xFF"
         "b",
         QStringLiteral("a") + bad + u'b'},
        {Encodings::ShiftJIS(), "a\x82", QStringLiteral("a") + bad},                  // cut in the middle
        {Encodings::ShiftJIS(), "\xA0\x82\xA0", QString(bad) + QStringLiteral("あ")}, // resynchronises
        {Encodings::ASCII(), "ok\xC0", QStringLiteral("ok") + bad},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.encoding.toUnicode(c.bytes), c.text) << c.encoding.InternetName().toStdString();

    QByteArray everyByte;
    for (int b = 0; b < 256; ++b)
        everyByte += char(b);
    // 768 bytes in all, with 0xFF followed by 0x00 at each seam. What comes out differs by
    // encoding, so the check is only that decoding gets through and yields something.
    for (const TextEncoding &e : {Encodings::ShiftJIS(), Encodings::WindowsKoreanJohab(), Encodings::UTF16(),
                                  Encodings::WindowsVietnamese(), Encodings::ISOLatinArabic()})
        EXPECT_FALSE(e.toUnicode(everyByte.repeated(3)).isEmpty()) << e.InternetName().toStdString();
}

TEST(TextEncoding, EveryNamedEncodingIsKnownToTheConverter)
{
    const TextEncoding named[] = {
        Encodings::UTF8(),
        Encodings::UTF16(),
        Encodings::ASCII(),
        Encodings::MacRoman(),
        Encodings::WindowsANSI(),
        Encodings::WindowsLatin2(),
        Encodings::WindowsArabic(),
        Encodings::WindowsBalticRim(),
        Encodings::WindowsCyrillic(),
        Encodings::WindowsGreek(),
        Encodings::WindowsVietnamese(),
        Encodings::WindowsKoreanJohab(),
        Encodings::KOI8_R(),
        Encodings::ShiftJIS(),
        Encodings::ISOLatin1(),
        Encodings::ISOLatin2(),
        Encodings::ISOLatinArabic(),
        Encodings::ISOLatinCyrillic(),
        Encodings::ISOLatinGreek(),
        Encodings::ISOLatinHebrew(),
    };
    for (const TextEncoding &e : named)
        EXPECT_TRUE(e.IsValid()) << e.InternetName().toStdString();
    // An unknown name still constructs an object; IsValid is how the caller learns that it can't
    // be used.
    EXPECT_FALSE(TextEncoding(QStringLiteral("no-such-charset")).IsValid());
    EXPECT_FALSE(TextEncoding().IsValid());
    // Equality goes by the encoding meant and not by the spelling of its name, so "utf8" and
    // "Shift-JIS" match the named constants.
    EXPECT_TRUE(TextEncoding(QStringLiteral("utf8")) == Encodings::UTF8());
    EXPECT_TRUE(TextEncoding(QStringLiteral("Shift-JIS")) == Encodings::ShiftJIS());
    EXPECT_FALSE(Encodings::ISOLatin1() == Encodings::ISOLatin2());
}

TEST(TextEncoding, DefineEncodingRelabelsWithoutTouchingTheBytes)
{
    // These three bytes read as абв in KOI8-R and as БВЧ in Windows Cyrillic, so a changed label
    // must show in the text while the bytes stay equal.
    const QByteArray bytes("\xC1\xC2\xD7");
    const EncodedString koi = DefineEncoding(bytes, Encodings::KOI8_R());
    const EncodedString win = DefineEncoding(koi, Encodings::WindowsCyrillic());
    // Going back to the first label restores the first text, which could not happen if relabelling
    // had converted anything.
    const EncodedString back = DefineEncoding(win, Encodings::KOI8_R());
    EXPECT_EQ(koi.text(), QStringLiteral("абв"));
    EXPECT_EQ(win.bytes, bytes);
    EXPECT_NE(win.text(), koi.text());
    EXPECT_EQ(back.text(), koi.text());
}

TEST(TextEncoding, ConvertEncodingTranscodesAndMarksWhatCannotBeWritten)
{
    struct Case {
        QString text;
        TextEncoding encoding;
        QByteArray bytes;
    } cases[] = {
        {QStringLiteral("café"), Encodings::WindowsLatin1(), "caf\xE9"},
        {QStringLiteral("€5"), Encodings::ISOLatin1(), "?5"},
        {QStringLiteral("日本x"), Encodings::KOI8_R(), "??x"},
        {QStringLiteral("あa"), Encodings::ShiftJIS(),
         "\x82\xA0"
         "a"},
        {QStringLiteral("é"), Encodings::UTF8(), "\xC3\xA9"},
    };
    for (const Case &c : cases) {
        const EncodedString converted = ConvertEncoding(c.text, c.encoding);
        EXPECT_EQ(converted.bytes, c.bytes) << c.text.toStdString();
        EXPECT_TRUE(converted.encoding == c.encoding);
    }
    // Here the source is itself encoded, so its own label has to be used for reading first: 0xE9
    // becomes é, and é becomes 0xC3 0xA9.
    const EncodedString latin = ConvertEncoding(QStringLiteral("é"), Encodings::ISOLatin1());
    EXPECT_EQ(ConvertEncoding(latin, Encodings::UTF8()).bytes, QByteArray("\xC3\xA9"));
}
