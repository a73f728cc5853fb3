/*
 * Turns names and values into delimited text along two paths: headerLine and dataLine build whole
 * lines of QString, while writeValue and appendValue put raw bytes into a buffer. A Format from
 * formatFor steers both. Backslash escapes, when asked for, take the place of quote doubling.
 * Enclosure follows the needs of DelimitedTextReader, which opens a quoted field only at a leading
 * double quote. No state is kept between calls, and ending the line is left to the caller.
 */
#include "importexport/DelimitedTextWriter.h"

#include <cstring>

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
    // The rule is asked of the UTF-8 bytes, so both paths share it. formatFor gives a tab or a
    // comma, so the separator fits in one byte.
    if (!needsTabEnclosure(text.toUtf8(), char(separator.unicode())))
        return text;
    return enclosed(QString(text).replace(kQuote, QString(2, kQuote)));
}
} // namespace

Format formatFor(const QString &outputType)
{
    // A type that is none of the three names gets a comma with `csv` false: its values follow the
    // tab rules with a comma as separator.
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
    // Backslashes go first: any later, this step would also double the backslashes that the other
    // replacements add.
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
    // Quotes are doubled before enclosure is decided; dataLine then encloses the text because it
    // still holds a quote: 5" becomes 5"" and then "5""".
    return QString(value).replace(kQuote, QString(2, kQuote));
}

bool needsTabEnclosure(QByteArrayView value, char separator)
{
    // A quote matters only in first place, since the reader takes a later one as data: 6'2" goes
    // out bare, "x" as """x""".
    return value.startsWith('"') || value.contains(separator) || value.contains('\r') || value.contains('\n');
}

bool needsEnclosure(const QString &value)
{
    // front() and back() below need a text that is not empty.
    if (value.isEmpty())
        return false;
    return value.contains(QChar(',')) || value.contains(kCR) || value.contains(kLF) || value.contains(kQuote) ||
           value.front() == QChar(' ') || value.back() == QChar(' ');
}

QString headerLine(const QStringList &names, const Format &format)
{
    QStringList written;
    written.reserve(names.size());
    // A first column named ID, in any case, is written as id unless the format is CSV: Excel takes
    // a text file that begins with the capitals ID for a SYLK file.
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
        // Escaping leaves commas as they are, so CSV may still need enclosure after it.
        if (format.csv && (encloseAll || needsEnclosure(text)))
            text = enclosed(text);
        else if (!format.csv && !escape)
            text = tabField(text, format.separator);
        written << text;
    }
    return written.join(format.separator);
}

namespace {

// The value's bytes with each double quote doubled; the end of what was written.
char *copyDoublingQuotes(char *out, const char *value, qsizetype size)
{
    const char *end = value + size;
    while (const void *quote = std::memchr(value, '"', size_t(end - value))) {
        const char *at = static_cast<const char *>(quote);
        std::memcpy(out, value, size_t(at - value + 1));
        out += at - value + 1;
        *out++ = '"';
        value = at + 1;
    }
    std::memcpy(out, value, size_t(end - value));
    return out + (end - value);
}

// The backslash escapes of `value` (a text's NUL dropped, a BLOB's written as \0).
char *copyEscaped(char *out, const char *value, qsizetype size, bool blob)
{
    // The position found in `from` picks the letter in `to`, so both lists must keep the same
    // order and length.
    static const char from[] = {'\\', '"', '\'', '\r', '\n', '\t', '%'};
    static const char to[] = {'\\', '"', '\'', 'r', 'n', 't', '%'};
    for (qsizetype i = 0; i < size; ++i) {
        const char c = value[i];
        if (c == '\0') {
            if (blob) {
                *out++ = '\\';
                *out++ = '0';
            }
            continue;
        }
        const void *special = std::memchr(from, c, sizeof from);
        if (!special) {
            *out++ = c;
            continue;
        }
        *out++ = '\\';
        *out++ = to[static_cast<const char *>(special) - from];
    }
    return out;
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

// `out` to `end` enclosed in double quotes, shifted one place on; the new end.
char *enclose(char *out, char *end)
{
    // The ranges overlap, hence memmove. For a,b the text moves from places 0-2 to 1-3, the quotes
    // land at 0 and 4, and the new end is 5.
    std::memmove(out + 1, out, size_t(end - out));
    *out = '"';
    end[1] = '"';
    return end + 2;
}

} // namespace

// `out` needs room for 2 * size + 2 bytes: each byte may become two, and enclosure adds two
// quotes. No terminating zero is written. `blob` matters only together with `escape`.
char *writeValue(char *out, const char *value, qsizetype size, const Format &format, bool escape, bool encloseAll,
                 bool blob)
{
    if (escape) {
        char *end = copyEscaped(out, value, size, blob);
        return format.csv && (encloseAll || needsEnclosure(out, end - out)) ? enclose(out, end) : end;
    }
    if (format.csv) {
        // Nothing is doubled on this path, since needsEnclosure has ruled out any quote.
        if (!encloseAll && !needsEnclosure(value, size))
            return copyDoublingQuotes(out, value, size);
        *out = '"';
        char *end = copyDoublingQuotes(out + 1, value, size);
        *end = '"';
        return end + 1;
    }
    if (!needsTabEnclosure(QByteArrayView(value, size), char(format.separator.unicode()))) {
        std::memcpy(out, value, size_t(size));
        return out + size;
    }
    *out = '"';
    char *end = copyDoublingQuotes(out + 1, value, size);
    *end = '"';
    return end + 1;
}

void appendValue(QByteArray &line, const char *value, qsizetype size, const Format &format, bool escape,
                 bool encloseAll, bool blob)
{
    // Kept as an offset because resize may move the buffer; for the same reason `value` must not
    // point into `line`.
    const qsizetype start = line.size();
    line.resize(start + writtenAtMost(size));
    char *end = writeValue(line.data() + start, value, size, format, escape, encloseAll, blob);
    line.truncate(end - line.constData());
}

// A NUL is valid UTF-8, so it needs a test of its own.
bool holdsBlobBytes(QByteArrayView value) { return value.contains('\0') || !value.isValidUtf8(); }

QString blobNote(const Format &format, bool escape, bool encloseAll)
{
    // The cases are asked in writeValue's order; `encloseAll` has no effect outside CSV.
    if (escape)
        return QStringLiteral("BLOB values were written as their bytes with backslash escapes (a zero byte as \\0).");
    if (format.csv && encloseAll)
        return QStringLiteral("BLOB values were written as their bytes, as every value is: in double quotes with "
                              "each double quote doubled.");
    if (format.csv)
        return QStringLiteral("BLOB values were written as their bytes, as texts are: a value holding a comma, a "
                              "double quote or a line break, or beginning or ending with a blank, is in double "
                              "quotes with each double quote doubled.");
    return QStringLiteral("BLOB values were written as their bytes, as texts are: a value holding a tab, a line "
                          "break or a leading double quote is in double quotes with each double quote doubled.");
}

QString nullNote(int64_t nulls)
{
    if (nulls == 1)
        return QStringLiteral("1 NULL value was written as an empty field, which comes back as an empty text, since "
                              "delimited text has no NULL.");
    return QStringLiteral("%1 NULL values were written as empty fields, which come back as empty texts, since "
                          "delimited text has no NULL.")
        .arg(nulls);
}

} // namespace DelimitedTextWriter
