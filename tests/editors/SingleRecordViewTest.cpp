// The single-record view on a real main window over a real SQLite file: opening it from the
// content grid, the form's rows, updating a record (two fields, NULL and empty text kept
// apart, a CHECK constraint that refuses, an awkward table name), the dirty marks, scrolling,
// reflow when the window is resized, and resizing an editor by dragging its arrow.
#include "contentrows/ContentLoadState.h"
#include "core/SQLiteDatabaseClass.h"
#include "core/SuperDatabaseClass.h"
#include "editors/FormDataTextArea.h"
#include "editors/LongTextView.h"
#include "editors/SINGLERECORDVIEW.h"
#include "editors/SingleRecViewScrollBar.h"
#include "editors/SingleRecordForm.h"
#include "grid/listboxcanvasClass.h"
#include "mainwindow/TABLEBROWSER.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/PushButton.h"
#include "platform/ui/TextField.h"
#include "prefs/Prefsmodule.h"
#include "support/CloseBox.h"
#include "support/EventLoopGaps.h"
#include "support/QStringPrinting.h"
#include "support/Screenshot.h"
#include "support/ScriptedUI.h"
#include "support/SqlFixture.h"
#include "support/TempDir.h"
#include "contentrows/CONTENTCOMPLETIONTIMER.h"

#include <QtGui/QWheelEvent>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOptionSlider>
#include <QtWidgets/QTextEdit>
#include <gtest/gtest.h>

namespace {

const QString kOdd = QStringLiteral("it's \"odd\"");

class SingleRecordView : public ::testing::Test {
protected:
    void SetUp() override
    {
        ScriptedUI::instance().reset();
        Prefsmodule::dontding = false;
        Prefsmodule::limitqueryresult = false;
        path = temp.path(QStringLiteral("records.sqlite"));
        QStringList wideColumns, wideValues;
        for (int i = 1; i <= 20; ++i) {
            wideColumns << QStringLiteral("c%1 TEXT").arg(i);
            wideValues << QStringLiteral("'v%1'").arg(i);
        }
        SqlFixture::run(
            path, QStringLiteral("CREATE TABLE people (name TEXT, age INTEGER CHECK (age >= 0), note TEXT, born DATE);"
                                 "INSERT INTO people VALUES ('Ann', 30, NULL, '2001-02-03'), ('Bob', 41, 'x', NULL);"
                                 "CREATE TABLE keyed (id INTEGER PRIMARY KEY, label VARCHAR(20));"
                                 "INSERT INTO keyed VALUES (7, 'seven');"
                                 "CREATE TABLE \"it's \"\"odd\"\"\" (v TEXT);"
                                 "INSERT INTO \"it's \"\"odd\"\"\" VALUES ('old');"
                                 "CREATE TABLE wide (%1); INSERT INTO wide VALUES (%2);")
                      .arg(wideColumns.join(QLatin1Char(',')), wideValues.join(QLatin1Char(','))));
        window = SqlFixture::openWindowOn(path);
        ASSERT_TRUE(window);
        window->mySuperDb->setAUTOCOMMIT(true);
    }
    // The main window is closed before it goes, as the program closes every window it drops:
    // a shown window that is destroyed outright still gets focus events while half gone.
    void TearDown() override
    {
        view().Close();
        if (window && !window->IsClosed())
            window->Close();
        if (window && window->myrealdb)
            window->myrealdb->Close();
    }

    listboxcanvasClass &grid() { return window->Contentlistbox(); }
    SINGLERECORDVIEW &view() { return SINGLERECORDVIEW::instance(); }

    // Shows the table on the content page and waits for its rows.
    void showTable(const QString &table)
    {
        auto &chooser = window->ControlAs<platform::PopupMenu>(QStringLiteral("PopupMenu1"));
        chooser.DeleteAllRows();
        chooser.AddRow(QStringLiteral("Table Name"));
        chooser.AddRow(table);
        chooser.setListIndex(1);
        SqlFixture::loadTable(*window, table);
        ASSERT_TRUE(ContentLoadState::of(*window).CLTaskTimer);
        const auto timer = ContentLoadState::of(*window).CLTaskTimer;
        ASSERT_TRUE(QTest::qWaitFor([&] { return timer->finished; }, 10000));
    }

