// The grid's full repaint and its cell and row redraw, on a real grid in a real window: what
// the frame shows for each kind of row and cell, the shared row geometry, the column drag and
// the pressed heading, and the failure path.
#include "core/FieldSchemaClass.h"
#include "core/Module1.h"
#include "grid/ColumnSetup.h"
#include "grid/listboxcanvasClass.h"
#include "grid/listboxcanvaseditcell.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Window.h"
#include "resources/Pictures.h"
#include "support/ScriptedUI.h"
#include "support/Screenshot.h"

#include <QtCore/QCoreApplication>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>

#include <gtest/gtest.h>

namespace {

const QColor stripe(237, 243, 254);
// The tests never hand this colour or the frame grey to the grid, so both must match what the grid
// paints by itself. The stripe differs: SetUp assigns it as greenbarcolor.
const QColor selection(0x34, 0x70, 0xD2);
const QColor frameGrey(0xC3, 0xC3, 0xC3);

// Fixture with a 600 by 300 grid at the window's origin. A test calls makeColumns, then fillRows,
// then sets special state directly on the grid's fields, and reads pixels back from renderFrame.
// Only tests that read buffer() need showActive first. Column lefts come from painting, so the
// position helpers are used after a frame has been rendered.
class GridRepaintTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // ScriptedUI is one shared instance; messages left by an earlier test would upset the test
        // that compares the whole message list.
        ScriptedUI::instance().reset();
        window = new platform::Window;
        window->setContentSize(700, 400);
        grid = &window->NewControl<listboxcanvasClass>(QStringLiteral("Contentlistbox"));
        grid->setBounds(0, 0, 600, 300);
        grid->defaultrowheight = 18;
        grid->greenbarcolor = stripe;
        grid->textsize = 12;
        grid->elipsiswidth = 15;
        field = &window->NewControl<listboxcanvaseditcell>(QStringLiteral("editcell"));
        // Placed below the grid's 300 pixels so that the edit field does not overlap the grid in
        // the window.
        field->setBounds(0, 350, 80, 18);
        grid->activecell = field;
        field->parentlistbox = grid;
        grid->parentwindow = window;
    }
    void TearDown() override { delete window; }

    // Builds the schema, column records, headings and column types in step, since painting reads
    // them side by side. The widths must hold at least as many entries as the names, because they
    // are indexed without a check. Each column starts as type 1; tests switch check-box columns to
    // 2 afterwards.
    void makeColumns(const QStringList &names, const std::vector<int64_t> &widths)
    {
        grid->myfieldschema = std::make_shared<FieldSchemaClass>();
        grid->column.Clear();
        grid->heading = platform::Array<QString>();
        for (int64_t c = 0; c < names.size(); ++c) {
            grid->myfieldschema->idxfield.Append(std::make_shared<mysqlFieldClass>());
            auto record = std::make_shared<ColumnClass>();
            record->widthactual = widths[size_t(c)];
            grid->column.Append(record);
            grid->heading.Append(names[c]);
            grid->columntype[c] = 1;
        }
        // Must agree with the number of column records appended above; a larger count makes the
        // repaint fail, which the failure test uses on purpose.
        grid->columncount = names.size();
    }

    // Rows as a loader fills them: the cells in one go, one selection flag per row.
    void fillRows(int64_t count, const std::function<QString(int64_t, int64_t)> &value)
    {
        // Redim takes the last index, not the count: 40 rows give 39. The column bound is
        // columncount itself, so makeColumns or the grid's own column setup must have run before.
        grid->cells.Redim(count - 1, grid->columncount);
        for (int64_t r = 0; r < count; ++r)
            for (int64_t c = 0; c < grid->columncount; ++c)
                grid->setcell(r, c, value(r, c));
        grid->lastindex = count - 1;
        // The flags are sized here for exactly the loaded rows. Rows inserted later can lie beyond
        // the last flag.
        grid->selected.Redim(count - 1);
    }

    // For tests that inspect buffer() or take a screenshot. Any state the first frame must show
    // has to be set before this call.
    void showActive()
    {
        window->Show();
        QApplication::setActiveWindow(window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        grid->Refresh();
    }

    // The cell's left edge and its row's top.
    QPoint cellCorner(int64_t row, int64_t col) const
    {
        // makeColumns stores widths only, so left is current only after a repaint has laid the
        // columns out.
        return QPoint(int(grid->column[col]->left), int(grid->rowtop(row)));
    }

    // Whether the frame shows `picture` at its own size at `at`, over a ground of the colour
    // found just inside the cell's corner.
    bool showsPicture(const QImage &frame, const platform::PicturePtr &picture, QPoint at, QPoint cell) const
    {
        // Pictures may have translucent edges, so the expected image is the picture drawn over the
        // cell's real ground, not the bare picture. The sample lies three pixels in, clear of the
        // row's white top line, and must not fall on the picture or on text.
        QImage expected(picture->Width(), picture->Height(), QImage::Format_ARGB32_Premultiplied);
        expected.fill(frame.pixelColor(cell + QPoint(3, 3)));
        {
            // The inner scope ends the Graphics before the image it paints on is compared.
            platform::Graphics g(&expected);
            g.DrawPicture(picture, 0, 0);
        }
        // Both images need the same format, because QImage equality also compares formats.
        const QImage shown = frame.copy(QRect(at, picture->Image().size())).convertToFormat(expected.format());
        return shown == expected;
    }

    // Centres the mark in the cell and cuts fractions off. A 16-pixel mark in a 42-pixel column
    // with 20-pixel rows lands 13 pixels right of the cell's left edge and 2 below the row's top.
    QPoint markAt(const platform::PicturePtr &mark, int64_t row, int64_t col) const
    {
        const QPoint corner = cellCorner(row, col);
        const double x = corner.x() + grid->column[col]->widthactual / 2.0 - mark->Width() / 2.0;
        const double y = corner.y() + grid->defaultrowheight / 2.0 - mark->Height() / 2.0;
        return QPoint(int(x), int(y));
    }

    // Deleted in TearDown; the grid and field below were created through it and are not deleted
    // separately.
    platform::Window *window = nullptr;
    listboxcanvasClass *grid = nullptr;
    listboxcanvaseditcell *field = nullptr;
};

