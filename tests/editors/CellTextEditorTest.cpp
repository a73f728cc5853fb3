// The cell text editor sheet on a real main window over a real SQLite file: a long-text cell
// opened by a double click, edited and saved back through the grid's row commit; NULL kept
// apart from the text "nul"; the read-only viewer of a query result cell (NULL marker
// included); the picture view of a Base64 JPEG and of texts that are no picture; the height
// rule, the splice of Cut and Paste, Command-A and Esc.
#include "controls/ResultListbox.h"
#include "controls/ViewEditorListbox.h"
#include "core/Module1.h"
#include "core/SQLiteDatabaseClass.h"
#include "core/SuperDatabaseClass.h"
#include "editors/CellEditorText.h"
#include "editors/tableviewereditor1.h"
#include "editors/tablevieweditorwin.h"
#include "editors/viewercanvas.h"
#include "grid/listboxcanvasClass.h"
#include "mainwindow/TABLEBROWSER.h"
#include "platform/ui/Label.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/PushButton.h"
#include "platform/ui/TextArea.h"
#include "platform/ui/TextField.h"
#include "prefs/Prefsmodule.h"
#include "support/GridCells.h"
#include "support/Screenshot.h"
#include "support/ScriptedUI.h"
#include "support/SqlFixture.h"
#include "support/TempDir.h"

#include <QtCore/QBuffer>
#include <QtGui/QPainter>
#include <QtTest/QTest>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTextEdit>
#include <gtest/gtest.h>

