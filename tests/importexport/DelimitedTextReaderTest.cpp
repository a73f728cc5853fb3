// The delimited text reader over the awkward inputs: quoting, doubled quotes, line ends inside
// quotes, CR / LF / CR LF / LF CR, the escape character, quotes inside unquoted fields, ragged and unterminated
// records; and the first-line names and the separator preset from the file name.
#include "importexport/DelimitedTextReader.h"

#include <QtCore/QBuffer>
#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {

struct ReadCase {
    const char *what;
    QByteArray input;
    char separator;
    QByteArray escape;
    QList<QList<QByteArray>> records;
    int errors;
};

QList<QList<QByteArray>> readAll(const ReadCase &c, QStringList *errors)
{
    QList<QList<QByteArray>> records;
    DelimitedTextReader reader(c.separator, c.escape);
    *errors = reader.read(c.input, [&](int64_t number, const DelimitedTextReader::Fields &fields) {
        EXPECT_EQ(number, records.size() + 1) << c.what << ": records are numbered in order";
        records.append(fields.toList());
    });
    return records;
}

TEST(DelimitedTextReader, ReadsRecordsAsTheFormatSays)
{
    const ReadCase cases[] = {
        {"plain", "a,b\nc,d\n", ',', "\\", {{"a", "b"}, {"c", "d"}}, 0},
        {"quoted separator", "a,\"b,c\",d\n", ',', "\\", {{"a", "b,c", "d"}}, 0},
        {"doubled quote", "\"say \"\"hi\"\"\",x\n", ',', "\\", {{"say \"hi\"", "x"}}, 0},
        {"embedded newline", "\"line1\nline2\",z\r\nnext\n", ',', "\\", {{"line1\nline2", "z"}, {"next"}}, 0},
        {"CR LF is one end", "a\r\nb\r\n", ',', "", {{"a"}, {"b"}}, 0},
        {"lone CR", "a\rb\r", ',', "", {{"a"}, {"b"}}, 0},
        {"LF CR is two ends", "a\n\rb\n", ',', "", {{"a"}, {""}, {"b"}}, 0},
        {"empty line", "a\n\nb\n", ',', "", {{"a"}, {""}, {"b"}}, 0},
        {"ragged rows", "a,b,c\nd\ne,f\n", ',', "", {{"a", "b", "c"}, {"d"}, {"e", "f"}}, 0},
        {"tab separator", "a\tb,c\n", '\t', "", {{"a", "b,c"}}, 0},
        {"escape protects the separator", "a\\,b,c\n", ',', "\\", {{"a,b", "c"}}, 0},
        {"escape protects quote and itself",
         "x\\\\y,\\\"q,\"in \\\" q\"\n",
         ',',
         "\\",
         {{"x\\y", "\"q", "in \" q"}},
         0},
        {"escape protects a line end", "a\\\nb,c\\\r\nd\n", ',', "\\", {{"a\nb", "c\r\nd"}}, 0},
        {"escape before anything else stays",
         "C:\\temp\\new,50%,\\n\n",
         ',',
         "\\",
         {{"C:\\temp\\new", "50%", "\\n"}},
         0},
        {"escape at the end of the data stays", "a,b\\", ',', "\\", {{"a", "b\\"}}, 0},
        {"doubled escape before the closing quote", "\"ab\\\\\",c\n", ',', "\\", {{"ab\\", "c"}}, 0},
        {"percent escape", "50%%,a%b,%,\n", ',', "%", {{"50%", "a%b", ","}}, 0},
        {"no escape character", "x\\\\y,\\\"\n", ',', "", {{"x\\\\y", "\\\""}}, 0},
        {"quote then other byte stays quoted, the quote kept", "\"ab\"cd,e\"\n", ',', "", {{"ab\"cd,e"}}, 0},
        {"backslashed quotes without an escape kept as they stand",
         "\"back \\\"x\\\" slash\",y\n",
         ',',
         "",
         {{"back \\\"x\\\" slash", "y"}},
         0},
        {"quote inside an unquoted field is data",
         "6'2\",tall\n38 57' 33.3\" N,x\"y\"\n",
         ',',
         "",
         {{"6'2\"", "tall"}, {"38 57' 33.3\" N", "x\"y\""}},
         0},
        {"unterminated quote", "a\n\"open,more\n", ',', "", {{"a"}}, 1},
        {"last line without end", "a,b\nc,d", ',', "", {{"a", "b"}, {"c", "d"}}, 0},
        {"last line ending in separator kept", "a,b\nc,", ',', "", {{"a", "b"}, {"c", ""}}, 0},
        {"last line ending in empty quotes kept", "a,\"\"", ',', "", {{"a", ""}}, 0},
        {"bytes above 127 unchanged", "\xc3\xa9t\xc3\xa9,\xff\n", ',', "", {{"\xc3\xa9t\xc3\xa9", "\xff"}}, 0},
        {"empty data", "", ',', "", {}, 0},
    };
    for (const ReadCase &c : cases) {
        QStringList errors;
        EXPECT_EQ(readAll(c, &errors), c.records) << c.what;
        EXPECT_EQ(errors.size(), c.errors) << c.what << ": " << errors.join(QLatin1Char('|')).toStdString();
    }
}

