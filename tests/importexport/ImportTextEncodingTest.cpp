// The encoding of a data file and its text as UTF-8: byte order marks of every kind are
// recognised and never kept as data, UTF-16 without a mark is told by its zeros, a UTF-8 file
// with a few bytes that are not UTF-8 stays UTF-8 (the bytes counted, kept as they stand), a
// file of Windows-1252 is read as such, and the whole file decides, read a piece at a time.
#include "importexport/ImportTextEncoding.h"

#include <QtCore/QBuffer>
#include <QtCore/QProcess>
#include <gtest/gtest.h>

namespace {

using Kind = ImportTextEncoding::Kind;

// A literal's bytes, NULs included.
template <size_t N> QByteArray bytesOf(const char (&literal)[N]) { return QByteArray(literal, N - 1); }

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
    QString chinese = QString::fromUtf8("\u59d3\u540d,\u57ce\u5e02\n");
    for (int i = 0; i < 20; ++i)
        chinese += QString::fromUtf8("\u674e\u56db\u90ce,\u5317\u4eac\u4e0a\u6d77\u5e7f\u5dde\u6df1\u5733\n");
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
        // Without a mark: UTF-16 by where its zeros stand, in a text of Chinese by those of its
        // separators and line ends.
        {"UTF-16 LE without mark", utf16(text, true), Kind::Utf16LE, text},
        {"UTF-16 BE without mark", utf16(text, false), Kind::Utf16BE, text},
        {"Chinese UTF-16 LE without mark", utf16(chinese, true), Kind::Utf16LE, chinese},
        {"Chinese UTF-16 BE without mark", utf16(chinese, false), Kind::Utf16BE, chinese},
    };
    for (const Case &c : cases) {
        const Kind kind = ImportTextEncoding::read(c.bytes).kind;
        EXPECT_EQ(int(kind), int(c.kind)) << c.what;
        const QByteArray utf8 = ImportTextEncoding::toUtf8(c.bytes, kind);
        EXPECT_TRUE(QByteArrayView(utf8).isValidUtf8()) << c.what;
        EXPECT_EQ(QString::fromUtf8(utf8), c.expected) << c.what;
    }
}

// Files that are UTF-8 but for some bytes stay UTF-8 with those bytes counted; files whose
// bytes are mostly not UTF-8 are Windows-1252 (or not known, when too few to tell); a few NULs in UTF-8 do not make it UTF-16.
TEST(ImportTextEncoding, StrayBytesInUtf8AreCountedAndWindows1252IsToldApart)
{
    struct Case {
        const char *what;
        QByteArray bytes;
        Kind kind;
        int64_t stray;
    };
    const Case cases[] = {
        {"one stray byte among UTF-8", "Jos\xC3\xA9,\xE6\x9D\x8E\nx\xE9y,2\n", Kind::Utf8, 1},
        {"stray bytes after a mark",
         "\xEF\xBB\xBF"
         "caf\xC3\xA9,\xFF\xFE\n",
         Kind::Utf8Bom, 2},
        {"a character cut by the end", "a,\xE2\x82\xAC\xC3\xA9\nb,\xE2\x82", Kind::Utf8, 2},
        {"surrogate and overlong forms", "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9,\xED\xA0\x80,\xC0\xAF\n", Kind::Utf8,
         5},
        {"Windows-1252 only", "M\xFCller;\x80uro\n", Kind::Windows1252, 0},
        // Too few bytes for any encoding to be told: not known, the bytes kept.
        {"mostly bytes of no UTF-8", "\xC3\xA9;M\xFC;\xE9;\x93q\x94\n", Kind::Unknown, 0},
        {"NULs in UTF-8", QByteArray("k,v\n1,a\0b\n2,\0\n", 14), Kind::Utf8, 0},
        {"ASCII", "a,b\n", Kind::Utf8, 0},
        // Latin-1 names in the header of a UTF-8 file: more stray bytes than UTF-8 characters,
        // fewer than their bytes.
        {"Latin-1 header over a UTF-8 body", "Pr\xE9nom,Soci\xE9t\xE9\nJos\xC3\xA9,Z\xC3\xBCrich\n", Kind::Utf8, 3},
        // BLOBs the program wrote (a JPEG's start, every byte value) have no vote.
        {"BLOBs among UTF-8 text",
         bytesOf("id,pic,name\n1,\"\xFF\xD8\xFF\xE0\x00\x10JFIF\x00\x01\xFF\xDB\xC3\",Jos\xC3\xA9\n"
                 "2,\"\x01\x80\x81\xFE\xFF\",\xE6\x9D\x8E\n"),
         Kind::Utf8, 0},
        {"a BLOB among Windows-1252 text", bytesOf("M\xFCller,\"\x00\xFF\x81\"\n"), Kind::Windows1252, 0},
    };
    for (const Case &c : cases) {
        const ImportTextEncoding::Reading reading = ImportTextEncoding::read(c.bytes);
        EXPECT_EQ(int(reading.kind), int(c.kind)) << c.what;
        EXPECT_EQ(reading.strayBytes, c.stray) << c.what;
        // A UTF-8 reading keeps every byte as it stands (but the mark).
        if (reading.isUtf8()) {
            EXPECT_EQ(ImportTextEncoding::toUtf8(c.bytes, reading.kind),
                      c.bytes.sliced(ImportTextEncoding::markLength(reading.kind)))
                << c.what;
        }
    }
}

