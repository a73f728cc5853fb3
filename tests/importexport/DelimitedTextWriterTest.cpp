// The delimited export text over hostile values: escape and cleaning modes, enclosure rules,
// the names line, and a round trip of comma-separated lines through a strict CSV reader.
#include "importexport/DelimitedTextWriter.h"
#include "importexport/RealStudioCodeWriter.h"

#include <gtest/gtest.h>

using namespace DelimitedTextWriter;

namespace {

// The type is the text given to formatFor, which ignores letter case. With escape, special
// characters are spelled with a backslash; encloseAll puts quotes round every CSV value and has no
// effect on tab-separated output.
struct ValueCase {
    const char *what;
    QString value;
    const char *type;
    bool escape;
    bool encloseAll;
    QString expected;
};

// Spliced in as a character, because a QString made from a const char pointer ends at the first
// NUL.
const QChar kNul(0);

// A strict reader of comma-separated records (double quotes enclose, "" is a quote inside),
// where CR, LF or CR LF outside an enclosure ends a record.
QList<QStringList> readCsv(const QString &text)
{
    QList<QStringList> records;
    QStringList record;
    QString field;
    // Inside an enclosure a comma, CR or LF is plain data; outside, each of them ends a field or a
    // record.
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            // The pair must be tested before the single quote, or the first half of a doubled
            // quote would close the enclosure. In "say ""hi""" the last three quotes are read as
            // one quote of data and then the closing one.
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
                field += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == '"') {
            // A quote opens an enclosure even in the middle of a bare field. A writer that left an
            // inner quote bare would therefore lose it here, and the comparison would fail.
            quoted = true;
        } else if (c == ',') {
            record << field;
            field.clear();
        } else if (c == '\r' || c == '\n') {
            // Skipping the LF makes CR LF one end. Without it, "a" CR LF "b" would gain a record
            // holding one empty field between the two.
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            // No comma follows the last field of a line, so the line end has to store it before
            // the record is closed.
            record << field;
            records << record;
            record.clear();
            field.clear();
        } else {
            field += c;
        }
    }
    EXPECT_FALSE(quoted) << "unterminated enclosure";
    // Text that ends in a line end leaves both empty and adds nothing. After a final "a," the
    // record already holds "a", so the empty last field is still stored.
    if (!field.isEmpty() || !record.isEmpty())
        records << (record << field);
    return records;
}

} // namespace

TEST(DelimitedTextWriter, RewritesEachHostileValueAsItsModeSays)
{
    // Escaping comes before the choice of enclosure: a CR spelled \r no longer needs quotes, while
    // an escaped quote still gets them in CSV and is not doubled as well. Backslashes are escaped
    // first, or those added for % and quotes would be doubled. Tab-separated text is enclosed only
    // for a TAB, a line break or a leading quote; CSV without encloseAll also looks at commas, any
    // quote, and blanks at either end.
    const ValueCase cases[] = {
        {"plain csv value enclosed", "plain", "csv", false, true, "\"plain\""},
        {"empty csv value enclosed", "", "csv", false, true, "\"\""},
        {"csv quotes doubled", "say \"hi\"", "csv", false, true, "\"say \"\"hi\"\"\""},
        {"csv comma kept inside", "a,b", "csv", false, true, "\"a,b\""},
        {"csv line break kept inside", "l1\r\nl2", "csv", false, true, "\"l1\r\nl2\""},
        {"csv NUL kept", QStringLiteral("x") + kNul + "y", "csv", false, true, QStringLiteral("\"x") + kNul + "y\""},
        {"tab CR LF enclosed", "l1\r\nl2", "tab", false, false, "\"l1\r\nl2\""},
        {"tab lone LF enclosed", "l1\nl2", "tab", false, false, "\"l1\nl2\""},
        {"tab TAB enclosed", "a\tb", "tab", false, false, "\"a\tb\""},
        {"tab inner quote bare", "say \"hi\"", "tab", false, false, "say \"hi\""},
        {"tab leading quote enclosed", "\"q\" x", "tab", false, false, "\"\"\"q\"\" x\""},
        {"tab NUL kept", QStringLiteral("x") + kNul + "y", "tab", false, false, QStringLiteral("x") + kNul + "y"},
        {"excel is tab, any case", "a\tb\"c", "EXCEL", false, false, "\"a\tb\"\"c\""},
        {"escape TAB", "a\tb", "tab", true, false, "a\\tb"},
        {"escape order", "back\\slash 50% it's \"q\"\r\n", "tab", true, false,
         "back\\\\slash 50\\% it\\'s \\\"q\\\"\\r\\n"},
        {"escape NUL dropped", QStringLiteral("x") + kNul + "y", "tab", true, false, "xy"},
        {"csv escape quote then enclosed", "a\"b", "csv", true, true, "\"a\\\"b\""},
        {"query csv plain bare", "plain", "csv", false, false, "plain"},
        {"query csv empty bare", "", "csv", false, false, ""},
        {"query csv comma enclosed", "a,b", "csv", false, false, "\"a,b\""},
        {"query csv quote doubled, enclosed", "a\"b", "csv", false, false, "\"a\"\"b\""},
        {"query csv leading blank", " lead", "csv", false, false, "\" lead\""},
        {"query csv trailing blank", "trail ", "csv", false, false, "\"trail \""},
        {"query csv inner blank bare", "in ner", "csv", false, false, "in ner"},
        {"query csv TAB stays bare", "a\tb", "csv", false, false, "a\tb"},
        {"query csv line break enclosed", "a\nb", "csv", false, false, "\"a\nb\""},
        {"query csv escaped CR bare", "a\rb", "csv", true, false, "a\\rb"},
        {"query csv escaped quote enclosed", "a\"b", "csv", true, false, "\"a\\\"b\""},
    };
    // Each value is written as a line of its own, so no separator is added and the result shows
    // the rewriting of that value alone.
    for (const ValueCase &c : cases)
        EXPECT_EQ(dataLine({c.value}, formatFor(QString::fromLatin1(c.type)), c.escape, c.encloseAll), c.expected)
            << c.what;
}