TEST_F(GridRepaintTest, GroundBandAndFrameFollowWhatTheGridHolds)
{
    QImage frame = grid->renderFrame(); // no columns: band, ground, frame
    EXPECT_NE(frame.pixelColor(300, 8), QColor(Qt::white));
    EXPECT_EQ(frame.pixelColor(300, 100), QColor(Qt::white));
    EXPECT_EQ(frame.pixelColor(0, 0), frameGrey);
    EXPECT_EQ(frame.pixelColor(599, 299), frameGrey);

    makeColumns({"a", "b"}, {100, 150});
    frame = grid->renderFrame(); // columns without rows: no band, no headings
    EXPECT_EQ(frame.pixelColor(300, 8), QColor(Qt::white));
    EXPECT_EQ(frame.pixelColor(50, 8), QColor(Qt::white));
    EXPECT_EQ(frame.pixelColor(599, 150), frameGrey);
    // The columns are laid out even while there are no rows to show.
    EXPECT_EQ(grid->column[1]->left, 100);
}

// Each pixel row below the band belongs to the row rowaty names, and shows that row's ground:
// its top line white, the rest striped (even rows), selected, or white.
TEST_F(GridRepaintTest, PaintingAndHitTestingShareTheRowOrigin)
{
    makeColumns({"a", "b", "c"}, {100, 150, 200});
    // Empty cells leave nothing but ground at the sampled x.
    fillRows(40, [](int64_t, int64_t) { return QString(); });
    grid->listindex(1);
    // One even and one odd first row prove that striping follows the row's index, not its place on
    // screen. At 7 the selected row 1 is scrolled out of view.
    for (int64_t first : {0, 7}) {
        grid->mscrollposition = first;
        const QImage frame = grid->renderFrame();
        // Six rows of 18 pixels, y 16 to 123.
        for (int y = 16; y < 16 + 6 * 18; ++y) {
            const int64_t row = grid->rowaty(y);
            const bool topLine = y == grid->rowtop(row);
            const QColor ground = topLine        ? QColor(Qt::white)
                                  : row == 1     ? selection
                                  : row % 2 == 0 ? stripe
                                                 : QColor(Qt::white);
            ASSERT_EQ(frame.pixelColor(60, y), ground) << "y " << y << " first " << first;
        }
        // rowaty and rowtop must be inverses at a row's top line, also when scrolled.
        EXPECT_EQ(grid->rowaty(grid->rowtop(first + 3)), first + 3);
    }
    grid->mscrollposition = 0;
    const QImage frame = grid->renderFrame();
    EXPECT_EQ(frame.pixelColor(100, 20), QColor(Qt::white)); // the gap between striped cells
    EXPECT_EQ(frame.pixelColor(100, 40), selection);         // selected cells join
    EXPECT_EQ(grid->rightcolumn, 2);
    EXPECT_FALSE(grid->rightwide); // 450 pixels of columns in a grid 600 wide
}