namespace {

// A small JPEG (a red square with a blue corner) in Base64, as a cell would hold it.
QString jpegBase64(int size, const char *format = "JPEG")
{
    QImage image(size, size, QImage::Format_RGB32);
    image.fill(Qt::red);
    // The painter is a temporary that ends with this statement, so painting is finished before
    // save reads the image. With size 400 the blue corner covers pixels 0 to 199 in both
    // directions.
    QPainter(&image).fillRect(0, 0, size / 2, size / 2, Qt::blue);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    // Base64 is plain ASCII, so the Latin-1 conversion loses nothing.
    return QString::fromLatin1(bytes.toBase64());
}

// Sends a mouse click to the inner Qt button, so the test takes the path a user's click takes.
void click(platform::PushButton &button) { QTest::mouseClick(button.button(), Qt::LeftButton); }

TEST(CellEditorText, HeightGrowsForLongTextsAndIsCappedByTheMainWindow)
{
    struct Case {
        int text, parent, expected;
    };
    // A growing sheet is the text height plus 68: 200 gives 268. At 165 it keeps the base height
    // 228, although 165 + 68 would be 233. The cap is the parent height less 47: 480 gives 433 and
    // 700 gives 653. The cap is not a plain minimum, though: 390 in 500 stays at 458, above 500 -
    // 47 = 453.
    const Case cases[] = {{100, 700, 228}, {165, 700, 228}, {200, 700, 268},
                          {400, 480, 433}, {390, 500, 458}, {900, 700, 653}};
    for (const Case &c : cases)
        EXPECT_EQ(CellEditorText::sheetHeightFor(c.text, c.parent, 228), c.expected) << c.text << " in " << c.parent;
}

TEST(CellEditorText, SplitsAtTheSelectionByCharacters)
{
    struct Case {
        const char *text;
        int start, length;
        const char *before, *selected, *after;
    };
    // The third case asks for 9 characters where 2 are left and gets just those. The last one
    // tells characters from bytes: each accented letter takes two bytes in UTF-8, so a cut at byte
    // 2 would fall before the "t", while the cut at character 2 falls after it.
    const Case cases[] = {
        {"abcdef", 2, 2, "ab", "cd", "ef"},
        {"abcdef", 3, 0, "abc", "", "def"},
        {"abcdef", 4, 9, "abcd", "ef", ""},
        {"\xc3\xa9t\xc3\xa9 ok", 2, 3, "\xc3\xa9t", "\xc3\xa9 o", "k"},
    };
    for (const Case &c : cases) {
        const auto pieces = CellEditorText::splitAtSelection(QString::fromUtf8(c.text), c.start, c.length);
        EXPECT_EQ(pieces.before, QString::fromUtf8(c.before));
        EXPECT_EQ(pieces.selected, QString::fromUtf8(c.selected));
        EXPECT_EQ(pieces.after, QString::fromUtf8(c.after));
    }
}

TEST(CellEditorText, OnlyBase64OfAJpegGivesAPicture)
{
    EXPECT_EQ(CellEditorText::jpegFromBase64(jpegBase64(40)).size(), QSize(40, 40));
    // Covers different ways to fail: no text, text that holds no picture, a valid picture in
    // another format, and a JPEG cut short. The cut keeps 60 characters, a multiple of 4, so it is
    // still well-formed Base64, but of only 45 bytes.
    const QString notPictures[] = {QString(),
                                   QStringLiteral("hello world"),
                                   QStringLiteral("!!!###"),
                                   jpegBase64(40, "PNG"),
                                   jpegBase64(40).left(60),
                                   QStringLiteral("nul")};
    for (const QString &text : notPictures)
        EXPECT_TRUE(CellEditorText::jpegFromBase64(text).isNull()) << text.left(20).toStdString();
}

// Gives each test its own database file, main window and loaded grid. Grid rows count from 0 and
// the ids from 1, so row 0 is id 1 with a plain text, row 1 is id 2 with NULL and row 2 is id 3
// with the text "nul".
class CellTextEditor : public ::testing::Test {
protected:
    void SetUp() override
    {
        ScriptedUI::instance().reset();
        Prefsmodule::EditTextContentInSepEditor = true;
        // The file is created and filled before the window connects to it, so the grid's first
        // load already finds the three rows.
        path = temp.path(QStringLiteral("cells.sqlite"));
        SqlFixture::run(path, QStringLiteral("CREATE TABLE notes (id INTEGER PRIMARY KEY, title TEXT, body longtext);"
                                             "INSERT INTO notes VALUES (1, 'first', 'short body'), (2, 'second', NULL),"
                                             " (3, 'third', 'nul');"));
        window = std::make_unique<TABLEBROWSER>();
        window->Show();
        window->myrealdb = std::make_shared<SQLiteDatabaseClass>();
        window->myrealdb->DatabaseFile = path;
        // A fatal failure in SetUp makes GoogleTest skip the test body, but TearDown still runs.
        ASSERT_TRUE(window->myrealdb->Connect());
        // Automatic commit is switched on in both objects, so that a row commit reaches the file
        // and stored() can read it back by path.
        window->mySuperDb->setAUTOCOMMIT(true);
        window->myrealdb->AutoCommit = true;
        openNotes();
    }
    void TearDown() override
    {
        // Current() is null when no editor is open. A test may end with one open, so both kinds
        // are closed while the grid they work on still exists.
        if (tableviewereditor1 *sheet = tableviewereditor1::Current())
            sheet->Close();
        if (tablevieweditorwin *editor = tablevieweditorwin::Current())
            editor->Close();
        // No event loop runs between tests, so deletions that were put off are carried out here,
        // before the fixture destroys the main window.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Both pointers are checked because SetUp may have stopped before creating them.
        if (window && window->myrealdb)
            window->myrealdb->Close();
    }

    listboxcanvasClass &grid() { return window->Contentlistbox(); }

    // Loads the table into the grid and can be called again after the file was changed behind the
    // window's back. The assertion at its end leaves only this helper: called from a test body, it
    // marks the test as failed but does not stop it.
    void openNotes()
    {
        auto &chooser = window->ControlAs<platform::PopupMenu>(QStringLiteral("PopupMenu1"));
        chooser.DeleteAllRows();
        // Row 0 of the chooser is a heading, so the table is row 1.
        chooser.AddRow(QStringLiteral("Table Name"));
        chooser.AddRow(QStringLiteral("notes"));
        chooser.setListIndex(1);
        // Remainders of an earlier filter are cleared, since the check below expects all three
        // rows.
        grid().limitingfields = false;
        grid().lastwhere.clear();
        window->ControlAs<platform::TextField>(QStringLiteral("EditField4")).setText(QStringLiteral("0"));
        window->ControlAs<platform::TextField>(QStringLiteral("EditField3")).setText(QString());
        SqlFixture::loadTableLimited(*window, QStringLiteral("notes"));
        ASSERT_EQ(grid().listcount(), 3);
    }

