/*
 * Fits a text into a pixel width by measuring candidate pieces through the caller's function. Most
 * cuts share one path: a length check keeps overlong texts from being measured whole, a text that
 * fits comes back unchanged, and otherwise a halving search picks the part to keep beside the
 * dots. Nothing is remembered between calls.
 */
#include "grid/GridTextFit.h"

#include <algorithm>

namespace GridTextFit {

namespace {

const QString dots = QStringLiteral("...");

// Characters that could show in `room` pixels, with a margin for the ellipsis and narrow
// characters.
qsizetype showableLength(int64_t room) { return qsizetype(std::max<int64_t>(room, 0) * 2 + 16); }

} // namespace

bool isBlank(const QString &text)
{
    qsizetype first = 0, last = text.size() - 1;
    while (first <= last && text[first].isSpace())
        ++first;
    if (first > last)
        return true;
    // Needs no lower bound: the character at first is not white space, so the loop stops there at
    // the latest.
    while (text[last].isSpace())
        --last;
    return first == last && text[first].unicode() == 0;
}

int64_t widthOf(const Measure &measure, const QString &text) { return int64_t(measure(text)); }

QString showablePrefix(const QString &text, int64_t room) { return text.left(showableLength(room)); }

qsizetype longestFittingPrefix(const QString &text, const QString &suffix, int64_t room, const Measure &measure)
{
    // Length lo is known to fit, except 0, which is never measured; lengths above hi are ruled
    // out. A room of 10 starts with hi at 36 or the text's size, if smaller.
    qsizetype lo = 0, hi = std::min(text.size(), showableLength(room));
    while (lo < hi) {
        // Rounded up so that lo = mid makes progress: with lo 4 and hi 5, rounding down would try
        // 4 for ever.
        const qsizetype mid = (lo + hi + 1) / 2;
        if (widthOf(measure, text.left(mid) + suffix) <= room)
            lo = mid;
        else
            hi = mid - 1;
    }
    return lo;
}

qsizetype longestFittingSuffix(const QString &text, const QString &prefix, int64_t room, const Measure &measure)
{
    qsizetype lo = 0, hi = std::min(text.size(), showableLength(room));
    while (lo < hi) {
        const qsizetype mid = (lo + hi + 1) / 2;
        if (widthOf(measure, prefix + text.right(mid)) <= room)
            lo = mid;
        else
            hi = mid - 1;
    }
    return lo;
}

QString cutHeading(const QString &text, int64_t width, const Measure &measure)
{
    if (text.size() <= showableLength(width) && widthOf(measure, text) <= width)
        return text;
    const QString kept = text.left(longestFittingPrefix(text, QString(), width, measure));
    return kept.size() >= 3 ? kept.left(kept.size() - 2) + dots : kept;
}

QString cutDraggedHeading(const QString &text, int64_t width, const Measure &measure, int64_t &textWidth)
{
    const int64_t room = width - 15;
    // A text too long to measure leaves textWidth unset here; the cut below sets it.
    if (text.size() <= showableLength(room)) {
        textWidth = widthOf(measure, text);
        if (textWidth <= room)
            return text;
    }
    const QString kept = text.left(longestFittingPrefix(text, QString(), room, measure));
    textWidth = widthOf(measure, kept);
    return kept + dots;
}

QString cutFromStart(const QString &text, int64_t width, int64_t ellipsisWidth, const Measure &measure,
                     int64_t &textWidth)
{
    if (text.size() <= showableLength(width)) {
        textWidth = widthOf(measure, text);
        // At width 100 and ellipsisWidth 12, a text 97 wide stays whole, while one 98 wide is cut
        // until dots and ending together take at most 88.
        if (textWidth <= width - 3)
            return text;
    }
    const QString cut = dots + text.right(longestFittingSuffix(text, dots, width - ellipsisWidth, measure));
    textWidth = widthOf(measure, cut);
    return cut;
}

QString firstLineOf(const QString &text, int64_t width, const Measure &measure)
{
    // Only the first 101 characters can matter: a longer first line becomes 100 + "...".
    const QString head = text.left(101);
    // One past the line feed, so 0 means none in head: "ab\ncd" gives 3, the line "ab" and the
    // measured text "ab\n".
    const qsizetype lineFeed = head.indexOf(QLatin1Char('\n')) + 1;
    QString line = text;
    if (lineFeed > 0) {
        line = head.left(lineFeed - 1);
        if (double(width - 5) > measure(head.left(lineFeed)))
            line += dots;
    }
    return line.size() > 100 ? line.left(100) + dots : line;
}

QString cutCentred(const QString &text, int64_t width, const Measure &measure, int64_t &textWidth)
{
    if (text.size() <= showableLength(width)) {
        textWidth = widthOf(measure, text);
        if (textWidth < width)
            return text;
    }
    // A text exactly as wide as its column is cut too: at width 100 the kept prefix and its dots
    // take at most 95.
    const QString cut = text.left(longestFittingPrefix(text, dots, width - 5, measure)) + dots;
    textWidth = widthOf(measure, cut);
    return cut;
}

QString cutAtEnd(const QString &text, int64_t room, const Measure &measure)
{
    if (text.size() <= showableLength(room) && widthOf(measure, text) <= room)
        return text;
    // When no prefix fits, the dots stand alone, even if they are wider than room.
    return text.left(longestFittingPrefix(text, dots, room, measure)) + dots;
}

} // namespace GridTextFit
