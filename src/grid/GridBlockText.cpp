/*
 * Builds clipboard text from a block of cells: `blockOf` orders and limits the corners, then
 * `text` walks the block row by row through the caller's callbacks. It joins the fields as they
 * come, so the callback has to pass its values through `field` first.
 */
#include "grid/GridBlockText.h"

#include <QtCore/QStringList>

#include <algorithm>

namespace GridBlockText {

namespace {
#ifdef Q_OS_WIN
const QString lineEnd = QStringLiteral("\r\n");
#else
const QString lineEnd = QStringLiteral("\n");
#endif
} // namespace

Block blockOf(int64_t row1, int64_t col1, int64_t row2, int64_t col2, int64_t lastRow, int64_t columnCount)
{
    Block block;
    // Corners (5, 3) and (-1, 1) with `lastRow` 10 and 3 columns give rows 0 to 5 and columns 1 to
    // 2. A `lastRow` of -1 leaves `bottom` below `top`, an empty block.
    block.top = std::max<int64_t>(0, std::min(row1, row2));
    block.bottom = std::min(lastRow, std::max(row1, row2));
    block.left = std::max<int64_t>(0, std::min(col1, col2));
    block.right = std::min(columnCount - 1, std::max(col1, col2));
    return block;
}

QString field(const QString &text, bool isNull)
{
    if (isNull)
        return QString();
    // A quote matters only at the start: 5" stays as it is, while "a" becomes """a""".
    const bool enclosed = text.contains(QLatin1Char('\t')) || text.contains(QLatin1Char('\n')) ||
                          text.contains(QLatin1Char('\r')) || text.startsWith(QLatin1Char('"'));
    if (!enclosed)
        return text;
    return QLatin1Char('"') + QString(text).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

QString text(const Block &block, const std::function<QString(int64_t, int64_t)> &cell,
             const std::function<QString(int64_t)> &heading)
{
    QStringList lines;
    if (block.right < block.left)
        return QString();
    if (heading) {
        QStringList fields;
        for (int64_t col = block.left; col <= block.right; ++col)
            fields << heading(col);
        lines << fields.join(QLatin1Char('\t'));
    }
    for (int64_t row = block.top; row <= block.bottom; ++row) {
        QStringList fields;
        for (int64_t col = block.left; col <= block.right; ++col)
            fields << cell(row, col);
        lines << fields.join(QLatin1Char('\t'));
    }
    // No line end follows the last line.
    return lines.join(lineEnd);
}

} // namespace GridBlockText