    // Columns are looked up by heading, so the tests do not depend on their position in the grid.
    int64_t column(const QString &heading) { return GridCells::column(grid(), heading); }

    // A double click on the body cell of a row, as the grid reports it to its owner.
    tableviewereditor1 &doubleClickBody(int64_t row)
    {
        // The editor finds its cell through the grid's editrow and editcolumn, so they must be set
        // before the event is raised.
        grid().editrow = row;
        grid().editcolumn = column(QStringLiteral("body"));
        grid().DoubleClickedCell(grid(), row, grid().editcolumn);
        tableviewereditor1 *sheet = tableviewereditor1::Current();
        EXPECT_NE(sheet, nullptr);
        return *sheet;
    }

    // The window form of the editor opened on a grid cell, as its opener does.
    tablevieweditorwin &openWindowFormOn(int64_t row, int64_t col)
    {
        grid().editrow = row;
        grid().editcolumn = col;
        // Shared() takes no arguments: the grid is handed over through editlistbox and the main
        // window through Module1::pwindow, both set before the call.
        window->editlistbox = &grid();
        Module1::pwindow = window.get();
        return tablevieweditorwin::Shared();
    }

    QString stored(int id)
    {
        // quote() returns an SQL literal, which keeps NULL apart from text: a null cell reads
        // NULL, the text reads 'nul' in quotes, and an apostrophe comes back doubled. The value is
        // read from the file, not from the grid.
        return SqlFixture::value(path, QStringLiteral("SELECT quote(body) FROM notes WHERE id = %1").arg(id));
    }

