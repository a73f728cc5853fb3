// What a cell draws: its text while its bytes are text in the display encoding, else a size and
// hex summary; the cell's bytes and its text for the owners stay as they were.
#include "grid/CellSummary.h"
#include "grid/listboxcanvasClass.h"

#include <gtest/gtest.h>

namespace {

struct Case {
    const char *name;
    QByteArray bytes;
    bool latin1;
    QString drawn;
};

TEST(GridDrawnText, BytesThatAreNoTextDrawAsHex)
{
    const Case cases[] = {
        {"UTF-8 text", QByteArray("caf\xC3\xA9"), false, QStringLiteral(u"café")},
        {"a BLOB whose bytes are text", QByteArray("A"), false, QStringLiteral("A")},
        {"a JPEG's first bytes", QByteArray("\xFF\xD8\xFF\xE0", 4), false,
         QStringLiteral("[BLOB 4 bytes] FF D8 FF E0")},
        {"a cut character", QByteArray("ab\xC3", 3), false, QStringLiteral("[BLOB 3 bytes] 61 62 C3")},
        {"the same bytes read as Latin-1", QByteArray("\xFF\xD8", 2), true, QStringLiteral(u"ÿØ")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        listboxcanvasClass grid;
        grid.setdisplayencoding(c.latin1 ? platform::Encodings::WindowsLatin1() : platform::Encodings::UTF8());
        grid.columncount = 2;
        grid.addrow(QStringLiteral("1"));
        grid.cells.Set(0, 1, GridCell{c.bytes, false});
        EXPECT_EQ(grid.drawntext(0, 1), c.drawn);
        EXPECT_EQ(grid.cells.Bytes(0, 1).toByteArray(), c.bytes);
    }
    listboxcanvasClass grid;
    grid.columncount = 2;
    grid.addrow(QStringLiteral("1"));
    grid.setcellnull(0, 1);
    EXPECT_EQ(grid.drawntext(0, 1), CellCodec::nullMarker());
}

// A long text draws its start, decoded from its first bytes alone (never cut inside a
// character); bytes that are no text anywhere in it draw as binary, however far in.
TEST(GridDrawnText, ALongTextDrawsItsStart)
{
    const QString longText = QStringLiteral("a") + QString(200 * 1024, QChar(0xE9));
    QByteArray brokenFarIn = QByteArray(200 * 1024, 'x');
    brokenFarIn.append('\xC3');
    const struct {
        const char *name;
        QByteArray bytes;
        QString drawn;
    } cases[] = {
        {"a 400 KB text of two-byte characters", longText.toUtf8(), CellSummary::shownText(longText)},
        {"bytes broken after 200 KB", brokenFarIn, CellSummary::blobText(brokenFarIn)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        listboxcanvasClass grid;
        grid.columncount = 2;
        grid.addrow(QStringLiteral("1"));
        grid.cells.Set(0, 1, GridCell{c.bytes, false});
        for (int paint = 0; paint < 2; ++paint) // the second from what the first found
            EXPECT_EQ(grid.drawntext(0, 1), c.drawn);
        EXPECT_EQ(grid.cellholdstext(0, 1), c.drawn == CellSummary::shownText(longText));
    }
}

} // namespace
