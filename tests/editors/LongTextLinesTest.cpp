// The lines a long value is cut into: at every line end (LF, CR LF, CR) and after the view's
// width, never between the halves of a character outside the basic plane; a value shown as its
// bytes reads, cuts, selects and copies as the spaced hex every viewer shows.
#include "editors/LongTextLines.h"
#include "editors/LongTextSource.h"
#include "editors/LongTextView.h"
#include "support/ScriptedUI.h"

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

// The hex is made only where it is read, yet it is the very text a whole hex would be: every
// character, every part, each line starting with a pair, and the copy of a selection.
TEST(LongTextSource, BytesReadAsTheirSpacedHexPartByPart)
{
    QByteArray bytes;
    for (int i = 0; i < 256; ++i)
        bytes.append(char(i));
    const QString hex = QString::fromLatin1(bytes.toHex(' ').toUpper());
    const LongTextSource source = LongTextSource::ofBytes(bytes);
    ASSERT_EQ(source.size(), hex.size());
    EXPECT_EQ(source.whole(), hex);
    for (const auto &[start, length] : {std::pair{0, 5}, {1, 7}, {380, 400}, {765, 1}, {-3, 4}})
        EXPECT_EQ(source.mid(start, length), hex.mid(std::max(start, 0), start < 0 ? length + start : length))
            << start << " " << length;
    LongTextLines lines;
    source.layout(lines, 50); // 16 whole pairs
    ASSERT_EQ(lines.count(), 16);
    for (qsizetype line = 0; line < lines.count(); ++line)
        EXPECT_EQ(source.mid(lines.start(line), 2), hex.mid(48 * line, 2));
    EXPECT_EQ(lines.end(15), hex.size());
    EXPECT_EQ(LongTextSource::ofBytes({}).size(), 0);

    ScriptedUI::instance().reset();
    LongTextView view;
    view.resize(400, 200);
    view.setBytes(bytes);
    EXPECT_TRUE(view.showsBytes());
    view.setSelection(3, 5); // "01 02"
    view.copy();
    EXPECT_EQ(ScriptedUI::instance().clipboard, QStringLiteral("01 02"));
    view.SelectAll();
    EXPECT_EQ(view.SelText(), hex);
    view.setText(QStringLiteral("text again"));
    EXPECT_FALSE(view.showsBytes());
    EXPECT_EQ(view.Text(), QStringLiteral("text again"));
}

} // namespace
