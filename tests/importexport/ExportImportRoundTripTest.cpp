// Values exported as delimited text and read again by the import's own reader: every value the
// export keeps comes back as it was, whatever double quotes it holds, in comma-separated and in
// tab-separated (and spreadsheet) text.
#include "importexport/DelimitedTextReader.h"
#include "importexport/DelimitedTextWriter.h"

#include <gtest/gtest.h>

using namespace DelimitedTextWriter;

namespace {

QList<QList<QByteArray>> readBack(const QByteArray &text, char separator)
{
    QList<QList<QByteArray>> records;
    DelimitedTextReader reader(separator, QByteArray());
    reader.read(text, [&](int64_t, const DelimitedTextReader::Fields &fields) { records << fields.toList(); });
    return records;
}

// Values with quotes anywhere but in front, separators, line breaks and a NUL; then those with a
// quote in front, which a reader takes for an enclosure.
const QList<QByteArray> kValues = {"plain",
                                   "",
                                   "a\"b",
                                   "6'2\"",
                                   " \"lead",
                                   "tail\"",
                                   "caf\xC3\xA9",
                                   "x\"\"y",
                                   "a\tb",
                                   "a,b",
                                   "l1\r\nl2",
                                   "l1\nl2",
                                   QByteArray("x\0y", 3),
                                   "\t\"lead\"\t"};
const QList<QByteArray> kLeadingQuote = {"\"quoted\"", "\"open", "\"", "\"\"", "\"a\"b"};

} // namespace

TEST(ExportImportRoundTrip, EveryKeptValueReadsBackAsItWas)
{
    for (const char *type : {"csv", "tab", "Excel"}) {
        const Format format = formatFor(QString::fromLatin1(type));
        const char separator = char(format.separator.unicode());
        const QList<QByteArray> values = kValues + kLeadingQuote;
        for (bool encloseAll : {true, false}) {
            SCOPED_TRACE(std::string(type) + (encloseAll ? " enclosing all" : " enclosing where needed"));
            // Each value alone, all of them as one record, then the last between two others as a
            // line of the QString writer.
            QByteArray text;
            QList<QList<QByteArray>> expected;
            for (const QByteArray &value : values) {
                appendValue(text, value.constData(), value.size(), format, false, encloseAll);
                text += '\n';
                expected << QList<QByteArray>{value};
            }
            for (qsizetype i = 0; i < values.size(); ++i) {
                if (i > 0)
                    text += separator;
                appendValue(text, values[i].constData(), values[i].size(), format, false, encloseAll);
            }
            text += '\n';
            expected << values;
            const QByteArray last = values.last();
            const QString line = dataLine({QStringLiteral("x"), QString::fromUtf8(last), QStringLiteral("y")}, format,
                                          false, encloseAll);
            text += line.toUtf8() + '\n';
            expected << QList<QByteArray>{"x", last, "y"};
            EXPECT_EQ(readBack(text, separator), expected) << text.toStdString();
        }
    }
}
