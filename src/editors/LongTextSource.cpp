/*
 * Serves one value as characters, whichever form it holds: the two factories fill either the text
 * or the bytes, and the flag set with the bytes makes size, reading and line cutting work out hex
 * positions arithmetically.
 */
#include "editors/LongTextSource.h"

#include <algorithm>

LongTextSource LongTextSource::ofText(const QString &text)
{
    LongTextSource source;
    source.text_ = text;
    return source;
}

LongTextSource LongTextSource::ofBytes(const QByteArray &bytes)
{
    LongTextSource source;
    source.bytes_ = bytes;
    source.hex_ = true;
    return source;
}

// Each byte is two digits and a blank, but the last has no blank after it.
qsizetype LongTextSource::size() const
{
    if (!hex_)
        return text_.size();
    return bytes_.isEmpty() ? 0 : 3 * bytes_.size() - 1;
}

QChar LongTextSource::at(qsizetype position) const
{
    // Position 4 over the bytes FF D8 is byte 1, second digit: '8'.
    if (!hex_)
        return text_.at(position);
    static const char digits[] = "0123456789ABCDEF";
    const auto byte = uint8_t(bytes_.at(position / 3));
    switch (position % 3) {
    case 0: return QLatin1Char(digits[byte >> 4]);
    case 1: return QLatin1Char(digits[byte & 0xF]);
    default: return QLatin1Char(' ');
    }
}

QString LongTextSource::mid(qsizetype start, qsizetype length) const
{
    // As QString::mid: a part before the start is cut off.
    const qsizetype from = std::clamp<qsizetype>(start, 0, size());
    // Start -2 with length 5 gives the first 3 characters; a start past the end gives an empty
    // string.
    const qsizetype count = std::clamp<qsizetype>(start < 0 ? length + start : length, 0, size() - from);
    if (!hex_)
        return text_.mid(from, count);
    QString part(count, Qt::Uninitialized);
    QChar *out = part.data();
    for (qsizetype at = from; at < from + count; ++at)
        *out++ = this->at(at);
    return part;
}

void LongTextSource::layout(LongTextLines &lines, qsizetype charactersPerLine) const
{
    // Rounded down to whole pairs: 80 characters become 78, or 26 pairs with their blanks. At
    // least one pair stays on a line.
    if (hex_)
        lines.cutEvery(size(), std::max<qsizetype>(3, charactersPerLine / 3 * 3));
    else
        lines.layout(text_, charactersPerLine);
}