TEST_F(GridRepaintTest, InsertedRowsGetTheirGroundAndCheckMarks)
{
    makeColumns({"name", "flag"}, {100, 42});
    grid->columntype[1] = 2;
    fillRows(4, [](int64_t r, int64_t c) { return c == 1 ? QStringLiteral("1") : QStringLiteral("x"); });
    grid->insertrow(0, QStringLiteral("new"));
    grid->setcell(0, 1, QStringLiteral("1"));
    ASSERT_EQ(grid->listcount(), 5);
    // Guards the premise: five rows, but no selection flag for row 4. Painting must take the
    // absent flag as not selected, so row 4 shows the even-row stripe and the green mark.
    ASSERT_LT(grid->selected.Ubound(), 4);
    const QImage frame = grid->renderFrame();
    EXPECT_EQ(frame.pixelColor(60, int(grid->rowtop(4)) + 5), stripe);
    const platform::PicturePtr mark = greenCheckmark();
    EXPECT_TRUE(showsPicture(frame, mark, markAt(mark, 4, 1), cellCorner(4, 1)));
}

TEST_F(GridRepaintTest, CheckMarksFollowValueSelectionAndEditCell)
{
    grid->defaultrowheight = 20; // room for the 16-pixel marks inside the edit cell's frame
    makeColumns({"name", "one", "two"}, {100, 42, 42});
    grid->columntype[1] = 2;
    grid->columntype[2] = 2;
    // Indexed by row, then by flag column less one. Only "1" gives a tick; the empty text and
    // "true" both show the unticked mark.
    const QString values[4][2] = {{"1", "0"}, {"", "true"}, {"1", "1"}, {"1", "0"}};
    fillRows(4, [&](int64_t r, int64_t c) { return c == 0 ? QStringLiteral("row") : values[r][c - 1]; });
    // Done after fillRows, which would otherwise write over the null. A null flag shows the same
    // mark as an unticked one.
    grid->setcellnull(3, 2);
    grid->listindex(2);
    // Row 2 is selected and its column 2 is the edit cell. With both values at "1", column 1 gets
    // the white mark and the edit cell keeps the green one.
    grid->editrow = 2;
    grid->editcolumn = 2;
    struct Case {
        int64_t row, col;
        platform::PicturePtr mark;
    } cases[] = {
        {0, 1, greenCheckmark()}, {0, 2, greenUnCheckmark()}, {1, 1, greenUnCheckmark()}, {1, 2, greenUnCheckmark()},
        {2, 1, whiteCheckmark()}, {2, 2, greenCheckmark()},   {3, 1, greenCheckmark()},   {3, 2, greenUnCheckmark()},
    };
    const QImage frame = grid->renderFrame();
    for (const Case &c : cases)
        EXPECT_TRUE(showsPicture(frame, c.mark, markAt(c.mark, c.row, c.col), cellCorner(c.row, c.col)))
            << c.row << "," << c.col;
    // The remaining combination: an unticked flag in a selected row, outside the edit cell.
    grid->setcell(2, 1, QStringLiteral("0"));
    const QImage later = grid->renderFrame();
    const platform::PicturePtr light = whiteCheckmarklight();
    EXPECT_TRUE(showsPicture(later, light, markAt(light, 2, 1), cellCorner(2, 1)));
}

