/*
 * Shortens long texts and BLOBs for a list cell, and finds the whole value again from the kept
 * bytes. The way back rebuilds the summary and compares it with what the cell shows, so any change
 * to the summary's form has to go through the same functions.
 */
#include "grid/CellSummary.h"

#include <algorithm>
#include <cstdint>

namespace CellSummary {

QString spacedHex(QByteArrayView bytes)
{
    return QString::fromLatin1(QByteArray::fromRawData(bytes.data(), bytes.size()).toHex(' ').toUpper());
}

QString blobText(QByteArrayView bytes)
{
    QString text = bytes.size() == 1 ? QStringLiteral("[BLOB 1 byte]")
                                     : QStringLiteral("[BLOB %1 bytes]").arg(bytes.size());
    if (!bytes.isEmpty())
        text += QLatin1Char(' ') + spacedHex(bytes.first(qMin(bytes.size(), kShownBytes)));
    if (bytes.size() > kShownBytes)
        text += QChar(0x2026);
    return text;
}

QString shownText(const QString &text)
{
    if (text.size() <= kShownCharacters)
        return text;
    // When the 500th unit is the first half of a surrogate pair, the cut moves to 499 so that the
    // pair is not split.
    qsizetype cut = kShownCharacters;
    if (text.at(cut - 1).isHighSurrogate())
        --cut;
    return text.left(cut) + QChar(0x2026);
}

QByteArrayView leadingBytes(QByteArrayView bytes, bool utf8)
{
    // That is 2004 bytes, at least 501 characters, so `shownText` still sees a text that is too
    // long and adds its ellipsis.
    qsizetype size = std::min(bytes.size(), 4 * kShownCharacters + 4);
    // A continuation byte (10xxxxxx) at the cut belongs to the character before it.
    while (utf8 && size < bytes.size() && size > 0 && (uint8_t(bytes[size]) & 0xC0) == 0x80)
        --size;
    return bytes.first(size);
}

std::optional<QByteArray> shownBlob(const QString &shown, const QByteArray &kept)
{
    return shown.startsWith(QLatin1String("[BLOB ")) && shown == blobText(kept) ? std::optional(kept) : std::nullopt;
}

QString fullText(const QString &shown, const QByteArray &kept, bool hasKept)
{
    if (!hasKept)
        return shown;
    if (shown == blobText(kept))
        return spacedHex(kept);
    if (shown.endsWith(QChar(0x2026)) && shownText(QString::fromUtf8(kept)) == shown)
        return QString::fromUtf8(kept);
    return shown;
}

} // namespace CellSummary