    SINGLERECORDVIEW &open(const QString &table, int64_t row)
    {
        showTable(table);
        window->ShowRecordInSingleView(row);
        return view();
    }

    // Replaces the editor's text by typing, as a user would.
    void type(FormDataTextArea &editor, const QString &text)
    {
        QTextEdit *edit = editor.textEdit();
        edit->selectAll();
        if (text.isEmpty())
            QTest::keyClick(edit, Qt::Key_Delete);
        else
            QTest::keyClicks(edit, text);
    }

    void pressUpdate() { QTest::mouseClick(view().PushButton3().button(), Qt::LeftButton); }

    QString stored(const QString &sql) { return SqlFixture::value(path, sql); }

    TempDir temp;
    QString path;
    std::unique_ptr<TABLEBROWSER> window;
};

TEST_F(SingleRecordView, AClickAtTheGridsLeftEdgeOpensTheRowAsAForm)
{
    showTable(QStringLiteral("people"));
    QWidget *canvas = &grid();
    const int y = 16 + int(grid().defaultrowheight) * 1 + int(grid().defaultrowheight) / 2; // row 1
    QTest::mouseClick(canvas, Qt::LeftButton, {}, QPoint(4, y));
    SINGLERECORDVIEW &form = view();
    ASSERT_TRUE(form.isVisible());
    EXPECT_EQ(form.Title(), QStringLiteral("Single Record View: ROWID 2"));
    EXPECT_EQ(form.ROWID, QStringLiteral("2"));
    ASSERT_EQ(form.fieldcount, 5); // the row-id row and four columns
    const QStringList names{"Rowid", "name", "age", "note", "born"};
    const QStringList types{"integer", "VarChar", "Integer", "VarChar", "Date"};
    const QStringList values{"2", "Bob", "41", "x", ""}; // born is NULL: an empty editor with the NULL sign
    for (int k = 1; k <= 5; ++k) {
        EXPECT_EQ(form.Label1At(k)->Text(), names[k - 1]);
        EXPECT_EQ(form.Label2At(k)->Text(), types[k - 1]);
        EXPECT_EQ(form.Editor(k)->Text(), values[k - 1]) << k;
        EXPECT_EQ(form.Editor(k)->Top(), 13 + 25 * (k - 1));
        // At the design font a field shows in its place as designed.
        EXPECT_EQ(form.Editor(k)->y(), 13 + 25 * (k - 1));
        EXPECT_EQ(form.Editor(k)->height(), 21) << k;
        EXPECT_EQ(form.FieldResizeArrowAt(k)->Top(), 24 + 25 * (k - 1));
        EXPECT_FALSE(form.Editor(k)->dirty());
    }
    EXPECT_TRUE(dynamic_cast<SINGLERECORDVIEW::FieldDataSingleLine *>(form.Editor(3))); // Integer
    EXPECT_TRUE(dynamic_cast<SINGLERECORDVIEW::FieldDataMultiline *>(form.Editor(2)));  // VarChar
    EXPECT_EQ(form.FieldResizeArrowAt(3)->state(), 1);
    EXPECT_EQ(form.FieldResizeArrowAt(2)->state(), 0);
    // Every column lines up after the widest name; the templates stay above the form.
    EXPECT_EQ(form.Editor(2)->Left(), form.Editor(3)->Left());
    EXPECT_LT(form.Label1At(0)->Top() + form.Label1At(0)->Height(), 0);
    EXPECT_EQ(form.ScrollBar1().Maximum(), 0);
    saveScreenshot(&form, QStringLiteral("single_record_view"));
}

TEST_F(SingleRecordView, UpdateWritesTheTwoChangedFieldsAndKeepsNullApartFromEmptyText)
{
    SINGLERECORDVIEW &form = open(QStringLiteral("people"), 0);
    ASSERT_EQ(form.Editor(4)->Text(), QString()); // note is NULL
    ASSERT_TRUE(form.Editor(4)->loadedNull);
    type(*form.Editor(2), QStringLiteral("Anna \"Q\"; DROP TABLE people"));
    type(*form.Editor(5), QString()); // born: emptied
    EXPECT_TRUE(form.dirty);
    ASSERT_TRUE(QTest::qWaitFor([&] { return form.Editor(2)->TextColor() == SINGLERECORDVIEW::dirtyColor(); }, 2000));
    EXPECT_EQ(form.Editor(3)->TextColor(), QColor(Qt::black));
    saveScreenshot(&form, QStringLiteral("single_record_view_changed"));
    pressUpdate();
    EXPECT_EQ(stored("SELECT name FROM people WHERE rowid = 1"), QStringLiteral("Anna \"Q\"; DROP TABLE people"));
    EXPECT_EQ(stored("SELECT quote(born) FROM people WHERE rowid = 1"), QStringLiteral("''"));
    EXPECT_EQ(stored("SELECT quote(note) FROM people WHERE rowid = 1"), QStringLiteral("NULL")); // untouched NULL
    EXPECT_EQ(stored("SELECT age FROM people WHERE rowid = 1"), QStringLiteral("30"));
    EXPECT_EQ(stored("SELECT name FROM people WHERE rowid = 2"), QStringLiteral("Bob"));
    EXPECT_TRUE(ScriptedUI::instance().messages.isEmpty());
    EXPECT_EQ(ScriptedUI::instance().sounds.size(), 1);
    EXPECT_FALSE(form.dirty);
    EXPECT_FALSE(form.Editor(2)->dirty());
    EXPECT_TRUE(form.isVisible()); // the form stays open after an update
    // The grid row shows the values read back from the table. The grid of "people" has no
    // row-id column (its definition declares an INTEGER column), so "name" is its column 0.
    EXPECT_EQ(grid().cell(0, 0), QStringLiteral("Anna \"Q\"; DROP TABLE people"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return form.Editor(2)->TextColor() == QColor(Qt::black); }, 2000));
}

