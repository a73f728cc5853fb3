// Values exported as delimited text and read again by the import's own reader: every value the
// export keeps comes back as it was, in comma-separated text and in tab-separated (and
// spreadsheet) text alike, whatever double quotes it holds and wherever they stand.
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

// The values that the tab-separated export writes unchanged (no TAB, CR, LF or NUL).
const QList<QByteArray> kValues = {
    "plain", "", "\"quoted\"", "\"open", "\"", "\"\"", "a\"b", "6'2\"", "\"a\"b", " \"lead", "tail\"", "caf\xC3\xA9",
};

} // namespace

TEST(ExportImportRoundTrip, EveryKeptValueReadsBackAsItWas)
{
    for (const char *type : {"csv", "tab", "Excel"}) {
        const Format format = formatFor(QString::fromLatin1(type));
        const char separator = char(format.separator.unicode());
        for (bool encloseAll : {true, false}) {
            SCOPED_TRACE(std::string(type) + (encloseAll ? " enclosing all" : " enclosing where needed"));
            // Each value alone, then all of them as one record, then each between two others.
            QByteArray text;
            QList<QList<QByteArray>> expected;
            for (const QByteArray &value : kValues) {
                appendValue(text, value.constData(), value.size(), format, false, encloseAll);
                text += '\n';
                expected << QList<QByteArray>{value};
            }
            for (qsizetype i = 0; i < kValues.size(); ++i) {
                if (i > 0)
                    text += separator;
                appendValue(text, kValues[i].constData(), kValues[i].size(), format, false, encloseAll);
            }
            text += '\n';
            expected << kValues;
            const QString line = dataLine({QStringLiteral("x"), QString::fromUtf8(kValues[3]), QStringLiteral("y")},
                                          format, false, encloseAll);
            text += line.toUtf8() + '\n';
            expected << QList<QByteArray>{"x", kValues[3], "y"};
            EXPECT_EQ(readBack(text, separator), expected) << text.toStdString();
        }
    }
}