TEST(DelimitedTextWriter, JoinsValuesWithoutTrailingSeparator)
{
    EXPECT_EQ(dataLine({"1", "", "x"}, formatFor("csv"), false, true), "\"1\",\"\",\"x\"");
    // Empty values at the end keep their place: three values always give two separators.
    EXPECT_EQ(dataLine({"1", "", ""}, formatFor("tab"), false, false), "1\t\t");
    EXPECT_EQ(dataLine({"only"}, formatFor("csv"), false, true), "\"only\"");
    // Lines end as chosen in the options window, LF when nothing is chosen.
    EXPECT_EQ(lineEndFor(QString()), "\n");
    EXPECT_EQ(lineEndFor("\r\n"), "\r\n");
}

TEST(DelimitedTextWriter, NamesLineFollowsTheOutputType)
{
    // Only the first name is lowered, and only where it would stand bare at the start of the file;
    // the second "ID" stays. Excel takes a file that begins with ID for a SYLK file.
    EXPECT_EQ(headerLine({"Id", "ID", "n"}, formatFor("tab")), "id\tID\tn");
    EXPECT_EQ(headerLine({"iD", "n"}, formatFor("Excel")), "id\tn");
    // In CSV the first byte is the enclosing quote, so "ID" can keep its case.
    EXPECT_EQ(headerLine({"ID", "q\"x", "a,b"}, formatFor("csv")), "\"ID\",\"q\"\"x\",\"a,b\"");
    // Names follow the same enclosure rule as tab-separated values: a TAB or a leading quote
    // brings quotes, and inner quotes are then doubled.
    EXPECT_EQ(headerLine({"n", "a\tb", "\"q\""}, formatFor("tab")), "n\t\"a\tb\"\t\"\"\"q\"\"\"");
}

TEST(DelimitedTextWriter, CommaSeparatedLinesReadBackToTheSameValues)
{
    // Holds the values that could be mistaken for structure: separators, quotes, both kinds of
    // line break, outer blanks and the empty text.
    const QStringList hostile = {"plain", "",       "a,b", "say \"hi\"", "l1\r\nl2", "l1\nl2",
                                 " lead", "trail ", "\"",  ",",          "\"\"",     "tab\there"};
    for (bool encloseAll : {true, false}) {
        // Escape mode stays off because the reader above knows doubled quotes but no backslashes.
        // The short third line shows that the hostile line before it ended where it should; an
        // enclosure left open would swallow it.
        const QString text = headerLine({"a", "b\"c"}, formatFor("csv")) + lineEndFor(QString()) +
                             dataLine(hostile, formatFor("csv"), false, encloseAll) + lineEndFor(QString()) +
                             dataLine(hostile.mid(0, 3), formatFor("csv"), false, encloseAll) + lineEndFor(QString());
        const QList<QStringList> records = readCsv(text);
        // Stops the test on a wrong count, since the checks that follow index up to records[2].
        ASSERT_EQ(records.size(), 3) << encloseAll;
        EXPECT_EQ(records[0], (QStringList{"a", "b\"c"}));
        EXPECT_EQ(records[1], hostile) << encloseAll;
        EXPECT_EQ(records[2], hostile.mid(0, 3)) << encloseAll;
    }
}