TEST_F(SingleRecordView, AFailingUpdateReportsTheDatabasesErrorAndKeepsTheEdits)
{
    SINGLERECORDVIEW &form = open(QStringLiteral("people"), 0);
    type(*form.Editor(2), QStringLiteral("Zed"));
    type(*form.Editor(3), QStringLiteral("-5")); // violates CHECK (age >= 0)
    pressUpdate();
    ASSERT_EQ(ScriptedUI::instance().messages.size(), 1);
    EXPECT_TRUE(ScriptedUI::instance().messages[0].startsWith(
        QStringLiteral("Failed to update the record.  Error messsage: CHECK constraint failed")))
        << ScriptedUI::instance().messages[0].toStdString();
    EXPECT_EQ(ScriptedUI::instance().beeps, 1);
    EXPECT_TRUE(ScriptedUI::instance().sounds.isEmpty());
    // Neither column was written: the statement is one, and it failed whole.
    EXPECT_EQ(stored("SELECT name || '/' || age FROM people WHERE rowid = 1"), QStringLiteral("Ann/30"));
    EXPECT_TRUE(form.dirty);
    EXPECT_TRUE(form.Editor(2)->dirty());
    EXPECT_EQ(form.Editor(3)->Text(), QStringLiteral("-5"));
    // Corrected, the same form writes.
    type(*form.Editor(3), QStringLiteral("5"));
    pressUpdate();
    EXPECT_EQ(stored("SELECT name || '/' || age FROM people WHERE rowid = 1"), QStringLiteral("Zed/5"));
}

TEST_F(SingleRecordView, UpdateWithoutAChangeOnlyBeepsAndAVanishedRowIsReported)
{
    SINGLERECORDVIEW &form = open(QStringLiteral("people"), 1);
    pressUpdate();
    EXPECT_EQ(ScriptedUI::instance().beeps, 1);
    EXPECT_TRUE(ScriptedUI::instance().sounds.isEmpty());
    window->mySuperDb->SQLExecute(QStringLiteral("DELETE FROM people WHERE rowid = 2"));
    type(*form.Editor(2), QStringLiteral("ghost"));
    pressUpdate();
    EXPECT_EQ(ScriptedUI::instance().messages,
              QStringList{QStringLiteral("The record was not found in its table, so nothing was written.")});
    EXPECT_EQ(ScriptedUI::instance().beeps, 2);
    EXPECT_TRUE(form.Editor(2)->dirty()); // the marks stay
    EXPECT_EQ(stored("SELECT count(*) FROM people"), QStringLiteral("1"));
}

