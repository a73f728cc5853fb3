/*
 * Holds the calculations behind the cell editor: picture decoding, sheet height, the long text
 * limits and cutting a text at a selection. The functions keep no state between calls.
 */
#include "editors/CellEditorText.h"

#include "platform/ui/Control.h"

#include <QtCore/QBuffer>
#include <QtGui/QFontMetrics>
#include <QtGui/QImageReader>

#include <algorithm>

namespace CellEditorText {

QImage jpegFromBase64(const QString &text)
{
    // By default Qt's decoder skips characters outside the Base64 alphabet, so ordinary text can
    // still yield bytes; the JPEG reader below then turns them down.
    const QByteArray bytes = QByteArray::fromBase64(text.toLatin1());
    if (bytes.isEmpty())
        return {};
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    // The format is fixed: data that only looks like a picture of another kind is not shown.
    QImageReader reader(&buffer, "jpeg");
    reader.setDecideFormatFromContent(false);
    QImage image;
    if (!reader.read(&image))
        return {};
    return image;
}

// Under a parent 600 high, a text of 400 gives 468, since 553 is not below 462; a text of 500
// gives 553.
int sheetHeightFor(int textHeight, int parentHeight, int currentHeight)
{
    if (textHeight < 166)
        return currentHeight;
    if (parentHeight - 47 < textHeight + 62)
        return parentHeight - 47;
    return textHeight + 68;
}

namespace {
constexpr qsizetype kLongTextCharacters = 8192;
constexpr qsizetype kLongEditableTextCharacters = 65536;
} // namespace

bool isLongText(const QString &text, bool editable) { return isLongTextSize(text.size(), editable); }

bool isLongTextSize(qsizetype characters, bool editable)
{
    return characters > (editable ? kLongEditableTextCharacters : kLongTextCharacters);
}

int wrappedTextHeight(const QString &text, int width)
{
    const QFontMetrics metrics(platform::runtimeFont(QStringLiteral("System"), 12));
    return metrics
        .boundingRect(QRect(0, 0, std::max(width, 1), 1000000), Qt::TextWordWrap, text.left(kLongTextCharacters))
        .height();
}

Pieces splitAtSelection(const QString &text, int start, int length)
{
    const int size = int(text.size());
    // The start is clamped first, so the room left is never negative. For "abcdef" with start 4
    // and length 10, the pieces are "abcd", "ef" and an empty text.
    const int s = std::clamp(start, 0, size);
    const int l = std::clamp(length, 0, size - s);
    return {text.left(s), text.mid(s, l), text.mid(s + l)};
}

} // namespace CellEditorText