TEST_F(GridRepaintTest, NullCellsShowTheNullPicture)
{
    makeColumns({"id", "name"}, {100, 150});
    grid->shownullasgraphic = true;
    fillRows(3, [](int64_t r, int64_t c) { return QStringLiteral("v"); });
    grid->setcellnull(0, 1);
    // Ordinary text that resembles a null, as a counter-check: it must be drawn as text.
    grid->setcell(1, 1, QStringLiteral("nul"));
    const QImage frame = grid->renderFrame();
    const platform::PicturePtr marker = nulpic();
    const QPoint corner = cellCorner(0, 1);
    // The picture sits 4 pixels from the cell's left and is centred on the row, 9 being half the
    // row height of 18.
    const QPoint at(corner.x() + 4, int(corner.y() + 9 - marker->Height() / 2.0));
    EXPECT_TRUE(showsPicture(frame, marker, at, corner));
    const QPoint textCell = cellCorner(1, 1);
    // The same spot one row of 18 pixels further down.
    EXPECT_FALSE(showsPicture(frame, marker, QPoint(textCell.x() + 4, at.y() + 18), textCell));
}

TEST_F(GridRepaintTest, StarWidthsFollowTheWidthWithoutRebuildingTheColumns)
{
    // These properties must be set before Open, which builds the three columns from them; fillRows
    // then relies on the resulting column count.
    grid->loadcolsfrompopertypane = true;
    grid->initialvalue = QStringLiteral("Field\tType\tPrim");
    grid->columnwidths = QStringLiteral("2*,*,40");
    window->Open();
    fillRows(2, [](int64_t, int64_t) { return QStringLiteral("x"); });
    // Kept only to compare addresses: unchanged pointers show that the records and the schema were
    // not replaced.
    const ColumnClass *first = grid->column[0].get();
    const FieldSchemaClass *schema = grid->myfieldschema.get();
    // This type and the new heading below are changes that building the columns again from
    // initialvalue would lose.
    grid->columntype[2] = 2;
    grid->heading[0] = QStringLiteral("Renamed");
    EXPECT_EQ(grid->column[0]->widthactual, ColumnSetup::columnWidths(grid->columnwidths, 3, 600)[0]);
    grid->setWidth(900);
    // The new width reaches the columns by the time a frame has been painted, so the widths are
    // read after this.
    grid->renderFrame();
    EXPECT_EQ(grid->column[0].get(), first);
    EXPECT_EQ(grid->myfieldschema.get(), schema);
    EXPECT_EQ(grid->columntype[2], 2);
    EXPECT_EQ(grid->heading[0], QStringLiteral("Renamed"));
    const std::vector<int64_t> widths = ColumnSetup::columnWidths(grid->columnwidths, 3, 900);
    EXPECT_EQ(grid->column[0]->widthactual, widths[0]);
    EXPECT_EQ(grid->column[1]->widthactual, widths[1]);
    EXPECT_EQ(grid->column[1]->left, widths[0]);
    EXPECT_EQ(grid->column[2]->left, widths[0] + widths[1]);
    EXPECT_EQ(grid->lastwidth, 900);
}