// A column that holds BLOBs has no vote, also for its fields that hold no control byte (a
// random 16-byte id now and then, a short value such as DEADBEEF): UTF-8 names beside them keep
// the file UTF-8, Latin names keep it Windows-1252, and the column is named as one of bytes.
TEST(ImportTextEncoding, AColumnOfBlobsHasNoVote)
{
    const QByteArray ids = bytesOf("1,\x01\x9A\xFF\x10\xC0,Jos\xC3\xA9\n"
                                   "2,\xDE\xAD\xBE\xEF\xFF\xD8\xE9\xC3\xB0\xA1\x95\xFE,Ann\n"
                                   "3,\x7F\xE9\x80\x02,Z\xC3\xBCrich\n"
                                   "4,\x00\xFF\x81,Bob\n");
    const ImportTextEncoding::Reading utf8 = ImportTextEncoding::read(ids);
    EXPECT_EQ(int(utf8.kind), int(Kind::Utf8));
    EXPECT_EQ(utf8.strayBytes, 0);
    EXPECT_EQ(utf8.byteColumns, (std::vector<bool>{false, true, false}));
    // A text column with one control byte among its Latin fields still votes.
    const QByteArray latin = bytesOf("M\xFCller,\x01\xFE\xDE\xAD,caf\xE9\x01\n"
                                     "B\xE9la,\x02\xFF,na\xEFve\n"
                                     "J\xFCrgen,\x03\x80\x81,Z\xFCrich\n"
                                     "Ren\xE9,\xDE\xAD\xBE\xEF,Jos\xE9\n"
                                     "Fran\xE7ois,x,\xC9mile\n");
    const ImportTextEncoding::Reading windows = ImportTextEncoding::read(latin);
    EXPECT_EQ(int(windows.kind), int(Kind::Windows1252));
    EXPECT_EQ(windows.byteColumns, (std::vector<bool>{false, true, false}));
    // Only NULs: UTF-8, each field to be looked at.
    EXPECT_TRUE(ImportTextEncoding::read(bytesOf("a,b\0c\n")).bytesSeen);
    EXPECT_FALSE(ImportTextEncoding::read(bytesOf("a,Jos\xC3\xA9\n")).bytesSeen);
}

// `text` (UTF-8) in `encoding`, as the iconv program converts it; empty when it cannot.
QByteArray iconv(const QByteArray &text, const char *encoding)
{
    QProcess converter;
    converter.start(QStringLiteral("iconv"), {QStringLiteral("-f"), QStringLiteral("UTF-8"), QStringLiteral("-t"),
                                              QString::fromLatin1(encoding)});
    converter.write(text);
    converter.closeWriteChannel();
    return converter.waitForFinished(10000) && converter.exitCode() == 0 ? converter.readAllStandardOutput()
                                                                         : QByteArray();
}

