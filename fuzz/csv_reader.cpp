// Delimited files as any program may write them: the reader, the wizard's first line and its
// record count never crash, and a field read, written out again as a CSV value and read back,
// is the same bytes (NUL, which the export drops, aside).
#include "importexport/DelimitedTextReader.h"
#include "importexport/DelimitedTextWriter.h"

#include <QtCore/QBuffer>

#include <cstdlib>

namespace {

QList<QList<QByteArray>> readAll(const QByteArray &data, char separator)
{
    QList<QList<QByteArray>> records;
    DelimitedTextReader reader(separator, QByteArray());
    reader.read(data, [&](int64_t, const DelimitedTextReader::Fields &fields) { records << fields.toList(); });
    return records;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input(reinterpret_cast<const char *>(data), qsizetype(size));
    QBuffer device;
    device.setData(input);
    device.open(QIODevice::ReadOnly);
    const QByteArray first = DelimitedTextReader::readFirstLine(device);
    (void)DelimitedTextReader::firstLineFieldNames(first, QStringLiteral(","));
    (void)DelimitedTextReader::firstLineFieldNames(first, QStringLiteral("\t"));
    for (const QByteArray &escape : {QByteArray(), QByteArray("\\")})
        DelimitedTextReader(';', escape).read(input, [](int64_t, const DelimitedTextReader::Fields &) {});

    const DelimitedTextWriter::Format csv = DelimitedTextWriter::formatFor(QStringLiteral("csv"));
    for (const QList<QByteArray> &record : readAll(input, ',')) {
        if (record.size() == 1 && record.first().isEmpty())
            continue; // an empty line is no record to write
        QByteArray line;
        for (qsizetype i = 0; i < record.size(); ++i) {
            if (record[i].contains('\0'))
                return 0;
            if (i > 0)
                line += ',';
            DelimitedTextWriter::appendValue(line, record[i].constData(), record[i].size(), csv, false, true);
        }
        line += '\n';
        const QList<QList<QByteArray>> again = readAll(line, ',');
        if (again.size() != 1 || again.first() != record)
            std::abort();
    }
    return 0;
}