TEST_F(GridRepaintTest, EveryColumnKeepsACurrentLeft)
{
    makeColumns({"a", "b", "c", "d"}, {100, 80, 150, 200});
    // idxfield runs one ahead of column, so field 3 hides column 2.
    grid->myfieldschema->idxfield[3]->hide = true;
    fillRows(3, [](int64_t, int64_t) { return QStringLiteral("x"); });
    // The horizontal scroll counts columns, not pixels: 1 moves the first column, 100 wide, to
    // -100 and the second to 0.
    grid->mscrollpositionX = 1;
    grid->renderFrame();
    EXPECT_EQ(grid->column[0]->left, -100);
    EXPECT_EQ(grid->column[1]->left, 0);
    EXPECT_EQ(grid->column[2]->left, 80); // hidden: where it would be
    // The hidden column takes up no width, so the next one starts at the same 80.
    EXPECT_EQ(grid->column[3]->left, 80);
}

TEST_F(GridRepaintTest, ADraggedColumnShowsFramedAndTranslucentWhereThePointerTookIt)
{
    makeColumns({"a", "b", "c"}, {100, 150, 200});
    fillRows(10, [](int64_t, int64_t) { return QString(); });
    // Stands in for a drag in progress by setting its state directly. Column 1 spans x 100 to 249;
    // a delta of 30 shows it from 130 to 279, which is where the frame is probed.
    grid->reorderingacol = true;
    grid->reordercolumn = 1;
    grid->reordercollandloc = 1;
    grid->reordercoldelta = 30;
    const QImage frame = grid->renderFrame();
    EXPECT_EQ(frame.pixelColor(130, 40), frameGrey);
    EXPECT_EQ(frame.pixelColor(279, 40), frameGrey);
    const QColor inside = frame.pixelColor(200, 20); // a striped row under the translucent column
    EXPECT_NE(inside, stripe);
    EXPECT_NE(inside, QColor(Qt::white));
    grid->reorderingacol = false;
    // With the drag state cleared, nothing of the floating column may remain.
    EXPECT_EQ(grid->renderFrame().pixelColor(200, 20), stripe);
}

TEST_F(GridRepaintTest, AHeldHeadingIsShaded)
{
    makeColumns({"a", "b"}, {100, 150});
    fillRows(2, [](int64_t, int64_t) { return QString(); });
    const QImage plain = grid->renderFrame();
    // While oncolumnheader is set, editcolumn names the pressed heading. x 120 lies in column 1
    // and must darken; x 50 lies in column 0 and must not change.
    grid->editcolumn = 1;
    grid->oncolumnheader = true;
    const QImage shaded = grid->renderFrame();
    EXPECT_LT(shaded.pixelColor(120, 3).lightness(), plain.pixelColor(120, 3).lightness() - 40);
    EXPECT_EQ(shaded.pixelColor(50, 3), plain.pixelColor(50, 3));
}

// A failure ends the paint, is logged every time, and shows one message per run.
TEST_F(GridRepaintTest, AFailingRepaintIsReportedOnceAndLoggedEachTime)
{
    // Static because the handler must be a lambda without captures to convert to a plain function
    // pointer. The separate assignment resets the count when the test is repeated in one process.
    static int warnings = 0;
    warnings = 0;
    const QtMessageHandler previous =
        qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &text) {
            if (type == QtWarningMsg && text.contains(QLatin1String("Repaint of grid")))
                ++warnings;
        });
    // This static flag holds the message back after the first failure, so it is cleared before the
    // test and again at the end, keeping the result independent of test order.
    Module1::errorPaintListbox = false;
    makeColumns({"a", "b"}, {100, 150});
    fillRows(2, [](int64_t, int64_t) { return QString(); });
    // Set after fillRows, so that the rows are loaded normally and only painting reaches for the
    // absent third record.
    grid->columncount = 3; // one column more than there are column records
    grid->renderFrame();
    grid->renderFrame();
    // Lets pending events run before the messages are read.
    QCoreApplication::processEvents();
    // Restored before the checks, as the counting handler swallows all other Qt messages.
    qInstallMessageHandler(previous);
    EXPECT_EQ(warnings, 2);
    EXPECT_EQ(ScriptedUI::instance().messages, QStringList{QStringLiteral("paintcontentlistbox Out Of Bounds")});
    EXPECT_TRUE(Module1::errorPaintListbox);
    Module1::errorPaintListbox = false;
}