    // Members are destroyed in reverse order, so the window goes first and the directory with its
    // database file last.
    TempDir temp;
    QString path;
    std::unique_ptr<TABLEBROWSER> window;
};

TEST_F(CellTextEditor, AnEditedCellIsWrittenBackAndSavedWhenTheRowIsLeft)
{
    tableviewereditor1 &sheet = doubleClickBody(0);
    EXPECT_EQ(sheet.parentwindow, window.get());
    EXPECT_EQ(sheet.EditField1().Text(), QStringLiteral("short body"));
    EXPECT_FALSE(sheet.EditField1().ReadOnly());
    EXPECT_FALSE(sheet.StaticText1().Visible());
    sheet.EditField1().setText(QStringLiteral("It's a\nlonger body"));
    saveScreenshot(&sheet, QStringLiteral("cell_text_editor"));
    // PushButton8 is the sheet's Okay and PushButton2 its Cancel; in the window form, Okay is
    // PushButton1.
    click(sheet.PushButton8());

    EXPECT_EQ(tableviewereditor1::Current(), nullptr);
    const int64_t body = column(QStringLiteral("body"));
    EXPECT_EQ(grid().cell(0, body), QStringLiteral("It's a\nlonger body"));
    // Okay changes the cell in the grid and marks the record as edited. The file changes only when
    // finishpendingedit commits the row, which is why the old text is still stored at this point.
    EXPECT_TRUE(grid().recordwasedited);
    EXPECT_EQ(stored(1), QStringLiteral("'short body'")) << "the sheet itself writes nothing";
    EXPECT_TRUE(grid().finishpendingedit());
    EXPECT_EQ(stored(1), QStringLiteral("'It''s a\nlonger body'"));
}

TEST_F(CellTextEditor, OkayOnAnUnchangedTextCancelAndEscapeWriteNothingAndChangesListTheColumnOnce)
{
    const int64_t body = column(QStringLiteral("body"));
    // Starts from a known false, so that a true seen later can come only from one of the sheets
    // opened here.
    grid().recordwasedited = false;
    click(doubleClickBody(0).PushButton8());
    EXPECT_FALSE(grid().recordwasedited) << "a text the user did not change is not written";
    tableviewereditor1 &cancelled = doubleClickBody(0);
    cancelled.EditField1().setText(QStringLiteral("thrown away"));
    click(cancelled.PushButton2());
    tableviewereditor1 &escaped = doubleClickBody(0);
    escaped.EditField1().setText(QStringLiteral("thrown away"));
    QTest::keyClick(escaped.EditField1().textEdit(), Qt::Key_Escape);
    EXPECT_EQ(tableviewereditor1::Current(), nullptr);
    EXPECT_EQ(grid().cell(0, body), QStringLiteral("short body"));
    EXPECT_FALSE(grid().recordwasedited);

    grid().dirtycols.Redim(0);
    // Real entries start at index 1. Index 0 is given the same column number on purpose: a search
    // that included it would take the column as already listed and add nothing.
    grid().dirtycols[0] = body; // the placeholder is not an entry
    for (const QString &text : {QStringLiteral("first change"), QStringLiteral("second change")}) {
        tableviewereditor1 &sheet = doubleClickBody(0);
        sheet.EditField1().setText(text);
        click(sheet.PushButton8());
    }
    // Two changes of one cell leave one entry, so the upper bound is 1 and not 2.
    ASSERT_EQ(grid().dirtycols.Ubound(), 1);
    EXPECT_EQ(grid().dirtycols[1], body);
    EXPECT_TRUE(grid().recordwasedited);
}

TEST_F(CellTextEditor, NullStaysNullAndTheTextNulStaysText)
{
    const int64_t body = column(QStringLiteral("body"));
    ASSERT_TRUE(grid().cellisnull(1, body));
    // Okay without typing must keep the null flag, although the editor can only hold a text for
    // the cell.
    click(doubleClickBody(1).PushButton8());
    EXPECT_TRUE(grid().cellisnull(1, body)) << "an untouched NULL must not become the text nul";
    EXPECT_TRUE(grid().finishpendingedit());
    EXPECT_EQ(stored(2), QStringLiteral("NULL"));

    tableviewereditor1 &typed = doubleClickBody(1);
    typed.EditField1().setText(QStringLiteral("now text"));
    click(typed.PushButton8());
    // The edit is committed before the next cell is opened, so the stored value checked here
    // belongs to row 1 alone.
    EXPECT_TRUE(grid().finishpendingedit());
    EXPECT_EQ(stored(2), QStringLiteral("'now text'"));

    ASSERT_FALSE(grid().cellisnull(2, body));
    tableviewereditor1 &text = doubleClickBody(2);
    EXPECT_EQ(text.EditField1().Text(), QStringLiteral("nul"));
    click(text.PushButton8());
    EXPECT_TRUE(grid().finishpendingedit());
    EXPECT_EQ(stored(3), QStringLiteral("'nul'"));
}

TEST_F(CellTextEditor, AFailedSaveIsReportedAndLeavesTheFileAlone)
{
    // The trigger makes SQLite refuse any update of the table with the text "locked". It is added
    // after the grid was loaded, so opening and editing work as usual and only the commit fails.
    SqlFixture::run(
        path, QStringLiteral("CREATE TRIGGER nobody BEFORE UPDATE ON notes BEGIN SELECT RAISE(ABORT, 'locked'); END;"));
    tableviewereditor1 &sheet = doubleClickBody(0);
    sheet.EditField1().setText(QStringLiteral("refused"));
    click(sheet.PushButton8());
    grid().finishpendingedit();
    EXPECT_EQ(stored(1), QStringLiteral("'short body'"));
    EXPECT_EQ(ScriptedUI::instance().messages.size(), 1) << ScriptedUI::instance().messages.join(u'|').toStdString();
    // value(0) gives an empty string for an empty list, so a missing message fails the check and
    // does not crash the test.
    EXPECT_TRUE(ScriptedUI::instance().messages.value(0).startsWith(QStringLiteral("You have an sql error: locked")));
}

TEST_F(CellTextEditor, ACellOutsideTheGridOpensEmptyAndOkayWritesNowhere)
{
    window->editlistbox = &grid();
    // The grid has rows 0 to 2, so row 7 does not exist. The editor is opened through Shared() and
    // not by a double click, which would have a real cell under it.
    grid().editrow = 7;
    grid().editcolumn = 1;
    Module1::pwindow = window.get();
    tableviewereditor1 &sheet = tableviewereditor1::Shared();
    EXPECT_TRUE(ScriptedUI::instance().messages.contains(QStringLiteral("openviewereditor Out Of Bounds")));
    EXPECT_TRUE(sheet.EditField1().Text().isEmpty());
    click(sheet.PushButton8());
    EXPECT_FALSE(grid().recordwasedited);
}

TEST_F(CellTextEditor, AResultListCellIsShownReadOnlyAndNullAsTheMarker)
{
    ResultListbox &list = window->ControlAs<ResultListbox>(QStringLiteral("ListBox2"));
    list.DeleteAllRows();
    list.setColumnCount(2);
    list.AddRow(QStringList{QStringLiteral("a result text"), QStringLiteral("null")});
    // The cell has the text "null" and the null flag as well; the flag is what makes the viewer
    // show the marker picture.
    list.setCellNull(0, 1);
    list.editrow = 0;
    list.editcolumn = 0;
    list.DoubleClick(list);
    tableviewereditor1 *viewer = tableviewereditor1::Current();
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(viewer->EditField1().Text(), QStringLiteral("a result text"));
    EXPECT_TRUE(viewer->EditField1().ReadOnly());
    EXPECT_TRUE(viewer->StaticText1().Visible());
    // The viewer opens with its whole text selected, ready to copy.
    EXPECT_EQ(viewer->EditField1().textEdit()->textCursor().selectedText(), QStringLiteral("a result text"));
    saveScreenshot(viewer, QStringLiteral("cell_text_viewer"));
    click(viewer->PushButton8());
    EXPECT_EQ(tableviewereditor1::Current(), nullptr);
    // The viewer's Okay only closes it; the table grid behind must not be marked as edited.
    EXPECT_FALSE(grid().recordwasedited);

    list.editcolumn = 1;
    list.DoubleClick(list);
    viewer = tableviewereditor1::Current();
    ASSERT_NE(viewer, nullptr);
    EXPECT_TRUE(viewer->Canvas2().Visible());
    EXPECT_FALSE(viewer->EditField1().Visible());
    // Fatal, because the pixel check below goes through this pointer.
    ASSERT_TRUE(viewer->mpic);
    EXPECT_EQ(viewer->Canvas2().Backdrop(), viewer->mpic);
    EXPECT_EQ(viewer->mpic->Pixels().pixelColor(0, 10), QColor(0xB2, 0xB2, 0xB2));
    saveScreenshot(viewer, QStringLiteral("cell_text_viewer_null"));
    click(viewer->PushButton3());
    // PushButton3 leaves the picture view, and the cell's plain text appears behind the marker.
    EXPECT_TRUE(viewer->EditField1().Visible());
    EXPECT_EQ(viewer->EditField1().Text(), QStringLiteral("null"));
}

TEST_F(CellTextEditor, ABase64JpegShowsAsAPictureAndOtherTextsShowNone)
{
    tableviewereditor1 &sheet = doubleClickBody(0);
    sheet.EditField1().setText(jpegBase64(400));
    // In the sheet PushButton4 shows the picture and PushButton3 returns to the text; in the
    // window form the two are the other way round.
    click(sheet.PushButton4());
    EXPECT_TRUE(sheet.Canvas2().Visible());
    EXPECT_FALSE(sheet.EditField1().Visible());
    ASSERT_TRUE(sheet.Canvas2().Backdrop());
    EXPECT_EQ(sheet.Canvas2().Backdrop()->Width(), 400) << "shown at its own size, never scaled";
    const QImage shown = sheet.Canvas2().grab().toImage();
    // JPEG is lossy, so the blue corner is checked by limits and not by exact values.
    EXPECT_LT(shown.pixelColor(5, 5).red(), 60);
    EXPECT_GT(shown.pixelColor(5, 5).blue(), 190);
    saveScreenshot(&sheet, QStringLiteral("cell_text_editor_picture"));
    // Holding the picture itself lets the later check ask for the same object, not just one that
    // looks alike.
    const platform::PicturePtr first = sheet.Canvas2().Backdrop();

    click(sheet.PushButton3());
    EXPECT_TRUE(sheet.EditField1().Visible());
    sheet.EditField1().setText(QStringLiteral("not a picture at all"));
    click(sheet.PushButton4());
    EXPECT_TRUE(sheet.Canvas2().Visible());
    EXPECT_EQ(sheet.Canvas2().Backdrop(), first) << "a failed decode keeps what the area showed";
    // A text that is no picture is not an error: no message appears, and the text is still there
    // on the way back.
    EXPECT_TRUE(ScriptedUI::instance().messages.isEmpty());
    click(sheet.PushButton3());
    EXPECT_EQ(sheet.EditField1().Text(), QStringLiteral("not a picture at all"));
}

TEST_F(CellTextEditor, CutPasteAndSelectAllWorkOnTheTextByCharacters)
{
    tableviewereditor1 &sheet = doubleClickBody(0);
    platform::TextArea &area = sheet.EditField1();
    area.setText(QStringLiteral("abcdef"));
    area.setSelection(2, 2);
    EXPECT_TRUE(sheet.HandleMenuItem(QStringLiteral("EditCopy")));
    EXPECT_EQ(ScriptedUI::instance().clipboard, QStringLiteral("cd"));
    sheet.HandleMenuItem(QStringLiteral("EditCut"));
    EXPECT_EQ(area.Text(), QStringLiteral("abef"));
    EXPECT_EQ(area.SelStart(), 2);
    ScriptedUI::instance().clipboard = QStringLiteral("XYZ");
    // Selects "be" in "abef". Pasting "XYZ" over it gives "aXYZf" with the caret behind the pasted
    // text, at 1 + 3 = 4.
    area.setSelection(1, 2);
    EXPECT_TRUE(sheet.HandleMenuItem(QStringLiteral("EditPaste")));
    EXPECT_EQ(area.Text(), QStringLiteral("aXYZf"));
    EXPECT_EQ(area.SelStart(), 4);

    area.SetFocus();
    QTest::keyClick(area.textEdit(), Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(area.SelLength(), 5);
    // The whole text is still selected, so Return replaces it with a line break and does not press
    // the default button.
    QTest::keyClick(area.textEdit(), Qt::Key_Return);
    EXPECT_NE(tableviewereditor1::Current(), nullptr) << "Return stays in the text";
    EXPECT_TRUE(area.Text().contains(QLatin1Char('\n')));
}

TEST_F(CellTextEditor, ALongTextMakesTheSheetTallerAndTheLocksFollowTheSize)
{
    SqlFixture::run(path, QStringLiteral("UPDATE notes SET body = '%1' WHERE id = 1")
                              .arg(QString(QStringLiteral("line\n")).repeated(40)));
    // The main window sets the cap for the sheet's height, so it is resized before the sheet
    // opens; openNotes then fetches the text changed in the file.
    window->setHeight(500);
    openNotes();
    tableviewereditor1 &sheet = doubleClickBody(0);
    // Forty lines run into the cap of 500 - 47 = 453. The sheet gains 453 - 228 = 225 over its
    // layout, the field grows by that amount from 166 to 391, and the button moves down by it from
    // 196 to 421.
    EXPECT_EQ(sheet.Height(), 453);
    EXPECT_EQ(sheet.EditField1().Height(), 166 + 453 - 228);
    EXPECT_EQ(sheet.PushButton8().Top(), 196 + 453 - 228);
    sheet.setContentSize(600, 148);
    // The field is locked to both sides, so its width is 600 less a fixed 46, while the canvas in
    // the corner keeps 14 from the right edge.
    EXPECT_EQ(sheet.EditField1().Width(), 554);
    EXPECT_EQ(sheet.PushButton2().Left(), 366);
    EXPECT_EQ(sheet.PushButton3().Left(), 220);
    EXPECT_EQ(sheet.Canvas1().Left(), 586);
}

TEST_F(CellTextEditor, TheWindowFormWritesBackItsOwnCellAndResizesAboutItsCentre)
{
    const int64_t body = column(QStringLiteral("body"));
    tablevieweditorwin &editor = openWindowFormOn(0, body);
    EXPECT_EQ(editor.Title(), QStringLiteral("Quor Data Editor"));
    EXPECT_TRUE(editor.windowopen);
    EXPECT_FALSE(editor.recordedited);
    EXPECT_EQ(editor.EditField1().SelLength(), 0); // nothing selected: a keystroke replaces nothing
    editor.EditField1().setText(QStringLiteral("from the window"));
    EXPECT_TRUE(editor.recordedited);
    saveScreenshot(&editor, QStringLiteral("cell_text_editor_window"));
    // The grid moves on to another row while the window stays open. Okay must still write to row
    // 0, and row 2 must keep its "nul".
    grid().editrow = 2; // the modeless window keeps to the cell it opened on
    click(editor.PushButton1());
    EXPECT_EQ(grid().cell(0, body), QStringLiteral("from the window"));
    EXPECT_EQ(grid().cell(2, body), QStringLiteral("nul"));
    // The pending edit belongs to row 0, so the grid is put back there before the commit.
    grid().editrow = 0;
    EXPECT_TRUE(grid().finishpendingedit());
    EXPECT_EQ(stored(1), QStringLiteral("'from the window'"));

    tablevieweditorwin &resized = tablevieweditorwin::Shared();
    // Stands in for the mouse press that begins a resize: the centre stays fixed, and the deltas
    // are the distance from the pointer to the window's edge.
    resized.wincenter = 1000;
    resized.dragdeltax = 4;
    resized.dragdeltay = 4;
    resized.dragTo(1262, resized.Top() + 50);
    // Half the width is 1262 - 1000 = 262, and twice that is 524, just under the smallest width of
    // 525, which is used instead. A height of 50 likewise becomes 128.
    EXPECT_EQ(resized.Width(), 525);
    EXPECT_EQ(resized.Height(), 128);
    resized.dragTo(1263, resized.Top() + 300);
    // One pixel further gives 526, which passes the limit; only then is the delta added, on both
    // sides: 526 + 8 = 534. The height is 300 + 4 = 304. So the limit is tested before the deltas
    // count.
    EXPECT_EQ(resized.Width(), 526 + 2 * 4);
    EXPECT_EQ(resized.Height(), 304);
    EXPECT_EQ(resized.Canvas1().Left(), resized.Width() - 17);
}

// The window form is built from the same pieces as the sheet: its Edit menu splices the text,
// its buttons switch between text and picture, and Esc closes it without writing the cell.
TEST_F(CellTextEditor, TheWindowFormSharesTheSheetsCommandsAndEscWritesNothing)
{
    const int64_t body = column(QStringLiteral("body"));
    tablevieweditorwin &editor = openWindowFormOn(0, body);
    EXPECT_FALSE(editor.StaticText1().Visible());
    platform::TextArea &area = editor.EditField1();
    area.setText(QStringLiteral("abcdef"));
    area.setSelection(2, 2);
    EXPECT_TRUE(editor.HandleMenuItem(QStringLiteral("EditCut")));
    EXPECT_EQ(ScriptedUI::instance().clipboard, QStringLiteral("cd"));
    EXPECT_EQ(area.Text(), QStringLiteral("abef"));
    // An empty selection at the end makes the paste an insertion, and "cd" is what the cut above
    // left on the clipboard.
    area.setSelection(4, 0);
    EXPECT_TRUE(editor.HandleMenuItem(QStringLiteral("EditPaste")));
    EXPECT_EQ(area.Text(), QStringLiteral("abefcd"));

    area.setText(jpegBase64(40));
    // The picture button here is PushButton3 and the text button PushButton4, the reverse of the
    // sheet.
    click(editor.PushButton3());
    EXPECT_TRUE(editor.Canvas2().Visible());
    ASSERT_TRUE(editor.Canvas2().Backdrop());
    EXPECT_EQ(editor.Canvas2().Backdrop()->Width(), 40);
    click(editor.PushButton4());
    EXPECT_TRUE(area.Visible());

    // The field now holds the Base64 text, so an Esc that wrote the cell would show in both checks
    // below, in the grid and in the file.
    QTest::keyClick(area.textEdit(), Qt::Key_Escape);
    EXPECT_EQ(tablevieweditorwin::Current(), nullptr);
    EXPECT_EQ(grid().cell(0, body), QStringLiteral("short body"));
    EXPECT_EQ(stored(1), QStringLiteral("'short body'"));
}

} // namespace
