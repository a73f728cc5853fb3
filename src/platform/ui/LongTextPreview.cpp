/*
 * Both functions bound their work: the check scans no text above its character limit, and the
 * excerpt reads at most 2000 characters.
 */
#include "platform/ui/LongTextPreview.h"

namespace platform::LongTextPreview {

namespace {
constexpr qsizetype kShownCharacters = 2000;
constexpr qsizetype kShownLineLength = 200;
} // namespace

bool tooLongToLayOut(const QString &text, qsizetype characters, qsizetype lineLength)
{
    if (text.size() > characters)
        return true;
    // A last line without a newline ends at the text's size, so start then passes the size and the
    // loop stops.
    for (qsizetype start = 0; start < text.size();) {
        qsizetype end = text.indexOf(u'\n', start);
        if (end < 0)
            end = text.size();
        if (end - start > lineLength)
            return true;
        start = end + 1;
    }
    return false;
}

QString shown(const QString &text)
{
    QString start;
    for (const QStringView line : QStringView(text).left(kShownCharacters).split(u'\n')) {
        start += line.left(kShownLineLength);
        // A line of 250 characters shows its first 200 and an ellipsis; one of exactly 200 stays
        // whole.
        if (line.size() > kShownLineLength)
            start += QChar(0x2026);
        start += u'\n';
    }
    return start + QStringLiteral("\n[%L1 characters in all, kept whole and shown by their start: they are used whole. "
                                  "Backspace clears them; a paste replaces them.]")
                       .arg(text.size());
}

} // namespace platform::LongTextPreview
