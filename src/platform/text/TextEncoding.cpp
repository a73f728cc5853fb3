/*
 * Converts between bytes in a named character set and QString, with UTF-8 as the go-between in
 * both directions. A TextEncoding holds just a name: iconvName turns it into the spelling handed
 * to iconv, converter finds or opens a handle in a per-thread cache, and convertAll runs the bytes
 * through it. UTF-8 itself, an empty name and a name iconv does not know go straight to Qt's UTF-8
 * functions, so decoding and encoding have no failure result.
 */
#include "platform/text/TextEncoding.h"

#include <iconv.h>

#include <cerrno>
#include <map>

namespace platform {

namespace {

// Names the runtime uses that iconv spells differently.
struct Alias {
    const char *name;
    const char *iconvName;
};
constexpr Alias aliases[] = {
    {"MacRoman", "MACINTOSH"}, {"x-mac-roman", "MACINTOSH"}, {"Johab", "JOHAB"},
    {"UTF8", "UTF-8"},         {"Shift-JIS", "SHIFT_JIS"},
};

QByteArray iconvName(const QString &internetName)
{
    // The table is matched without case and other names are upper-cased, so "koi8-r" and "KOI8-R"
    // give one cache key and compare equal.
    for (const Alias &a : aliases)
        if (internetName.compare(QLatin1String(a.name), Qt::CaseInsensitive) == 0)
            return a.iconvName;
    return internetName.toLatin1().toUpper();
}

// Converters are costly to open and not safe to share between threads, so each thread keeps
// its own, one per direction and character set, closed when the thread ends.
class ConverterCache {
public:
    ~ConverterCache()
    {
        for (auto &[key, cd] : converters_)
            if (cd != iconv_t(-1))
                iconv_close(cd);
    }