// The byte writer of the table export gives exactly the text of the QString writer, for every
// output type and mode, on values that each rewrite touches (and on non-ASCII text).
TEST(DelimitedTextWriter, ValueBytesMatchTheDataLine)
{
    const QStringList values{QString(),
                             QStringLiteral("plain"),
                             QStringLiteral("a,b"),
                             QStringLiteral("say \"hi\""),
                             QStringLiteral("l1\r\nl2"),
                             QStringLiteral("t\tab"),
                             QStringLiteral(" lead"),
                             QStringLiteral("trail "),
                             QStringLiteral("50% o'k \\ x"),
                             QString(QChar(0)) + "nul",
                             QString::fromUtf8("gr\xc3\xbc\xc3\x9f \xe2\x82\xac \"q\"")};
    // The loops cover 16 combinations: four type names, one of them no known format name, each
    // with both flags on and off.
    for (const char *type : {"csv", "tab", "Excel", "other"})
        for (const bool escape : {false, true})
            for (const bool encloseAll : {false, true}) {
                const auto format = DelimitedTextWriter::formatFor(QString::fromLatin1(type));
                QByteArray line;
                for (qsizetype i = 0; i < values.size(); ++i) {
                    // appendValue writes no separator, so the caller puts one before each value
                    // but the first; dataLine does this itself.
                    if (i > 0)
                        line += char(format.separator.unicode());
                    const QByteArray bytes = values[i].toUtf8();
                    // The length is passed along with the bytes, so the value that begins with a
                    // NUL is not taken for an empty one.
                    DelimitedTextWriter::appendValue(line, bytes.constData(), bytes.size(), format, escape, encloseAll);
                }
                // The bytes are decoded before the comparison, so a multi-byte character damaged
                // on the way would show as a difference.
                EXPECT_EQ(QString::fromUtf8(line), DelimitedTextWriter::dataLine(values, format, escape, encloseAll))
                    << type << " escape " << escape << " encloseAll " << encloseAll;
            }
}

// A BLOB's bytes stay whole in every format: every NUL, CR, LF and separator stays, inside an
// enclosure that doubles its quotes (always in CSV, in tab-separated text since it holds a TAB
// or a line break); escape mode spells a NUL as \0.
TEST(DelimitedTextWriter, BlobBytesAreWrittenWhole)
{
    // The length of 8 is given because the second byte is a NUL, at which a plain literal would be
    // cut off. The last byte, 0xFF, never occurs in valid UTF-8.
    const QByteArray blob("a\0\"\r\n\t,\xFF", 8);
    struct Case {
        const char *type;
        bool escape;
        QByteArray expected;
    };
    // Doubling the one quote and adding two around it turns 8 bytes into 11. Escaping spells five
    // bytes with two characters each, 8 + 5 + 2 = 15, and the quote then gets a backslash instead
    // of being doubled.
    const Case cases[] = {
        {"csv", false, QByteArray("\"a\0\"\"\r\n\t,\xFF\"", 11)},
        {"tab", false, QByteArray("\"a\0\"\"\r\n\t,\xFF\"", 11)},
        {"Excel", false, QByteArray("\"a\0\"\"\r\n\t,\xFF\"", 11)},
        {"csv", true, QByteArray("\"a\\0\\\"\\r\\n\\t,\xFF\"", 15)},
    };
    for (const Case &c : cases) {
        QByteArray line;
        // The last argument marks the value as a BLOB. It matters in escape mode, where a NUL in a
        // text is dropped but a NUL in a BLOB has to be kept as \0.
        DelimitedTextWriter::appendValue(line, blob.constData(), blob.size(), DelimitedTextWriter::formatFor(c.type),
                                         c.escape, true, true);
        EXPECT_EQ(line, c.expected) << c.type << c.escape << " " << line.toPercentEncoding().constData();
    }
    // Bytes count as a BLOB's when they hold a NUL or are not valid UTF-8. Accented letters and
    // line breaks in proper UTF-8 remain text.
    EXPECT_TRUE(DelimitedTextWriter::holdsBlobBytes(QByteArray("a\0b", 3)));
    EXPECT_TRUE(DelimitedTextWriter::holdsBlobBytes("\xFF\xD8"));
    EXPECT_FALSE(DelimitedTextWriter::holdsBlobBytes("\xC3\xA9t\xC3\xA9\r\n"));
}

