/*
 * Works out from a column's declared type how an import stores its fields, and from a field's
 * bytes whether they are a number in one exact spelling. The two functions are independent and
 * keep nothing between calls. Both fall back rather than fail: an unmatched type is Other, and a
 * field that is no such number has kind None.
 */
#include "importexport/ImportColumnKind.h"

#include "platform/sqlite/DatabaseValue.h"

#include <QtCore/QByteArray>
#include <QtCore/QList>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace {
// Whole words of a type name: "RAW" names a binary type, "DRAWING" does not.
bool hasWord(const QList<QByteArray> &words, const char *word)
{
    for (const QByteArray &each : words)
        if (each == word)
            return true;
    return false;
}
} // namespace

ImportColumnKind importColumnKindOf(QByteArrayView declaredType)
{
    const QByteArray type = declaredType.toByteArray().toUpper();
    if (type.trimmed().isEmpty())
        return ImportColumnKind::Untyped;
    QList<QByteArray> words;
    QByteArray word;
    // Every other character ends a word: LONG RAW(20) gives LONG, RAW and 20. A word that runs to
    // the end of the type is added after the loop.
    for (char c : type) {
        if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_') {
            word += c;
        } else if (!word.isEmpty()) {
            words << word;
            word.clear();
        }
    }
    if (!word.isEmpty())
        words << word;
    // Tested before the text names, so CHAR BINARY is Binary although it contains CHAR.
    if (type.contains("BLOB") || type.contains("BINARY") || hasWord(words, "IMAGE") || hasWord(words, "BYTEA") ||
        hasWord(words, "RAW"))
        return ImportColumnKind::Binary;
    // SQLite's order: a type naming INT has INTEGER affinity, whatever else it names.
    if (!type.contains("INT") && (type.contains("CHAR") || type.contains("CLOB") || type.contains("TEXT")))
        return ImportColumnKind::Text;
    return ImportColumnKind::Other;
}

ImportNumber importNumberOf(QByteArrayView field)
{
    ImportNumber number;
    // The view need not end in a NUL, so strtoll and strtod get a copy; 40 bytes and the NUL fit
    // its 64.
    if (field.isEmpty() || field.size() > 40)
        return number;
    const char first = field.front();
    // Keeps out spellings the C parsers would accept, such as +5, .5 or a leading blank.
    if (!(first == '-' || (first >= '0' && first <= '9')))
        return number;
    char text[64];
    std::memcpy(text, field.data(), size_t(field.size()));
    text[field.size()] = '\0';
    const bool digitsOnly =
        std::all_of(field.begin() + (first == '-'), field.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (digitsOnly) {
        const qsizetype digits = field.size() - (first == '-');
        const bool leadingZero = digits > 1 && field[first == '-'] == '0';
        errno = 0;
        char *end = nullptr;
        const long long value = std::strtoll(text, &end, 10);
        // A lone minus, 007, -0 and 9223372036854775808 all stay None. They return here without
        // reaching strtod, so an integer too large for 64 bits is not rounded to a double.
        if (digits > 0 && !leadingZero && errno == 0 && !(first == '-' && value == 0)) {
            number.kind = ImportNumber::Kind::Integer;
            number.integer = value;
        }
        return number;
    }
    char *end = nullptr;
    const double value = std::strtod(text, &end);
    if (end != text + field.size())
        return number;
    char written[64];
    const size_t length = platform::DatabaseValue::RealChars(value, written);
    if (QByteArrayView(written, qsizetype(length)) == field) {
        number.kind = ImportNumber::Kind::Real;
        number.real = value;
    }
    return number;
}
