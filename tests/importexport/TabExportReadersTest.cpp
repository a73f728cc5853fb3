// Tab-separated export text read back by our own import's reader, by Python's csv module and by
// the sqlite3 program's .import, each with its default quoting: all three read the same value,
// the value as the table held it, but for the TAB, CR, LF and NUL that cleaning rewrites. Values
// that begin with a double quote are the ones a reader takes for an enclosure.
#include "importexport/DelimitedTextReader.h"
#include "importexport/DelimitedTextWriter.h"
#include "support/ExportReadBack.h"
#include "support/TempDir.h"

#include <QtCore/QFile>
#include <gtest/gtest.h>

namespace {

struct Case {
    QString value;
    QString back; // what the export keeps of it
};

QList<Case> cases()
{
    QList<Case> list = {
        {QStringLiteral("\"quoted\""), QStringLiteral("\"quoted\"")},
        {QStringLiteral("\"quoted\" first"), QStringLiteral("\"quoted\" first")},
        {QStringLiteral("\"open"), QStringLiteral("\"open")},
        {QStringLiteral("\"\""), QStringLiteral("\"\"")},
        {QStringLiteral("\"a\"\"b\""), QStringLiteral("\"a\"\"b\"")},
        {QStringLiteral("tail\""), QStringLiteral("tail\"")},
        {QStringLiteral(" \"lead"), QStringLiteral(" \"lead")},
        {QStringLiteral("say \"hi\""), QStringLiteral("say \"hi\"")},
        {QStringLiteral("tab\there"), QStringLiteral("tab here")},
        {QStringLiteral("\"tab\tand quote\""), QStringLiteral("\"tab and quote\"")},
        {QStringLiteral("\n\"after a line end"), QStringLiteral("\"after a line end")},
        {QStringLiteral("crlf\r\nboth"), QStringLiteral("crlf both")},
        {QStringLiteral("lf\nonly"), QStringLiteral("lfonly")},
    };
    // Every one of the first 256 characters, alone and all in one value.
    QString all;
    for (char16_t c = 0; c < 256; ++c) {
        const QString one(QChar{c});
        all += one;
        const QString kept =
            DelimitedTextWriter::cleanValue(one, DelimitedTextWriter::formatFor(QStringLiteral("tab")));
        list.append({one, kept});
    }
    list.append({all, DelimitedTextWriter::cleanValue(all, DelimitedTextWriter::formatFor(QStringLiteral("tab")))});
    return list;
}

// The export's bytes: a names line, then one record "k<TAB>value" per case.
QByteArray exported(const QList<Case> &list, const DelimitedTextWriter::Format &format)
{
    QByteArray text = DelimitedTextWriter::headerLine({QStringLiteral("k"), QStringLiteral("v")}, format).toUtf8();
    text += '\n';
    for (qsizetype i = 0; i < list.size(); ++i) {
        const QByteArray key = QByteArray::number(i + 1);
        DelimitedTextWriter::appendValue(text, key.constData(), key.size(), format, false, true);
        text += '\t';
        const QByteArray value = list[i].value.toUtf8();
        DelimitedTextWriter::appendValue(text, value.constData(), value.size(), format, false, true);
        text += '\n';
    }
    return text;
}

QList<QStringList> readByOurImport(const QByteArray &text)
{
    QList<QStringList> records;
    DelimitedTextReader reader('\t', QByteArray());
    reader.read(text, [&](int64_t, const DelimitedTextReader::Fields &fields) {
        QStringList record;
        for (qsizetype i = 0; i < fields.size(); ++i)
            record << QString::fromUtf8(fields.at(i));
        records << record;
    });
    return records;
}

} // namespace

TEST(TabExportReaders, EveryReaderReadsTheValuesTheExportKept)
{
    TempDir temp;
    const QList<Case> list = cases();
    QList<QStringList> expected{{QStringLiteral("k"), QStringLiteral("v")}};
    for (qsizetype i = 0; i < list.size(); ++i)
        expected << QStringList{QString::number(i + 1), list[i].back};
    for (const char *type : {"tab", "Excel"}) {
        SCOPED_TRACE(type);
        const QByteArray text = exported(list, DelimitedTextWriter::formatFor(QString::fromLatin1(type)));
        const QString file = temp.path(QString::fromLatin1(type) + QStringLiteral(".tab"));
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(text);
        out.close();
        const struct {
            const char *reader;
            QList<QStringList> records;
        } readers[] = {
            {"our import", readByOurImport(text)},
            {"python csv", ExportReadBack::withPythonCsv(file, QChar(9))},
            {"sqlite3 .import", ExportReadBack::withSqlite3Import(file, QChar(9), file + QStringLiteral(".db"))},
        };
        for (const auto &reader : readers) {
            ASSERT_EQ(reader.records.size(), expected.size())
                << reader.reader << ": " << reader.records.value(0).join('|').toStdString();
            for (qsizetype i = 0; i < expected.size(); ++i)
                EXPECT_EQ(reader.records[i], expected[i]) << reader.reader << " record " << i;
        }
    }
}