// The report's sentence on BLOBs says what the writer did: a BLOB holding no separator, quote
// or line break is enclosed exactly when a text like it is, in every format.
TEST(DelimitedTextWriter, TheBlobNoteSaysHowBlobsStandAsTextsDo)
{
    struct Case {
        const char *type;
        bool encloseAll;
        const char *saysEnclosed; // what the note says of a plain value, "" when it is bare
    };
    // Only CSV with encloseAll encloses a plain value. The flag is also set for the tab and Excel
    // rows to show that it changes nothing there.
    const Case cases[] = {{"csv", true, "as every value is: in double quotes"},
                          {"csv", false, ""},
                          {"tab", true, ""},
                          {"Excel", true, ""}};
    // None of these bytes is a separator, quote, NUL or line break, so the values themselves give
    // no reason for quotes and only format and flag decide.
    const QByteArray blob = "\xDE\xAD\xBE\xEF", text = "plain";
    for (const Case &c : cases) {
        const Format format = formatFor(QString::fromLatin1(c.type));
        QByteArray written, writtenText;
        appendValue(written, blob.constData(), blob.size(), format, false, c.encloseAll, true);
        appendValue(writtenText, text.constData(), text.size(), format, false, c.encloseAll, false);
        const QString note = blobNote(format, false, c.encloseAll);
        const bool enclosed = *c.saysEnclosed != '\0';
        EXPECT_EQ(written.startsWith('"'), enclosed) << c.type << c.encloseAll;
        EXPECT_EQ(writtenText.startsWith('"'), enclosed) << c.type << c.encloseAll;
        // An empty phrase is contained in every note, so for the bare rows this check always
        // passes and the next one decides.
        EXPECT_EQ(note.contains(QLatin1String(c.saysEnclosed)), true) << note.toStdString();
        EXPECT_EQ(note.contains(QLatin1String("as texts are")), !enclosed) << note.toStdString();
    }
}

TEST(RealStudioCodeWriter, StatementsAreValidLiteralsWithQuotedNames)
{
    using platform::DatabaseValue;
    // Text that looks like a number stays a quoted literal, '1', so its type is not changed by the
    // statement.
    EXPECT_EQ(RealStudioCodeWriter::insertStatement("t", {"a", "b"},
                                                    {DatabaseValue::fromText("1"), DatabaseValue::fromText("O'Brien")}),
              "INSERT INTO \"t\"(\"a\",\"b\") VALUES('1','O''Brien')");
    // One value of each kind: NULL and the empty text stay distinct, a BLOB becomes a hex literal,
    // and a quote inside the table name is doubled like one inside a text, each with its own kind
    // of quote.
    EXPECT_EQ(RealStudioCodeWriter::insertStatement("my \"t\"", {"x y", "n", "r", "b", "e"},
                                                    {DatabaseValue(), DatabaseValue::fromInteger(-7),
                                                     DatabaseValue::fromReal(2.5), DatabaseValue::fromBlob("\x01\xab"),
                                                     DatabaseValue::fromText("")}),
              "INSERT INTO \"my \"\"t\"\"\"(\"x y\",\"n\",\"r\",\"b\",\"e\") VALUES(NULL,-7,2.5,X'01AB','')");
    // The statement becomes a string literal in the generated code, so the quotes round the name
    // are doubled once more.
    EXPECT_EQ(RealStudioCodeWriter::statementLine("CREATE TABLE \"t\" (a)"),
              "myrealdb.SQLExecute(\"CREATE TABLE \"\"t\"\" (a)\")");
    // A CR stays a CR, beside the line end.
    EXPECT_EQ(RealStudioCodeWriter::statementLine("CREATE TABLE t (\r\na)"),
              "myrealdb.SQLExecute(\"CREATE TABLE t (\" + Chr(13) + EndOfLine + \"a)\")");
    // Of the fixed lines around the statements, the counts and the fourth opening line are pinned;
    // adding or removing a line means changing these numbers.
    EXPECT_EQ(RealStudioCodeWriter::openingLines().size(), 15);
    EXPECT_EQ(RealStudioCodeWriter::openingLines()[3], "f = specialfolder.desktop.child(\"NewDB.rdb\")");
    EXPECT_EQ(RealStudioCodeWriter::closingLines().size(), 6);
}
