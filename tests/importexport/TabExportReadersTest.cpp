// Tab-separated export text read back by our own import's reader, by Python's csv module and by
// the sqlite3 program's .import, each with its default quoting: all three read each record as
// one record and each value as the table held it, TABs, line breaks, double quotes and every
// one of the first 256 characters included. (The sqlite3 program stores a text only up to its
// first NUL: that is its own limit, not the file's.)
#include "importexport/DelimitedTextReader.h"
#include "importexport/DelimitedTextWriter.h"
#include "support/ExportReadBack.h"
#include "support/TempDir.h"

#include <QtCore/QFile>
#include <gtest/gtest.h>

namespace {

QStringList values()
{
    QStringList list = {
        QStringLiteral("\"quoted\""),
        QStringLiteral("\"quoted\" first"),
        QStringLiteral("\"open"),
        QStringLiteral("\"\""),
        QStringLiteral("\"a\"\"b\""),
        QStringLiteral("tail\""),
        QStringLiteral(" \"lead"),
        QStringLiteral("say \"hi\""),
        QStringLiteral("tab\there"),
        QStringLiteral("\"tab\tand quote\""),
        QStringLiteral("\n\"after a line end"),
        QStringLiteral("crlf\r\nboth"),
        QStringLiteral("lf\nonly"),
        QStringLiteral("cr\ronly"),
        QStringLiteral("\t"),
        QStringLiteral("back\\slash\\"),
    };
    // Every one of the first 256 characters, alone and all in one value.
    QString all;
    for (char16_t c = 0; c < 256; ++c) {
        all += QChar{c};
        list << QString(QChar{c});
    }
    return list << all;
}

// The export's bytes: a names line, then one record "k<TAB>value" per value.
QByteArray exported(const QStringList &list, const DelimitedTextWriter::Format &format)
{
    QByteArray text = DelimitedTextWriter::headerLine({QStringLiteral("k"), QStringLiteral("v\tw")}, format).toUtf8() +
                      '\n';
    for (qsizetype i = 0; i < list.size(); ++i) {
        const QByteArray key = QByteArray::number(i + 1);
        DelimitedTextWriter::appendValue(text, key.constData(), key.size(), format, false, true);
        text += '\t';
        const QByteArray value = list[i].toUtf8();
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

TEST(TabExportReaders, EveryReaderReadsEachRecordWhole)
{
    TempDir temp;
    const QStringList list = values();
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
            bool textEndsAtNul;
        } readers[] = {
            {"our import", readByOurImport(text), false},
            {"python csv", ExportReadBack::withPythonCsv(file, QChar(9)), false},
            {"sqlite3 .import", ExportReadBack::withSqlite3Import(file, QChar(9), file + QStringLiteral(".db")), true},
        };
        for (const auto &reader : readers) {
            ASSERT_EQ(reader.records.size(), list.size() + 1)
                << reader.reader << ": " << reader.records.value(0).join('|').toStdString();
            EXPECT_EQ(reader.records[0], (QStringList{QStringLiteral("k"), QStringLiteral("v\tw")})) << reader.reader;
            for (qsizetype i = 0; i < list.size(); ++i) {
                const QString kept = reader.textEndsAtNul ? list[i].section(QChar(0), 0, 0) : list[i];
                EXPECT_EQ(reader.records[i + 1], (QStringList{QString::number(i + 1), kept}))
                    << reader.reader << " record " << i + 1;
            }
        }
    }
}
