#pragma once
// How the grid fits a text into a column: the cuts with "..." of headings and of right-aligned,
// left-aligned and centred cell text. The width of a text comes from a measuring function
// (the drawing surface's, in tests any other), and widths are truncated to whole pixels.
//
// Every cut takes time bounded by the column's width, not by the text's length: a value can
// be a whole document, yet only as many characters as could ever show in the column are
// measured (a character is taken to be at least half a pixel wide), and the longest part that
// fits is found by halving the candidate length, not by removing one character at a time.
// The cut part is the longest that fits, assuming that a longer part is never narrower.
#include <QtCore/QString>

#include <cstdint>
#include <functional>

namespace GridTextFit {

using Measure = std::function<double(const QString &)>;

// Whether a cell shows no text: nothing but white space, or the single character of code 0
// amid white space. Only the ends of the text are looked at.
bool isBlank(const QString &text);

// The width of `text`, truncated toward zero.
int64_t widthOf(const Measure &measure, const QString &text);

// At most as many characters of `text` (from its start) as could show in `room` pixels.
QString showablePrefix(const QString &text, int64_t room);

// The longest prefix of `text` (in characters) whose width with `suffix` appended is at most
// `room` (0 when none is).
qsizetype longestFittingPrefix(const QString &text, const QString &suffix, int64_t room, const Measure &measure);
// The longest ending of `text` whose width after `prefix` is at most `room` (0 when none is).
qsizetype longestFittingSuffix(const QString &text, const QString &prefix, int64_t room, const Measure &measure);

// A heading in a column `width` wide: when wider than the column, its longest prefix that is
// not wider, with its last two characters replaced by "..." when it keeps 3 or more (the
// ellipsis itself is not measured).
QString cutHeading(const QString &text, int64_t width, const Measure &measure);

// A heading drawn in the picture of a dragged column: when wider than the column less 15
// pixels, its longest prefix that fits that with "..." appended. `textWidth` receives the
// width of the kept prefix (without the ellipsis), by which the heading is centred.
QString cutDraggedHeading(const QString &text, int64_t width, const Measure &measure, int64_t &textWidth);

// Right-aligned text: whole when it fits `width` - 3; otherwise "..." followed by the longest
// ending whose width with the dots is at most `width` - `ellipsisWidth` ("..." alone when no
// ending fits). `textWidth` receives the width of the result.
QString cutFromStart(const QString &text, int64_t width, int64_t ellipsisWidth, const Measure &measure,
                     int64_t &textWidth);

// Left-aligned text before its condensed drawing at `width` - 5: the first line only (with
// "..." when the line and its line feed fit), then at most 100 characters with "...".
QString firstLineOf(const QString &text, int64_t width, const Measure &measure);

// Centred text: whole when narrower than the column; otherwise its longest prefix that fits
// `width` - 5 with "..." appended. `textWidth` receives the width of the result.
QString cutCentred(const QString &text, int64_t width, const Measure &measure, int64_t &textWidth);

// Any text cut at its end to fit `room`: whole when it fits, else its longest fitting prefix
// with "..." appended.
QString cutAtEnd(const QString &text, int64_t room, const Measure &measure);

} // namespace GridTextFit