TEST_F(GridRepaintTest, CellAndRowRedrawPaintOntoTheShownFrame)
{
    makeColumns({"name", "flag", "note"}, {100, 60, 150});
    grid->columntype[1] = 2;
    fillRows(6, [](int64_t r, int64_t c) { return c == 1 ? QStringLiteral("0") : QStringLiteral("text"); });
    showActive();
    const int y = int(grid->rowtop(3)) + 5;
    // Row 3 is odd, so it starts out white, and x 250 lies in column 2 well past its short text.
    ASSERT_EQ(grid->buffer().pixelColor(250, y), QColor(Qt::white));
    grid->selected[3] = 1; // no repaint: only the redraws show it
    grid->invalidatecell(3, 2);
    EXPECT_EQ(grid->buffer().pixelColor(250, y), selection);
    // Column 0 of the same row is still white, so invalidatecell touched its own cell only.
    EXPECT_EQ(grid->buffer().pixelColor(60, y), QColor(Qt::white));
    grid->editrow = 3;
    grid->editcolumn = 1;
    grid->invalidaterow(3);
    EXPECT_EQ(grid->buffer().pixelColor(60, y), selection);
    // The edited check-box cell shows the space-bar hint and no mark.
    const QImage cellImage = grid->buffer().copy(101, int(grid->rowtop(3)) + 2, 58, 15);
    // Searches for any neutral grey from 151 to 239, which leaves out both the white and the blue
    // selection ground. No exact glyph position is assumed. The copied area lies inside column 1,
    // which spans x 100 to 159.
    bool hint = false;
    for (int x = 0; x < cellImage.width(); ++x)
        for (int row = 0; row < cellImage.height(); ++row) {
            const QColor c = cellImage.pixelColor(x, row);
            hint = hint || (c.red() == c.green() && c.green() == c.blue() && c.red() > 150 && c.red() < 240);
        }
    EXPECT_TRUE(hint);
    saveScreenshot(window, QStringLiteral("grid_row_redraw"));
}

TEST_F(GridRepaintTest, AFilledGridAsTheUserSeesIt)
{
    // The widths add up to 580, so all six columns fit in the 600-pixel grid.
    makeColumns({"rowid", "A heading far too wide for it", "amount", "flag", "kind", "note"},
                {60, 90, 90, 50, 90, 200});
    grid->column[2]->alignment = 3;
    grid->column[5]->alignment = 2;
    grid->columntype[3] = 2;
    grid->column[4]->type = QStringLiteral("enum");
    grid->shownullasgraphic = true;
    grid->usesortarrow = true;
    grid->lastsortcolumn = 0;
    grid->lastsortdirection = QStringLiteral("A");
    // Thirty rows of 18 pixels need 540, more than the grid's height of 300, so the list runs past
    // the bottom edge.
    fillRows(30, [](int64_t r, int64_t c) {
        switch (c) {
        case 0: return QString::number(r + 1);
        case 1: return QStringLiteral("Name number %1 with a long tail").arg(r);
        case 2: return QString::number(r * 1234.5, 'f', 2);
        case 3: return QString::number(r % 2);
        case 4: return QStringLiteral("small");
        default: return QStringLiteral("a centred note that is longer than its column, by far, really");
        }
    });
    // Nulls and the selection follow fillRows, which writes each cell and resizes the flags.
    grid->setcellnull(2, 1);
    grid->setcellnull(4, 2);
    grid->listindex(3);
    showActive();
    // The only pixel checked here; the rest of the picture is left to the screenshot.
    EXPECT_EQ(grid->buffer().pixelColor(30, int(grid->rowtop(3)) + 5), selection);
    saveScreenshot(window, QStringLiteral("grid_repaint"));
}

} // namespace