TEST_F(SingleRecordView, KeyedAndAwkwardlyNamedTablesAreUpdated)
{
    SINGLERECORDVIEW &keyed = open(QStringLiteral("keyed"), 0);
    ASSERT_EQ(keyed.fieldcount, 2); // the first column is the key: no row-id row
    EXPECT_EQ(keyed.Label1At(1)->Text(), QStringLiteral("id"));
    type(*keyed.Editor(2), QStringLiteral("SEVEN"));
    pressUpdate();
    EXPECT_EQ(stored("SELECT label FROM keyed WHERE id = 7"), QStringLiteral("SEVEN"));
    ASSERT_TRUE(pressCloseBox(&keyed)) << "the form stayed open";

    SINGLERECORDVIEW &odd = open(kOdd, 0);
    ASSERT_EQ(odd.fieldcount, 2);
    type(*odd.Editor(2), QStringLiteral("new"));
    pressUpdate();
    EXPECT_EQ(stored("SELECT v FROM \"it's \"\"odd\"\"\""), QStringLiteral("new"));
}

// A 10 MB text and a 5 MB BLOB open in the form without freezing the window; each shows whole,
// read-only, in its long text view, and Update never writes them back.
TEST_F(SingleRecordView, BigValuesOpenAtOnceWholeAndAreNeverWrittenBack)
{
    SqlFixture::run(path, QStringLiteral("CREATE TABLE big(t TEXT, b BLOB);"
                                         "INSERT INTO big VALUES (replace(hex(zeroblob(5242880)), '00', 'ab'),"
                                         " randomblob(5242880));"));
    showTable(QStringLiteral("big"));
    EventLoopGaps gaps;
    gaps.start();
    window->ShowRecordInSingleView(0);
    SINGLERECORDVIEW &form = view();
    QTest::qWait(0);
    // A form that lays the values out whole stops the window for many seconds.
    EXPECT_LT(gaps.stopMs(), 3000) << "the window froze while the form opened";
    const QString blob = QString::fromLatin1(
        QByteArray::fromHex(stored(QStringLiteral("SELECT hex(b) FROM big")).toLatin1()).toHex(' ').toUpper());
    const QString shown[] = {QStringLiteral("ab").repeated(5242880), blob};
    std::vector<FormDataTextArea *> long_;
    for (int k = 1; k <= form.fieldcount; ++k)
        if (FormDataTextArea *editor = form.Editor(k); editor && editor->longText())
            long_.push_back(editor);
    ASSERT_EQ(long_.size(), 2u) << "the two big values have no long text view each";
    for (size_t i = 0; i < 2; ++i) {
        LongTextView &text = *long_[i]->longText();
        EXPECT_TRUE(text.Text() == shown[i]) << "value " << i << ": " << text.Text().size() << " characters";
        EXPECT_TRUE(long_[i]->ReadOnly());
        text.SelectAll();
        EXPECT_EQ(text.SelLength(), shown[i].size());
    }
    const int beeps = ScriptedUI::instance().beeps;
    pressUpdate();
    EXPECT_EQ(ScriptedUI::instance().beeps, beeps + 1) << "an unchanged record was written";
}

TEST_F(SingleRecordView, CancelClosesWithoutWriting)
{
    SINGLERECORDVIEW &form = open(QStringLiteral("people"), 0);
    type(*form.Editor(2), QStringLiteral("never"));
    QTest::mouseClick(form.PushButton2().button(), Qt::LeftButton);
    EXPECT_TRUE(form.IsClosed());
    EXPECT_EQ(stored("SELECT name FROM people WHERE rowid = 1"), QStringLiteral("Ann"));
    EXPECT_NE(&view(), &form); // the next opening builds a new form
    EXPECT_EQ(view().fieldcount, 0);
}

