#include "importexport/DelimitedTextWriter.h"

namespace DelimitedTextWriter {

namespace {
const QChar kTab(9);
const QChar kCR(13);
const QChar kLF(10);
const QChar kNul(0);
const QChar kQuote(34);

QString enclosed(const QString &text) { return kQuote + text + kQuote; }

// A tab-separated text as the byte writer writes it: enclosed, its quotes doubled, when needed.
QString tabField(const QString &text, QChar separator)
{
    if (!needsTabEnclosure(text.toUtf8(), char(separator.unicode())))
        return text;
    return enclosed(QString(text).replace(kQuote, QString(2, kQuote)));
}
} // namespace

Format formatFor(const QString &outputType)
{
    const bool tabbed = outputType.compare(QLatin1String("tab"), Qt::CaseInsensitive) == 0 ||
                        outputType.compare(QLatin1String("Excel"), Qt::CaseInsensitive) == 0;
    Format format;
    format.separator = tabbed ? kTab : QChar(',');
    format.csv = outputType.compare(QLatin1String("csv"), Qt::CaseInsensitive) == 0;
    return format;
}

QString escapeSpecials(const QString &value)
{
    QString text = value;
    text.replace(QLatin1String("\\"), QLatin1String("\\\\"));
    text.replace(kQuote, QLatin1String("\\\""));
    text.replace(QChar('\''), QLatin1String("\\'"));
    text.replace(kCR, QLatin1String("\\r"));
    text.replace(kLF, QLatin1String("\\n"));
    text.replace(kTab, QLatin1String("\\t"));
    text.remove(kNul);
    text.replace(QChar('%'), QLatin1String("\\%"));
    return text;
}

QString cleanValue(const QString &value, const Format &format)
{
    if (!format.csv)
        return value;
    return QString(value).replace(kQuote, QString(2, kQuote));
}

bool needsTabEnclosure(QByteArrayView value, char separator)
{
    return value.startsWith('"') || value.contains(separator) || value.contains('\r') || value.contains('\n');
}

bool needsEnclosure(const QString &value)
{
    if (value.isEmpty())
        return false;
    return value.contains(QChar(',')) || value.contains(kCR) || value.contains(kLF) || value.contains(kQuote) ||
           value.front() == QChar(' ') || value.back() == QChar(' ');
}

QString headerLine(const QStringList &names, const Format &format)
{
    QStringList written;
    written.reserve(names.size());
    for (qsizetype i = 0; i < names.size(); ++i) {
        if (format.csv)
            written << enclosed(QString(names[i]).replace(kQuote, QString(2, kQuote)));
        else if (i == 0 && names[i].compare(QLatin1String("ID"), Qt::CaseInsensitive) == 0)
            written << QStringLiteral("id");
        else
            written << tabField(names[i], format.separator);
    }
    return written.join(format.separator);
}

QString dataLine(const QStringList &values, const Format &format, bool escape, bool encloseAll)
{
    QStringList written;
    written.reserve(values.size());
    for (const QString &value : values) {
        QString text = escape ? escapeSpecials(value) : cleanValue(value, format);
        if (format.csv && (encloseAll || needsEnclosure(text)))
            text = enclosed(text);
        else if (!format.csv && !escape)
            text = tabField(text, format.separator);
        written << text;
    }
    return written.join(format.separator);
}

namespace {

// Whether a byte is rewritten in this mode (otherwise it is copied as it is). Without escapes
// only CSV's double quotes are: a tab-separated value is enclosed as a whole afterwards.
bool rewritten(char c, const Format &format, bool escape)
{
    if (escape)
        return c == '\\' || c == '"' || c == '\'' || c == '\r' || c == '\n' || c == '\t' || c == '\0' || c == '%';
    return format.csv && c == '"';
}

void appendRewritten(QByteArray &line, char c, bool escape, bool blob)
{
    if (!escape) {
        line += "\"\""; // a CSV double quote
        return;
    }
    if (c == '\0') {
        if (blob)
            line += "\\0";
        return; // a text's NUL is dropped
    }
    static const char from[] = {'\\', '"', '\'', '\r', '\n', '\t', '%'};
    static const char to[] = {'\\', '"', '\'', 'r', 'n', 't', '%'};
    for (size_t i = 0; i < sizeof from; ++i)
        if (c == from[i]) {
            line += '\\';
            line += to[i];
        }
}

void encloseFrom(QByteArray &line, qsizetype start)
{
    QByteArray inner = line.mid(start);
    inner.replace('"', "\"\"");
    line.truncate(start);
    line += '"' + inner + '"';
}

bool needsEnclosure(const char *text, qsizetype size)
{
    if (size == 0)
        return false;
    for (qsizetype i = 0; i < size; ++i)
        if (text[i] == ',' || text[i] == '\r' || text[i] == '\n' || text[i] == '"')
            return true;
    return text[0] == ' ' || text[size - 1] == ' ';
}

} // namespace

void appendValue(QByteArray &line, const char *value, qsizetype size, const Format &format, bool escape,
                 bool encloseAll, bool blob)
{
    const char separator = char(format.separator.unicode());
    const bool enclose = format.csv && encloseAll;
    if (enclose)
        line += '"';
    const qsizetype start = line.size();
    qsizetype plainFrom = 0;
    for (qsizetype i = 0; i < size; ++i) {
        if (!rewritten(value[i], format, escape))
            continue;
        line.append(value + plainFrom, i - plainFrom);
        appendRewritten(line, value[i], escape, blob);
        plainFrom = i + 1;
    }
    line.append(value + plainFrom, size - plainFrom);
    if (enclose) {
        line += '"';
    } else if (format.csv && needsEnclosure(line.constData() + start, line.size() - start)) {
        line.insert(start, '"');
        line += '"';
    } else if (!format.csv && !escape && needsTabEnclosure(QByteArrayView(line).sliced(start), separator)) {
        encloseFrom(line, start);
    }
}

bool holdsBlobBytes(QByteArrayView value) { return value.contains('\0') || !value.isValidUtf8(); }

QString blobNote(const Format &format, bool escape)
{
    if (escape)
        return QStringLiteral("BLOB values were written as their bytes with backslash escapes (a zero byte as \\0).");
    if (format.csv)
        return QStringLiteral("BLOB values were written as their bytes, in double quotes with each double quote "
                              "doubled, as a CSV field is.");
    return QStringLiteral("BLOB values were written as their bytes; a value holding a tab, a line break or a "
                          "leading double quote is in double quotes with each double quote doubled, as a CSV field "
                          "is.");
}

} // namespace DelimitedTextWriter