    iconv_t get(const QByteArray &to, const QByteArray &from)
    {
        const QByteArray key = to + '<' + from;
        auto it = converters_.find(key);
        // A failed open is stored too, as iconv_t(-1), so an unknown name costs one iconv_open per
        // thread and direction, not one per call; the destructor has to pass over such entries.
        if (it == converters_.end())
            it = converters_.emplace(key, iconv_open(to.constData(), from.constData())).first;
        // An earlier conversion may have stopped partway and left a shift state that would garble
        // the next text.
        if (it->second != iconv_t(-1))
            iconv(it->second, nullptr, nullptr, nullptr, nullptr); // back to the initial state
        return it->second;
    }

private:
    std::map<QByteArray, iconv_t> converters_;
};

iconv_t converter(const QByteArray &to, const QByteArray &from)
{
    // The handle stays owned by this cache and is shared by all calls for the same pair in the
    // thread: finish one conversion before asking for that pair again, and do not close it.
    thread_local ConverterCache cache;
    return cache.get(to, from);
}

qsizetype utf8SequenceLength(const char *p, size_t left)
{
    // The first byte counts unchecked, so the result is at least 1 and the caller moves forward;
    // "€" (E2 82 AC) gives 3 and so becomes one "?" rather than three.
    qsizetype n = 1;
    while (size_t(n) < left && (uchar(p[n]) & 0xC0) == 0x80)
        ++n;
    return n;
}

// Runs iconv over all of `input`. A sequence it cannot take is replaced by `replacement` and
// skipped (one byte, or one UTF-8 character when the input is UTF-8), so the result is always
// complete.
QByteArray convertAll(iconv_t cd, const QByteArray &input, const QByteArray &replacement, bool inputIsUtf8)
{
    QByteArray result;
    char *in = const_cast<char *>(input.constData());
    size_t inLeft = size_t(input.size());
    char buffer[4096];
    bool flushed = false;
    while (!flushed) {
        char *out = buffer;
        size_t outLeft = sizeof buffer;
        // Once the input is used up, a call with null input writes any closing shift sequence; the
        // loop ends when that call succeeds.
        const bool flushing = inLeft == 0;
        const size_t rc = flushing ? iconv(cd, nullptr, nullptr, &out, &outLeft)
                                   : iconv(cd, &in, &inLeft, &out, &outLeft);
        // Saved before append, which may allocate and change errno.
        const int error = errno;
        result.append(buffer, qsizetype(out - buffer));
        if (rc != size_t(-1)) {
            flushed = flushing;
        } else if (error == EILSEQ || error == EINVAL) {
            const qsizetype skip = inputIsUtf8 ? utf8SequenceLength(in, inLeft) : 1;
            result.append(replacement);
            in += skip;
            inLeft -= size_t(skip);
        } else if (error != E2BIG) {
            // Any other error ends the conversion with what was written so far. E2BIG just goes
            // round again: the full buffer has been appended and is reused from its start.
            break;
        }
    }
    return result;
}

} // namespace

TextEncoding::TextEncoding(const QString &internetName) : internetName_(internetName) {}

bool TextEncoding::IsValid() const
{
    return !internetName_.isEmpty() && converter("UTF-8", iconvName(internetName_)) != iconv_t(-1);
}

bool TextEncoding::isUtf8() const { return iconvName(internetName_) == "UTF-8"; }

QString TextEncoding::toUnicode(const QByteArray &bytes) const
{
    if (isUtf8() || internetName_.isEmpty())
        return QString::fromUtf8(bytes);
    iconv_t cd = converter("UTF-8", iconvName(internetName_));
    if (cd == iconv_t(-1))
        return QString::fromUtf8(bytes);
    return QString::fromUtf8(convertAll(cd, bytes, QByteArrayLiteral("\xEF\xBF\xBD"), false));
}

QByteArray TextEncoding::fromUnicode(const QString &text) const
{
    if (isUtf8() || internetName_.isEmpty())
        return text.toUtf8();
    iconv_t cd = converter(iconvName(internetName_), "UTF-8");
    if (cd == iconv_t(-1))
        return text.toUtf8();
    return convertAll(cd, text.toUtf8(), QByteArrayLiteral("?"), true);
}

bool TextEncoding::operator==(const TextEncoding &other) const
{
    // Dashes and underscores are dropped after the alias lookup, so "Shift-JIS" and "Shift_JIS"
    // both become SHIFTJIS and compare equal.
    auto canonical = [](const QString &name) { return iconvName(name).replace('-', "").replace('_', ""); };
    return canonical(internetName_) == canonical(other.internetName_);
}

EncodedString DefineEncoding(const QByteArray &bytes, const TextEncoding &encoding) { return {bytes, encoding}; }

EncodedString ConvertEncoding(const QString &text, const TextEncoding &encoding)
{
    return {encoding.fromUnicode(text), encoding};
}

namespace Encodings {
TextEncoding UTF8() { return TextEncoding(QStringLiteral("UTF-8")); }
TextEncoding UTF16() { return TextEncoding(QStringLiteral("UTF-16")); }
TextEncoding ASCII() { return TextEncoding(QStringLiteral("US-ASCII")); }
TextEncoding MacRoman() { return TextEncoding(QStringLiteral("macintosh")); }
TextEncoding WindowsANSI() { return WindowsLatin1(); }
TextEncoding WindowsLatin1() { return TextEncoding(QStringLiteral("windows-1252")); }
TextEncoding WindowsLatin2() { return TextEncoding(QStringLiteral("windows-1250")); }
TextEncoding WindowsArabic() { return TextEncoding(QStringLiteral("windows-1256")); }
TextEncoding WindowsBalticRim() { return TextEncoding(QStringLiteral("windows-1257")); }
TextEncoding WindowsCyrillic() { return TextEncoding(QStringLiteral("windows-1251")); }
TextEncoding WindowsGreek() { return TextEncoding(QStringLiteral("windows-1253")); }
TextEncoding WindowsVietnamese() { return TextEncoding(QStringLiteral("windows-1258")); }
TextEncoding WindowsKoreanJohab() { return TextEncoding(QStringLiteral("Johab")); }
TextEncoding KOI8_R() { return TextEncoding(QStringLiteral("KOI8-R")); }
TextEncoding ShiftJIS() { return TextEncoding(QStringLiteral("Shift_JIS")); }
TextEncoding ISOLatin1() { return TextEncoding(QStringLiteral("ISO-8859-1")); }
TextEncoding ISOLatin2() { return TextEncoding(QStringLiteral("ISO-8859-2")); }
TextEncoding ISOLatinArabic() { return TextEncoding(QStringLiteral("ISO-8859-6")); }
TextEncoding ISOLatinCyrillic() { return TextEncoding(QStringLiteral("ISO-8859-5")); }
TextEncoding ISOLatinGreek() { return TextEncoding(QStringLiteral("ISO-8859-7")); }
TextEncoding ISOLatinHebrew() { return TextEncoding(QStringLiteral("ISO-8859-8")); }
} // namespace Encodings

} // namespace platform
