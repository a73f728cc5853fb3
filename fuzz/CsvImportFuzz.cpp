// Delimited text as the import wizard reads it: the first line (read from a device as the
// wizard reads it, then split into field names and counted), and every record. The first
// byte picks the separator and the second the escape character among the wizard's choices;
// the rest is the file. Oracle: records read from comma- or tab-separated text (no escape)
// and exported again in that form (every value enclosed, and only where needed) read back as
// the same values, unless they hold what the export does not keep (NUL; in tab-separated
// text TAB, CR and LF).
#include "FuzzCheck.h"
#include "importexport/DelimitedTextReader.h"
#include "importexport/DelimitedTextWriter.h"

#include <QtCore/QBuffer>

#include <cstddef>
#include <cstdint>

namespace {

using Records = QList<QList<QByteArray>>;

Records readAll(const QByteArray &data, char separator, const QByteArray &escape)
{
    Records records;
    DelimitedTextReader reader(separator, escape);
    reader.read(data, [&](int64_t, const DelimitedTextReader::Fields &fields) { records << fields.toList(); });
    return records;
}

QByteArray lineOf(const QByteArray &data)
{
    qsizetype end = 0;
    while (end < data.size() && data.at(end) != '\r' && data.at(end) != '\n')
        ++end;
    return data.left(end);
}

void checkFirstLine(const QByteArray &data, char separator, const QByteArray &escape)
{
    QByteArray copy = data;
    QBuffer device(&copy);
    device.open(QIODevice::ReadOnly);
    const QByteArray head = DelimitedTextReader::readFirstLine(device);
    fuzzCheck(data.startsWith(head) && lineOf(head) == lineOf(data), "the first line read from the device",
              QString::fromLatin1(lineOf(data).toHex()), QString::fromLatin1(lineOf(head).toHex()));
    const QStringList names = DelimitedTextReader::firstLineFieldNames(head, separator, escape);
    const qsizetype count = DelimitedTextReader::firstLineFieldCount(head, separator, escape);
    fuzzCheck(names.size() == count, "one field name per counted field", QString::number(count),
              QString::number(names.size()));
}

// Whether a value holds what the export of `format` does not keep: a byte it rewrites or drops.
bool exportChanges(const Records &records, const DelimitedTextWriter::Format &format)
{
    const QByteArray changed = format.csv ? QByteArray(1, '\0') : QByteArray("\0\t\r\n", 4);
    for (const QList<QByteArray> &record : records)
        for (const QByteArray &value : record)
            for (char byte : changed)
                if (value.contains(byte))
                    return true;
    return false;
}

QByteArray exported(const Records &records, const DelimitedTextWriter::Format &format, bool encloseAll)
{
    QByteArray text;
    for (const QList<QByteArray> &record : records) {
        for (qsizetype i = 0; i < record.size(); ++i) {
            if (i > 0)
                text += char(format.separator.unicode());
            DelimitedTextWriter::appendValue(text, record[i].constData(), record[i].size(), format, false, encloseAll);
        }
        text += '\n';
    }
    return text;
}

QString shown(const Records &records)
{
    QStringList lines;
    for (const QList<QByteArray> &record : records) {
        QStringList values;
        for (const QByteArray &value : record)
            values << QString::fromLatin1(value.toHex());
        lines << values.join(QLatin1Char(','));
    }
    return lines.join(QLatin1String(" / "));
}

void checkRoundTrip(const Records &records, char separator)
{
    const DelimitedTextWriter::Format format =
        DelimitedTextWriter::formatFor(QLatin1String(separator == ',' ? "csv" : "tab"));
    if (exportChanges(records, format))
        return;
    for (bool encloseAll : {true, false}) {
        const Records back = readAll(exported(records, format, encloseAll), separator, QByteArray());
        fuzzCheck(back == records, "values exported and imported again", shown(records), shown(back));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *bytes, size_t size)
{
    if (size < 2)
        return 0;
    static const char separators[] = {',', '\t', ';'};
    static const char *const escapes[] = {"", "\\", "%", "'"};
    const char separator = separators[bytes[0] % 3];
    const QByteArray escape(escapes[bytes[1] % 4]);
    const QByteArray data(reinterpret_cast<const char *>(bytes) + 2, qsizetype(size - 2));
    checkFirstLine(data, separator, escape);
    const Records records = readAll(data, separator, escape);
    if (separator != ';' && escape.isEmpty())
        checkRoundTrip(records, separator);
    return 0;
}
