/*
 * Decides whether a cell survives being shown and edited as text, by decoding its bytes, encoding
 * the result and comparing. The editing test adds that control characters are absent and line ends
 * uniform; `withLineEnd` then restores that line end in what the editor returns.
 */
#include "grid/CellTextCheck.h"

#include <algorithm>

namespace CellTextCheck {

bool holdsText(const CellCodec &codec, const GridCell &cell)
{
    // A byte that is invalid in UTF-8 decodes to U+FFFD, which encodes as EF BF BD, so the
    // comparison fails.
    return cell.isnull || cell.isNumber() || (!cell.blob && codec.cellOf(codec.text(cell)).bytes == cell.bytes);
}

std::optional<QString> uniformLineEnd(const QString &text)
{
    // Most texts have no CR: one scan settles it.
    if (!text.contains(QLatin1Char('\r')))
        return QStringLiteral("\n");
    const qsizetype crlf = text.count(QStringLiteral("\r\n"));
    const qsizetype cr = text.count(QLatin1Char('\r'));
    const qsizetype lf = text.count(QLatin1Char('\n'));
    if (cr == 0)
        return QStringLiteral("\n");
    // Each CR LF counts once in all three: two of them give 2, 2, 2, while one CR LF and one lone
    // LF give 1, 1, 2 and end as mixed.
    if (crlf == cr && crlf == lf)
        return QStringLiteral("\r\n");
    if (lf == 0)
        return QStringLiteral("\r");
    return std::nullopt;
}

bool showsAsText(const CellCodec &codec, const GridCell &cell)
{
    return cell.isnull || showsAsText(codec, cell, codec.text(cell));
}

bool showsAsText(const CellCodec &codec, const GridCell &cell, const QString &text)
{
    if (cell.isnull)
        return true;
    if (cell.blob || (!cell.isNumber() && codec.cellOf(text).bytes != cell.bytes))
        return false;
    return hasOnlyShowableCharacters(text);
}

bool hasOnlyShowableCharacters(const QString &text)
{
    return std::none_of(text.begin(), text.end(), [](QChar c) {
        return c.unicode() < 0x20 && c != QLatin1Char('\t') && c != QLatin1Char('\n') && c != QLatin1Char('\r');
    });
}

bool editableAsText(const CellCodec &codec, const GridCell &cell)
{
    return cell.isnull || (showsAsText(codec, cell) && uniformLineEnd(codec.text(cell)).has_value());
}

QString withLineEnd(const QString &typed, const QString &lineEnd)
{
    QString text = typed;
    // CR LF goes first; otherwise its CR would become a second LF and double the line break.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return lineEnd == QStringLiteral("\n") ? text : text.replace(QLatin1Char('\n'), lineEnd);
}

} // namespace CellTextCheck
