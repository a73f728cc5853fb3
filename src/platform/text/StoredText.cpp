/*
 * Lets bytes that are not valid UTF-8 survive a trip through QString. storedText decodes the valid
 * runs and keeps each other byte as a lone low surrogate, a value that valid UTF-8 never decodes
 * to; storedBytes turns these back into the same bytes. shownText and fileNameText give up that
 * exactness for readable text.
 */
#include "platform/text/StoredText.h"

namespace platform {

namespace {
// Byte 0x80 maps to the first value and 0xFF to the last: 0xDC80 + 0xFF - 0x80 = 0xDCFF. Lower
// bytes are ASCII and always decode.
constexpr char16_t kFirstKept = 0xDC80;
constexpr char16_t kLastKept = 0xDCFF;

bool isContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

bool isKept(QChar c) { return c.unicode() >= kFirstKept && c.unicode() <= kLastKept; }
} // namespace

// Gives 1 to 4 for a well-formed sequence and 0 for a malformed or cut-off one. `at` must lie
// inside `bytes`, as the lead byte is read unchecked.
int utf8SequenceLength(QByteArrayView bytes, qsizetype at)
{
    const auto byte = [&](qsizetype i) { return static_cast<unsigned char>(bytes[i]); };
    const unsigned char lead = byte(at);
    if (lead < 0x80)
        return 1;
    int length = 0;
    unsigned char low = 0x80, high = 0xBF; // the range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF)
        length = 2;
    else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        // The narrowed ranges refuse overlong forms (after E0 and F0), encoded surrogates (after
        // ED) and values above U+10FFFF (after F4).
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else
        return 0;
    if (at + length > bytes.size() || byte(at + 1) < low || byte(at + 1) > high)
        return 0;
    for (int i = 2; i < length; ++i)
        if (!isContinuation(byte(at + i)))
            return 0;
    return length;
}

QString storedText(const QByteArray &bytes)
{
    QString text;
    qsizetype runStart = 0;
    for (qsizetype at = 0; at < bytes.size();) {
        const int length = utf8SequenceLength(bytes, at);
        if (length > 0) {
            at += length;
            continue;
        }
        // For the bytes 61 FF 62 this adds "a", then U+DCFF; runStart becomes 2 and the final run
        // adds "b".
        text += QString::fromUtf8(bytes.constData() + runStart, at - runStart);
        text += QChar(char16_t(kFirstKept + static_cast<unsigned char>(bytes[at]) - 0x80));
        runStart = ++at;
    }
    if (runStart == 0)
        return QString::fromUtf8(bytes);
    return text + QString::fromUtf8(bytes.constData() + runStart, bytes.size() - runStart);
}

QByteArray storedBytes(const QString &text)
{
    if (!holdsUndecodedBytes(text))
        return text.toUtf8();
    QByteArray bytes;
    qsizetype runStart = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // The low half of a surrogate pair is a character's, not a kept byte.
        if (!isKept(text[i]) || (i > 0 && text[i - 1].isHighSurrogate()))
            continue;
        bytes += QStringView(text).mid(runStart, i - runStart).toUtf8();
        bytes += char(text[i].unicode() - kFirstKept + 0x80);
        runStart = i + 1;
    }
    return bytes + QStringView(text).mid(runStart).toUtf8();
}

QString shownText(const QString &stored)
{
    return holdsUndecodedBytes(stored) ? QString::fromUtf8(storedBytes(stored)) : stored;
}

// A slash becomes an underscore. A kept byte from 0xA0 up becomes the character of the same number
// (0xE9 gives é); a lower one would be a control character and becomes U+FFFD.
QString fileNameText(const QString &stored)
{
    QString name;
    name.reserve(stored.size());
    for (qsizetype i = 0; i < stored.size(); ++i) {
        const QChar c = stored[i];
        if (c == u'/')
            name += u'_';
        else if (!isKept(c) || (i > 0 && stored[i - 1].isHighSurrogate()))
            name += c;
        else if (const char16_t byte = char16_t(c.unicode() - kFirstKept + 0x80); byte < 0xA0)
            name += QChar::ReplacementCharacter;
        else
            name += QChar(byte);
    }
    return name;
}

bool sameName(const QString &a, const QString &b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        const char16_t x = a[i].unicode(), y = b[i].unicode();
        // Letter case is ignored for ASCII only, so "A" equals "a" but "É" differs from "é".
        if (x != y && !(x < 128 && y < 128 && QChar::toLower(x) == QChar::toLower(y)))
            return false;
    }
    return true;
}

bool holdsUndecodedBytes(const QString &text)
{
    // U+1F480 is stored as D83D DC80; its second half lies in the kept range and counts as a byte
    // only without the high surrogate before it.
    for (qsizetype i = 0; i < text.size(); ++i)
        if (isKept(text[i]) && !(i > 0 && text[i - 1].isHighSurrogate()))
            return true;
    return false;
}

} // namespace platform