// Files in the encodings other programs write, made by iconv from a UTF-8 text: ICU's detector
// names each, and each field decodes to the source text; a file too short for any encoding to
// be told is Unknown, and its bytes stay as they are.
TEST(ImportTextEncoding, OtherEncodingsAreToldAndDecodedByIcu)
{
    const QByteArray japanese =
        "id,name,city,note\n1,山田太郎,東京都,営業部の部長です\n2,鈴木花子,大阪府,経理を担当しています\n"
        "3,佐藤一郎,京都府,新しいプロジェクトの責任者\n4,田中美咲,北海道,毎週月曜日に会議があります\n"
        "5,高橋健太,福岡県,お客様からの問い合わせ対応\n6,伊藤直樹,愛知県,東京本社に異動しました\n";
    const QByteArray chinese = "id,name,city,note\n1,王小明,北京,在销售部门工作\n2,李华,上海,公司的总会计师\n"
                               "3,张伟,广州,新项目的负责人\n4,刘洋,深圳,回答客户的问题\n5,陈静,成都,搬到了另一个城市\n";
    const QByteArray russian = "id,name,city,note\n1,Иван Петров,Москва,работает в отделе продаж\n"
                               "2,Ольга Смирнова,Санкт-Петербург,главный бухгалтер компании\n"
                               "3,Сергей Иванов,Новосибирск,руководитель нового проекта\n"
                               "4,Анна Кузнецова,Екатеринбург,отвечает на вопросы клиентов\n"
                               "5,Дмитрий Соколов,Казань,переехал в другой город\n";
    const QByteArray polish = "id,name,city,note\n1,Jan Kowalski,Łódź,pracuje w dziale sprzedaży\n"
                              "2,Anna Nowak,Kraków,główna księgowa firmy\n3,Piotr Wiśniewski,Gdańsk,kierownik nowego "
                              "projektu\n4,Katarzyna Wójcik,Wrocław,odpowiada na pytania klientów\n";
    const QByteArray german =
        "id,name,city\n1,José Müller,Zürich\n2,Jürgen Weiß,München\n3,Françoise Lefèvre,Besançon\n";
    struct Case {
        const char *iconvName;
        const QByteArray &text;
        Kind kind;
        const char *shown;
    };
    const Case cases[] = {
        {"SHIFT_JIS", japanese, Kind::Charset, "Shift_JIS"},
        {"EUC-JP", japanese, Kind::Charset, "EUC-JP"},
        {"GB18030", chinese, Kind::Charset, "GB18030"},
        {"KOI8-R", russian, Kind::Charset, "KOI8-R"},
        {"WINDOWS-1251", russian, Kind::Charset, "windows-1251"},
        {"WINDOWS-1250", polish, Kind::Charset, "windows-1250"},
        {"WINDOWS-1252", german, Kind::Windows1252, "Windows-1252"},
    };
    for (const Case &c : cases) {
        const QByteArray bytes = iconv(c.text, c.iconvName);
        ASSERT_FALSE(bytes.isEmpty()) << c.iconvName;
        const ImportTextEncoding::Reading reading = ImportTextEncoding::read(bytes);
        EXPECT_EQ(int(reading.kind), int(c.kind)) << c.iconvName;
        EXPECT_EQ(ImportTextEncoding::name(reading), QString::fromLatin1(c.shown)) << c.iconvName;
        // Parsed as it stands and decoded a field at a time, as the import reads it.
        EXPECT_EQ(ImportTextEncoding::parsedBytes(bytes, reading.kind), bytes) << c.iconvName;
        std::string decoded;
        for (const QByteArray &line : bytes.split('\n')) {
            const QList<QByteArray> fields = line.split(',');
            for (qsizetype i = 0; i < fields.size(); ++i) {
                decoded += i > 0 ? "," : "";
                EXPECT_TRUE(ImportTextEncoding::appendText(decoded, fields[i], reading.kind, reading.charset))
                    << c.iconvName << " " << fields[i].toHex().constData();
            }
            decoded += '\n';
        }
        EXPECT_EQ(QByteArray::fromStdString(decoded).chopped(1), c.text) << c.iconvName;
        EXPECT_EQ(ImportTextEncoding::toUtf8(bytes, reading.kind, reading.charset).left(17), c.text.left(17));
    }
    // Three lines of Russian in KOI8-R are too few for any encoding to be sure.
    const QByteArray shortRussian = iconv("name,city\nIvan,Москва\nOlga,Санкт-Петербург\nPetr,Новосибирск\n", "KOI8-R");
    const ImportTextEncoding::Reading unknown = ImportTextEncoding::read(shortRussian);
    EXPECT_EQ(int(unknown.kind), int(Kind::Unknown));
    EXPECT_EQ(ImportTextEncoding::toUtf8(shortRussian, unknown.kind), shortRussian);
    EXPECT_TRUE(ImportTextEncoding::isTextOf("\xED\xCF\xD3\xCB\xD7\xC1", unknown.kind));
}

