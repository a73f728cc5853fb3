// The lines a long value is cut into: at every line end (LF, CR LF, CR) and after the view's
// width, never between the halves of a character outside the basic plane.
#include "editors/LongTextLines.h"

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <gtest/gtest.h>

namespace {

QStringList linesOf(const QString &text, qsizetype width)
{
    LongTextLines lines;
    lines.layout(text, width);
    QStringList shown;
    for (qsizetype line = 0; line < lines.count(); ++line)
        shown << text.mid(lines.start(line), lines.end(line) - lines.start(line));
    return shown;
}

TEST(LongTextLines, CutsAtLineEndsAndAtTheWidth)
{
    const QString face = QStringLiteral("\U0001F600");
    const struct {
        QString text;
        qsizetype width;
        QStringList lines;
    } cases[] = {
        {QString(), 4, {""}},
        {QStringLiteral("abcdefghij"), 4, {"abcd", "efgh", "ij"}},
        {QStringLiteral("abcd\nef"), 4, {"abcd", "ef"}},
        {QStringLiteral("ab\r\ncd\ref\n"), 4, {"ab", "cd", "ef", ""}},
        {QStringLiteral("\n\n"), 4, {"", "", ""}},
        {QStringLiteral("abc") + face + QStringLiteral("d"), 4, {"abc", face + QStringLiteral("d")}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(linesOf(c.text, c.width), c.lines) << c.text.toStdString();
}

TEST(LongTextLines, APositionBelongsToTheLineThatShowsOrEndsIt)
{
    LongTextLines lines;
    const QString text = QStringLiteral("abcdefgh\nij");
    lines.layout(text, 4);
    ASSERT_EQ(lines.count(), 3);
    EXPECT_EQ(lines.lineOf(0), 0);
    EXPECT_EQ(lines.lineOf(4), 1);
    EXPECT_EQ(lines.lineOf(8), 1); // the line end
    EXPECT_EQ(lines.lineOf(9), 2);
    EXPECT_EQ(lines.lineOf(text.size()), 2);
}

} // namespace