TEST(DelimitedTextReader, ParseErrorLinesNameRecordAndField)
{
    QStringList errors;
    // The open quote's record begins on line 4: a quoted line end before it makes the record
    // number and the line number differ.
    const ReadCase open{"", "ok\n\"two\nlines\",a\"b,c\ny,\"open\nmore", ',', "", {}, 0};
    const QList<QList<QByteArray>> records = readAll(open, &errors);
    // The record with the quote left open is never handed on, not even in part.
    EXPECT_EQ(records, (QList<QList<QByteArray>>{{"ok"}, {"two\nlines", "a\"b", "c"}}));
    ASSERT_EQ(errors.size(), 1);
    EXPECT_EQ(errors[0], QStringLiteral("Line 4 Unterminated quote in field 2"));
}

// A double quote followed by other text keeps a quoted field open: each line end it then takes
// is a line of the file folded into one record, and the reader says where; a quoted field
// that holds line ends as its writer meant them folds nothing.
TEST(DelimitedTextReader, LinesFoldedByAStrayQuoteAreNamed)
{
    using Fold = DelimitedTextReader::Fold;
    struct Case {
        QByteArray text;
        std::vector<std::array<int64_t, 4>> folds; // record, line, field, line ends
    };
    const Case cases[] = {
        {"1,\"a\" ,b\n2,\"c\",d\n", {{1, 1, 2, 1}}},
        {"k\n1,\"a\" b\r\nc\rd\",e\n2,\"f\"g\nh\"\n", {{2, 2, 2, 2}, {3, 5, 2, 1}}},
        {"1,\"l1\nl2\",x\n2,\"6'2\"\" tall\",y\n3,\"say \"hi\" now\",z\n", {}},
    };
    for (const Case &c : cases) {
        DelimitedTextReader reader(',', QByteArray());
        reader.read(c.text, [](int64_t, const DelimitedTextReader::Fields &) {});
        std::vector<std::array<int64_t, 4>> folds;
        for (const Fold &fold : reader.folds())
            folds.push_back({fold.record, fold.line, fold.field, fold.lineEnds});
        EXPECT_EQ(folds, c.folds) << c.text.constData();
    }
}

TEST(DelimitedTextReader, FirstLineNamesAndSeparatorPreset)
{
    using R = DelimitedTextReader;
    // The names are the first record as the records are read: quotes enclose separators, a
    // quote inside an unquoted name is data, an escape protects as it does in records.
    struct NamesCase {
        QByteArray line;
        QByteArray escape;
        QStringList names;
    };
    const NamesCase names[] = {
        {"\"id\",\"name\",\"city\"\r\n1,2,3", "", {"id", "name", "city"}},
        {"\"last, first\",age\n1,2", "", {"last, first", "age"}},
        {"\"two\nlines\",b\nx,y", "", {"two\nlines", "b"}},
        {"a\\,b,c\n", "\\", {"a,b", "c"}},
        {"a\"b", "", {"a\"b"}},
        {"a,,b", "", {"a", "", "b"}},
        {"a,b,", "", {"a", "b", ""}},
        {"\nx", "", {}},
        {"", "", {}},
    };
    for (const NamesCase &c : names) {
        EXPECT_EQ(R::firstLineFieldNames(c.line, ',', c.escape), c.names) << c.line.constData();
        EXPECT_EQ(R::firstLineFieldNames(c.line, ',', c.escape, 1), c.names.mid(0, 1)) << c.line.constData();
        EXPECT_EQ(R::firstLineFieldCount(c.line, ',', c.escape), c.names.size()) << c.line.constData();
    }
    const std::pair<const char *, int> presets[] = {{"DATA.CSV", 0}, {"data.txt", 1}, {"data.tsv", 1},  {"d.tab", 1},
                                                    {"data.mer", 0}, {"out.xls", 1},  {"data.dat", -1}, {"a", -1}};
    for (const auto &[name, index] : presets)
        EXPECT_EQ(R::presetSeparatorIndex(QString::fromLatin1(name)), index) << name;
}

// The wizard learns a file's fields from its first line: the read stops in the chunk that
// holds the first line end instead of taking in a large file whole.
TEST(DelimitedTextReader, FirstLineReadStopsAtTheFirstLineEnd)
{
    const QByteArray rest = QByteArray(4 << 20, 'x');
    const QByteArray longName(100000, 'n');
    struct Case {
        QByteArray data;
        QByteArray names; // what firstLineFieldNames sees first
        bool readWhole;
    };
    const Case cases[] = {
        {"id,name\n" + rest, "id,name", false},    {"id,name\r\n" + rest, "id,name", false},
        {longName + "\r" + rest, longName, false}, // the line end lies beyond the first chunk
        {"no line end", "no line end", true},      {"", "", true},
    };
    for (const Case &c : cases) {
        QByteArray data = c.data;
        QBuffer device(&data);
        ASSERT_TRUE(device.open(QIODevice::ReadOnly));
        const QByteArray head = DelimitedTextReader::readFirstLine(device);
        EXPECT_TRUE(head.startsWith(c.names)) << c.names.left(20).constData();
        EXPECT_EQ(DelimitedTextReader::firstLineFieldNames(head, ',', ""),
                  DelimitedTextReader::firstLineFieldNames(c.data, ',', ""));
        EXPECT_EQ(device.atEnd(), c.readWhole) << c.names.left(20).constData();
        EXPECT_LE(head.size(), c.names.size() + 64 * 1024);
    }
}

} // namespace
