// A text file read line by line, as the preferences, the help text and imports are read. The
// oracle is the rule itself, applied to the bytes at once: lines end at LF, CR or CR LF (a CR LF
// that a buffer's edge splits too), a UTF-8 byte order mark at the start is no text, and the file
// read whole gives the same text.
#include "FuzzCheck.h"
#include "platform/system/FolderItem.h"
#include "platform/text/TextInputStream.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <cstddef>
#include <cstdint>

namespace {

QStringList linesByTheRule(QByteArray bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (bytes.at(i) != '\n' && bytes.at(i) != '\r')
            continue;
        lines << QString::fromUtf8(bytes.mid(start, i - start));
        if (bytes.at(i) == '\r' && i + 1 < bytes.size() && bytes.at(i + 1) == '\n')
            ++i;
        start = i + 1;
    }
    if (start < bytes.size())
        lines << QString::fromUtf8(bytes.mid(start));
    return lines;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *bytes, size_t size)
{
    static QTemporaryDir folder;
    const QByteArray input(reinterpret_cast<const char *>(bytes), qsizetype(size));
    if (QString::fromUtf8(input).toUtf8() != input) // the decoding of stray bytes is another reader's matter
        return 0;
    const QString path = folder.filePath(QStringLiteral("lines.txt"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(input) != input.size())
        return 0;
    file.close();
    platform::TextInputStream stream;
    if (!stream.Open(platform::FolderItem(path)))
        return 0;
    QStringList lines;
    while (!stream.EOF_() && lines.size() <= input.size())
        lines << stream.ReadLine();
    stream.Close();
    const QStringList expected = linesByTheRule(input);
    fuzzCheck(lines == expected, "the lines are the bytes cut at each line end", expected.join(QStringLiteral("\\n|")),
              lines.join(QStringLiteral("\\n|")));
    return 0;
}