TEST_F(SingleRecordView, ResizingReflowsTheEditorsAndRefitsTheScrollRange)
{
    SINGLERECORDVIEW &form = open(QStringLiteral("wide"), 0);
    ASSERT_EQ(form.fieldcount, 21); // row id + 20 columns
    const int editorLeft = form.Editor(2)->Left();
    const int buttonFromRight = form.Width() - form.PushButton3().Left();
    EXPECT_EQ(form.ScrollBar1().Maximum(), 13 + 25 * 20 + 21 - (form.Height() - 36) + 21);
    struct Case {
        int width;
        int height;
    };
    for (const Case c : {Case{900, 453}, Case{1200, 600}, Case{849, 700}}) {
        form.setContentSize(c.width, c.height);
        QCoreApplication::processEvents();
        ASSERT_EQ(form.Width(), c.width);
        // A multi-line editor reaches to 42 pixels before the right edge, its arrow 5 beyond.
        EXPECT_EQ(form.Editor(2)->Left(), editorLeft) << c.width;
        EXPECT_EQ(form.Editor(2)->Width(), c.width - editorLeft - 42) << c.width;
        EXPECT_EQ(form.FieldResizeArrowAt(2)->Left(), c.width - 37) << c.width;
        EXPECT_EQ(form.Editor(1)->Width(), 200) << c.width; // the row-id row's single line stays
        EXPECT_EQ(form.PushButton3().Left(), c.width - buttonFromRight) << c.width;
        EXPECT_EQ(form.ScrollBar1().Maximum(), std::max(0, 13 + 25 * 20 + 21 - (c.height - 36) + 21)) << c.height;
    }
    saveScreenshot(&form, QStringLiteral("single_record_view_wide"));
}

TEST_F(SingleRecordView, ScrollingPlacesEveryRowFromItsHomeTop)
{
    SINGLERECORDVIEW &form = open(QStringLiteral("wide"), 0);
    SingleRecViewScrollBar &bar = form.ScrollBar1();
    bar.setValue(30);
    EXPECT_EQ(form.Label1At(1)->Top(), -17);
    EXPECT_EQ(form.Editor(1)->Top(), -17);
    EXPECT_EQ(form.FieldResizeArrowAt(1)->Top(), -6);
    EXPECT_EQ(form.Label2At(3)->Top(), 33);
    EXPECT_EQ(form.Label1At(0)->Top(), -43); // templates never move
    form.Event_MouseWheel(0, 0, 0, 3);
    EXPECT_EQ(bar.Value(), 33);
    EXPECT_EQ(form.Editor(3)->Top(), 63 - 33);
    form.Event_MouseWheel(0, 0, 0, -1000); // bounded by the bar
    EXPECT_EQ(bar.Value(), 0);
    EXPECT_EQ(form.Editor(21)->Top(), 13 + 25 * 20);
}

// A click on the bar's down arrow moves the form by one field row, not by one pixel; the up
// arrow brings it back.
TEST_F(SingleRecordView, AnArrowClickScrollsOneFieldRow)
{
    SINGLERECORDVIEW &form = open(QStringLiteral("wide"), 0);
    QScrollBar *bar = form.ScrollBar1().scrollBar();
    ASSERT_GT(form.ScrollBar1().Maximum(), 25);
    QStyleOptionSlider option;
    option.initFrom(bar);
    option.orientation = bar->orientation();
    option.minimum = bar->minimum();
    option.maximum = bar->maximum();
    option.sliderPosition = bar->sliderPosition();
    option.sliderValue = bar->value();
    option.singleStep = bar->singleStep();
    option.pageStep = bar->pageStep();
    option.upsideDown = bar->invertedAppearance();
    const struct {
        QStyle::SubControl arrow;
        int editorTop;
    } clicks[] = {{QStyle::SC_ScrollBarAddLine, 13 - 25}, {QStyle::SC_ScrollBarSubLine, 13}};
    for (const auto &click : clicks) {
        const QRect arrow = bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, click.arrow, bar);
        ASSERT_FALSE(arrow.isEmpty());
        QTest::mouseClick(bar, Qt::LeftButton, {}, arrow.center());
        EXPECT_EQ(form.Editor(1)->Top(), click.editorTop);
        EXPECT_EQ(form.Label1At(2)->Top(), click.editorTop + 25);
    }
}