// A file is read through a piece at a time: a stray byte far beyond its start counts, and a
// character cut by the end of a piece does not.
TEST(ImportTextEncoding, TheWholeFileDecidesReadAPieceAtATime)
{
    const QByteArray row = "Jos\xC3\xA9,\xE6\x9D\x8E,plain text\n";
    QByteArray big;
    while (big.size() < (5 << 20) + 3)
        big += row;
    struct Case {
        const char *what;
        QByteArray bytes;
        int64_t stray;
    };
    QByteArray strayAtEnd = big + "last,\xE9\n";
    QByteArray cutAtPieces = QByteArray((1 << 20) - 1, 'a') + "\xC3\xA9" + QByteArray((1 << 20) - 2, 'b') +
                             "\xE2\x82\xAC";
    const Case cases[] = {{"stray byte in the last line", strayAtEnd, 1}, {"characters across pieces", cutAtPieces, 0}};
    for (const Case &c : cases) {
        QByteArray bytes = c.bytes;
        QBuffer file(&bytes);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const ImportTextEncoding::Reading reading = ImportTextEncoding::read(file, ',', {});
        EXPECT_EQ(int(reading.kind), int(Kind::Utf8)) << c.what;
        EXPECT_EQ(reading.strayBytes, c.stray) << c.what;
        EXPECT_EQ(reading.strayBytes, ImportTextEncoding::read(c.bytes).strayBytes) << c.what;
    }
}

} // namespace

// A Windows-1252 file is parsed as it stands and decoded a field at a time: its texts become
// UTF-8, a BLOB among them keeps its bytes; UTF-8 fields are never touched.
TEST(ImportTextEncoding, EachFieldIsDecodedOnItsOwnAndBlobsKeepTheirBytes)
{
    const QByteArray data = bytesOf("M\xFCller,\x80uro\n");
    EXPECT_EQ(ImportTextEncoding::parsedBytes(data, Kind::Windows1252), data);
    struct Case {
        QByteArray field;
        Kind kind;
        QByteArray expected;
    };
    const QByteArray blob = bytesOf("\x00\xFF\x81");
    const Case cases[] = {
        {"M\xFCller \x93q\x94", Kind::Windows1252, "M\xC3\xBCller \xE2\x80\x9Cq\xE2\x80\x9D"},
        {blob, Kind::Windows1252, blob},
        {"Jos\xC3\xA9 x\xE9", Kind::Utf8, "Jos\xC3\xA9 x\xE9"},
        {blob, Kind::Utf8, blob},
    };
    for (const Case &c : cases) {
        std::string out;
        ImportTextEncoding::appendField(out, c.field, c.kind);
        EXPECT_EQ(QByteArray(out.data(), qsizetype(out.size())).toHex(), c.expected.toHex()) << c.field.toHex().data();
    }
}