// A wheel turned over the bar scrolls the form while the bar is enabled; over a disabled bar
// nothing moves.
TEST_F(SingleRecordView, AWheelOverTheBarScrollsOnlyWhileTheBarIsEnabled)
{
    SINGLERECORDVIEW &form = open(QStringLiteral("wide"), 0);
    SingleRecViewScrollBar &bar = form.ScrollBar1();
    QScrollBar *inner = bar.scrollBar();
    const auto turnDown = [inner] {
        const QPointF at(inner->width() / 2.0, inner->height() / 2.0);
        QWheelEvent wheel(at, inner->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(inner, &wheel);
    };
    turnDown();
    EXPECT_GT(bar.Value(), 0);
    bar.setValue(0);
    bar.setEnabled(false);
    turnDown();
    EXPECT_EQ(bar.Value(), 0);
    EXPECT_EQ(form.Editor(1)->Top(), 13);
}

TEST_F(SingleRecordView, DraggingAnArrowResizesItsEditorAndTheRowsBelowFollow)
{
    SINGLERECORDVIEW &form = open(QStringLiteral("people"), 0);
    DragSingleViewCanvas &arrow = *form.FieldResizeArrowAt(2); // "name": multi-line, height mode
    ASSERT_EQ(arrow.state(), 0);
    const int belowTop = form.Editor(3)->Top();
    const int arrowTop = arrow.Top();
    form.ScrollBar1().setMaximum(100);
    form.ScrollBar1().setValue(0);
    // A real press, drag and release on the arrow: 10 pixels down.
    QTest::mousePress(&arrow, Qt::LeftButton, {}, QPoint(4, 4));
    QMouseEvent move(QEvent::MouseMove, QPointF(4, 14), arrow.mapToGlobal(QPointF(4, 14)), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(&arrow, &move);
    QTest::mouseRelease(&arrow, Qt::LeftButton, {}, QPoint(4, 4));
    EXPECT_EQ(form.Editor(2)->Height(), 31);
    EXPECT_EQ(arrow.Top(), arrowTop + 10);
    EXPECT_EQ(form.Editor(3)->Top(), belowTop + 10);
    EXPECT_EQ(form.Label1At(5)->Top(), 13 + 25 * 4 + 10);
    EXPECT_EQ(form.Label1At(2)->Top(), 13 + 25); // the dragged row's labels stay
    EXPECT_EQ(arrow.state(), 0);                 // a drag does not switch the mode
    // Back up through the shortening path: the rows return to their places.
    form.FieldResizeArrow_MouseDrag(arrow, 4, -6);
    EXPECT_EQ(form.Editor(2)->Height(), 21);
    EXPECT_EQ(form.Editor(3)->Top(), belowTop);
    EXPECT_EQ(form.Label1At(5)->Top(), 13 + 25 * 4);
    // A click without a drag switches the arrow to width mode.
    arrow.theydragged = false;
    QTest::mouseClick(&arrow, Qt::LeftButton, {}, QPoint(4, 4));
    EXPECT_EQ(arrow.state(), 1);
    // Scrolled, then grown: home tops move too, so scrolling back keeps the rows in line.
    arrow.state(0);
    form.ScrollBar1().setValue(20);
    arrow.startx = 4;
    arrow.starty = 4;
    form.FieldResizeArrow_MouseDrag(arrow, 4, 14);
    form.ScrollBar1().setValue(0);
    EXPECT_EQ(form.Editor(3)->Top(), belowTop + 10);
    EXPECT_EQ(form.Label2At(4)->Top(), 13 + 25 * 3 + 10);
}

// At the default size the wide table's last rows lie below the form: they are cut at the
// form's bottom or hidden, never drawn over the Close, Cancel and Update buttons.
TEST_F(SingleRecordView, NoRowIsDrawnBelowTheFormOverTheButtons)
{
    SINGLERECORDVIEW &form = open(QStringLiteral("wide"), 0);
    const int bottom = form.Height() - 36;
    ASSERT_GT(form.Editor(21)->Top() + form.Editor(21)->Height(), bottom);
    for (int scroll : {0, 30, 60}) {
        form.ScrollBar1().setValue(scroll);
        for (int k = 1; k <= 21; ++k)
            for (QWidget *row : std::initializer_list<QWidget *>{form.Editor(k), form.Label1At(k), form.Label2At(k),
                                                                 form.FieldResizeArrowAt(k)}) {
                if (!row->isVisible())
                    continue;
                const int drawnHeight = row->mask().isEmpty() ? row->height() : row->mask().boundingRect().bottom() + 1;
                EXPECT_LE(row->y() + drawnHeight, bottom) << "row " << k << " at scroll " << scroll;
            }
    }
    EXPECT_TRUE(form.Editor(1)->isVisible());
    saveScreenshot(&form, QStringLiteral("single_record_view_clipped"));
}

TEST_F(SingleRecordView, ClippingHidesOnlyRowsBelowTheForm)
{
    SINGLERECORDVIEW &form = open(QStringLiteral("wide"), 0);
    form.HideTheBleeders();
    const int bottom = form.Height() - 36;
    for (int k = 1; k <= 21; ++k)
        EXPECT_EQ(form.Editor(k)->Visible(), form.Editor(k)->Top() + form.Editor(k)->Height() <= bottom) << k;
    EXPECT_TRUE(form.Label1At(0)->Visible());
    EXPECT_FALSE(form.Editor(21)->Visible());
    EXPECT_TRUE(form.Editor(1)->Visible());
}

} // namespace

TEST_F(SingleRecordView, GrowingOrShrinkingAnEditorByItsArrowRefitsTheScrollRange)
{
    SINGLERECORDVIEW &form = open(QStringLiteral("wide"), 0);
    SingleRecViewScrollBar &bar = form.ScrollBar1();
    const int before = bar.Maximum();
    ASSERT_GT(before, 0);
    DragSingleViewCanvas &arrow = *form.FieldResizeArrowAt(2);
    ASSERT_EQ(arrow.state(), 0);
    // A real press, drag and release on the arrow: 40 pixels down.
    QTest::mousePress(&arrow, Qt::LeftButton, {}, QPoint(4, 4));
    QMouseEvent move(QEvent::MouseMove, QPointF(4, 44), arrow.mapToGlobal(QPointF(4, 44)), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(&arrow, &move);
    QTest::mouseRelease(&arrow, Qt::LeftButton, {}, QPoint(4, 44));
    EXPECT_EQ(bar.Maximum(), before + 40) << "the last row can be reached without a resize";
    bar.setValue(bar.Maximum());
    const FormDataTextArea &last = *form.Editor(int(form.fieldcount));
    EXPECT_LE(last.Top() + last.Height(), form.Height()) << "scrolled to the end, the last editor shows";
    bar.setValue(0);
    arrow.startx = 4;
    arrow.starty = 44;
    form.FieldResizeArrow_MouseDrag(arrow, 4, 24);
    EXPECT_EQ(bar.Maximum(), before + 20);
}

TEST_F(SingleRecordView, SingleLineEditorsShowTheirValuesAtTheirRightEdge)
{
    SINGLERECORDVIEW &form = open(QStringLiteral("people"), 0);
    const FormDataTextArea &rowId = *form.Editor(1); // the row id: one line, right-aligned
    QTextEdit *edit = rowId.textEdit();
    ASSERT_FALSE(edit->toPlainText().isEmpty());
    QTextCursor start(edit->document());
    start.movePosition(QTextCursor::Start);
    EXPECT_GT(edit->cursorRect(start).left(), edit->viewport()->width() / 2) << "the value starts right of the middle";
    QTextCursor end(edit->document());
    end.movePosition(QTextCursor::End);
    EXPECT_GE(edit->cursorRect(end).right(), edit->viewport()->width() - 8) << "and ends at the right edge";
}

// Tab reaches every field of a form taller than the window: a field below the form's edge is
// scrolled into view before it takes the keyboard, and Shift+Tab brings the first one back.
TEST_F(SingleRecordView, TabScrollsEachFieldIntoViewBeforeItTakesTheKeyboard)
{
    SINGLERECORDVIEW &form = open(QStringLiteral("wide"), 0);
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &form; }, 2000));
    QTest::mouseClick(form.Editor(1)->textEdit()->viewport(), Qt::LeftButton);
    const int formBottom = form.Height() - SingleRecordForm::buttonStrip;
    for (int k = 2; k <= form.fieldcount; ++k) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        FormDataTextArea &editor = *form.Editor(k);
        ASSERT_TRUE(editor.isAncestorOf(QApplication::focusWidget())) << "field " << k;
        EXPECT_TRUE(editor.isVisible()) << "field " << k;
        EXPECT_GE(editor.Top(), 0) << "field " << k;
        EXPECT_LE(editor.Top() + editor.Height(), formBottom) << "field " << k;
    }
    EXPECT_GT(form.ScrollBar1().Value(), 0);
    for (int k = int(form.fieldcount) - 1; k >= 1; --k)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_TRUE(form.Editor(1)->isAncestorOf(QApplication::focusWidget()));
    EXPECT_EQ(form.ScrollBar1().Value(), 0);
}
