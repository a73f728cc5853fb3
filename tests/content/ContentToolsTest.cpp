// The Content page's footer tools on a real file in a real main window: the Total row, copying
// a block or the query text (with its flash), the sort dialog's reload, the set-global-value
// dialog, showing all columns, refresh, and relabelling the shown values' encoding.
#include "journeys/ControlRoles.h"
#include "contentrows/ContentLoadState.h"
#include "content/ContentPage.h"
#include "content/SortRecords.h"
#include "content/setglobalvaluewindow.h"
#include "controls/FooterBarCanvas.h"
#include "core/FieldSchemaClass.h"
#include "core/Module1.h"
#include "core/SuperDatabaseClass.h"
#include "dialogs/GeneralApprovalModal.h"
#include "grid/VaziScrollbarClass.h"
#include "grid/listboxcanvasClass.h"
#include "mainwindow/TABLEBROWSER.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/Label.h"
#include "platform/ui/Listbox.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/PushButton.h"
#include "platform/ui/RadioButton.h"
#include "platform/ui/Rectangle.h"
#include "platform/ui/TextArea.h"
#include "platform/ui/TextField.h"
#include "platform/system/Timer.h"
#include "prefs/Prefsmodule.h"
#include "support/QStringPrinting.h"
#include "support/GridCells.h"
#include "support/Screenshot.h"
#include "support/ScriptedUI.h"
#include "support/SqlFixture.h"
#include "support/TempDir.h"
#include "contentrows/CONTENTCOMPLETIONTIMER.h"

#include <QtGui/QScreen>
#include <QtTest/QTest>
#include <QtWidgets/QRadioButton>
#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// The quantities add up to 38 and the prices to 3.75, with one NULL price among them. The space in
// "unit price" makes every statement that names it need quotes. CAST stores the bytes of the first
// word as TEXT without checking that they are UTF-8, while 'abc' reads the same in either encoding
// the tests choose.
const char *kFixture = R"(
CREATE TABLE items (id INTEGER PRIMARY KEY, name TEXT, "unit price" REAL, qty INTEGER, serial INTEGER);
INSERT INTO items VALUES (1, 'bolt', 2.5, 10, 7), (2, 'nut', 1.25, 3, 8), (3, 'gear', NULL, 25, 9);
CREATE TABLE words (id INTEGER PRIMARY KEY, w TEXT);
INSERT INTO words VALUES (1, CAST(X'CFF0E8E2E5F2' AS TEXT)), (2, 'abc');
)";

// Gives each test its own file and a main window with the table items loaded into the grid. Most
// presses go through the footer's controls by name, as the buttons themselves would be used.
class ContentTools : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The scripted UI is one shared object, so messages, beeps and dialog actions left by an
        // earlier test have to be cleared first.
        ScriptedUI::instance().reset();
        // These settings are shared too. They are set before the window opens, so that every test
        // starts from the same ones.
        Prefsmodule::loadrecsimmediately = false;
        Prefsmodule::limitqueryresult = false;
        path = temp.path(QStringLiteral("tools.sqlite"));
        SqlFixture::run(path, QString::fromLatin1(kFixture));
        window = SqlFixture::openWindowOn(path);
        // A fatal failure in SetUp keeps the test body from running, so no test touches a null
        // window.
        ASSERT_TRUE(window);
        // With automatic commit on, what the tools write is visible at once to SqlFixture, which
        // reads the file on its own.
        window->mySuperDb->setAUTOCOMMIT(true);
        choose(QStringLiteral("items"));
    }

    listboxcanvasClass &grid() { return window->Contentlistbox(); }
    FooterBarCanvas &segment(const char *name) { return window->ControlAs<FooterBarCanvas>(QString::fromLatin1(name)); }
    void press(const char *name) { segment(name).push(); }

    // Picks a table in the chooser by its text and loads it. Tests call it again to bring the grid
    // up to date after changing the file. They read the grid straight afterwards, without
    // waitForLoad, so this load has to be complete when the call returns.
    void choose(const QString &table)
    {
        auto &chooser = window->ControlAs<platform::PopupMenu>(QStringLiteral("PopupMenu1"));
        for (int i = 0; i < chooser.ListCount(); ++i)
            if (chooser.List(i) == table)
                chooser.setListIndex(i);
        // A name that is not in the list leaves the chooser on its old entry, which this catches
        // before the wrong table is loaded.
        ASSERT_EQ(chooser.Text(), table);
        window->ControlAs<platform::TextField>(QStringLiteral("EditField4")).setText(QStringLiteral("0"));
        window->ControlAs<platform::TextField>(QStringLiteral("EditField3")).setText(QString());
        ContentPage::of(*window).loadlimitedrecordset(QString(), QString(), false);
    }

    // Columns are looked up by heading, so the tests do not depend on their positions in the grid.
    int64_t columnOf(const QString &heading) { return GridCells::column(grid(), heading); }

    QStringList columnTexts(const QString &heading) { return GridCells::texts(grid(), heading); }

    // Waits for the load that the last action started. Call it after that action, since an earlier
    // load that has already finished would satisfy it at once.
    void waitForLoad()
    {
        ASSERT_TRUE(ContentLoadState::of(*window).CLTaskTimer);
        // The copy keeps the wait on this one load, even if CLTaskTimer is replaced by a later one
        // meanwhile.
        const auto timer = ContentLoadState::of(*window).CLTaskTimer;
        ASSERT_TRUE(QTest::qWaitFor([&] { return timer->finished; }, 10000));
        // Lets events that follow the end of the load run before the test reads the grid.
        QTest::qWait(50);
    }

    // Members are destroyed in reverse order, so the window goes before the directory that holds
    // its open file.
    TempDir temp;
    QString path;
    std::unique_ptr<TABLEBROWSER> window;
};

TEST_F(ContentTools, SumsAppendOneTotalRowAndSelectIt)
{
    ASSERT_EQ(grid().listcount(), 3);
    press("Canvas7");
    // Three rows, one blank row and the Total row make five.
    ASSERT_EQ(grid().listcount(), 5);
    EXPECT_EQ(grid().cell(3, 0), QString());
    EXPECT_EQ(grid().cell(4, 0), QStringLiteral("Total"));
    EXPECT_EQ(grid().cell(4, columnOf(QStringLiteral("qty"))), QStringLiteral("38"));
    // 2.5 + 1.25 = 3.75: the NULL price of 'gear' adds nothing and does not blank the sum.
    EXPECT_EQ(grid().cell(4, columnOf(QStringLiteral("unit price"))), QStringLiteral("3.75"));
    EXPECT_EQ(grid().cell(4, columnOf(QStringLiteral("serial"))), QString()) << "serial columns are never summed";
    EXPECT_EQ(grid().cell(4, columnOf(QStringLiteral("name"))), QString());
    EXPECT_EQ(grid().listindex(), 4);
    // The grid keeps the selection flags apart from the list index, so both have to point at the
    // new row.
    EXPECT_EQ(grid().selected[4], 1);
    saveScreenshot(window.get(), QStringLiteral("content_total_row"));

    // A second press finds the Total row last: nothing is added or summed again.
    grid().setcell(0, columnOf(QStringLiteral("qty")), QStringLiteral("1000"));
    // The first quantity is now 1000, so a fresh sum would show 1000 + 3 + 25 = 1028. That 38
    // stays shows that the press left the row alone.
    press("Canvas7");
    EXPECT_EQ(grid().listcount(), 5);
    EXPECT_EQ(grid().cell(4, columnOf(QStringLiteral("qty"))), QStringLiteral("38"));
}

TEST_F(ContentTools, SumsDoNothingOnAnEmptyGrid)
{
    SqlFixture::run(path, QStringLiteral("DELETE FROM items"));
    choose(QStringLiteral("items"));
    ASSERT_EQ(grid().listcount(), 0);
    press("Canvas7");
    EXPECT_EQ(grid().listcount(), 0);
    // Unlike sorting and limiting columns, which explain themselves on an empty grid, the sum
    // stays silent.
    EXPECT_TRUE(ScriptedUI::instance().messages.isEmpty());
}

TEST_F(ContentTools, CopyPutsADraggedBlockOnTheClipboard)
{
    const int64_t name = columnOf(QStringLiteral("name"));
    const int64_t qty = columnOf(QStringLiteral("qty"));
    // The block is three columns wide, name, unit price and qty, and the expected text below
    // relies on it.
    ASSERT_EQ(qty, name + 2);
    // Dragged from the bottom right up to the top left: read top to bottom, left to right.
    grid().justdragged = true;
    // The edit cell is where the drag began and the dragged-to cell where it ended. Here the start
    // is the larger of the two in both directions, so the copy has to put the corners in order
    // itself.
    grid().editrow = 2;
    grid().editcolumn = qty;
    grid().draggedtorow = 0;
    grid().draggedtocolumn = name;
    const QString eol = QStringLiteral("\n");
    // The copy takes the grid's texts as shown: a REAL's one text; NULL is an empty field.
    const QString body = QStringLiteral("bolt\t2.5\t10") + eol + QStringLiteral("nut\t1.25\t3") + eol +
                         QStringLiteral("gear\t\t25");

    struct Answer {
        bool grab;
        QString expected;
    };
    const Answer answers[] = {{false, body}, {true, QStringLiteral("name\tunit price\tqty") + eol + body}};
    // The drag is not set up again for the second round, so it has to outlive the first copy.
    for (const Answer &a : answers) {
        QString question;
        // The action has to be queued before the press, because the dialog opens and is answered
        // while press is still running.
        ScriptedUI::instance().dialogActions.push_back([&](QDialog *dialog) {
            // A cast to a reference throws when some other dialog opens, so a wrong dialog cannot
            // pass unnoticed.
            auto &modal = dynamic_cast<GeneralApprovalModal &>(*dialog);
            question = modal.StaticText1().Text();
            EXPECT_EQ(modal.PushButton1().Caption(), QStringLiteral("GRAB"));
            EXPECT_EQ(modal.PushButton2().Caption(), QStringLiteral("No"));
            (a.grab ? modal.PushButton1() : modal.PushButton2()).Push();
        });
        press("Canvas10");
        EXPECT_EQ(question, QStringLiteral("Would you like to grab the headers?"));
        EXPECT_EQ(ScriptedUI::instance().clipboard, a.expected);
        // The answer is held in a shared variable and must be false again after either button, or
        // a GRAB could leak into the next question.
        EXPECT_FALSE(Module1::modalresponse);
        EXPECT_EQ(window->Timer2().Mode(), platform::Timer::ModeOff) << "a block copy never flashes";
    }
}

TEST_F(ContentTools, CopyWithoutADragTakesTheQueryTextAndFlashesTheStrip)
{
    // Without a drag the button copies the query text and asks nothing about headers.
    grid().justdragged = false;
    window->qstringstatic().setText(QStringLiteral("Select * from items"));
    press("Canvas10");
    EXPECT_EQ(ScriptedUI::instance().clipboard, QStringLiteral("Select * from items"));
    EXPECT_TRUE(ScriptedUI::instance().modalTitles.isEmpty());
    auto &strip = window->ControlAs<platform::Rectangle>(ControlRoles::lastQueryStrip());
    // The colour changes on a timer, so each one is waited for. The flash has to be seen first,
    // since the strip's resting colour alone would not prove that it flashed.
    ASSERT_TRUE(QTest::qWaitFor([&] { return strip.FillColor == QColor(0xBD, 0xD7, 0xEF); }, 2000));
    // Timer2 is already off while the flash colour is showing.
    EXPECT_EQ(window->Timer2().Mode(), platform::Timer::ModeOff);
    ASSERT_TRUE(QTest::qWaitFor([&] { return strip.FillColor == QColor(0xDE, 0xDE, 0xDE); }, 2000));
}

TEST_F(ContentTools, SortDialogReloadsTheRealTableInTheChosenOrder)
{
    // The sort has to keep this search. It drops 'nut', whose qty is 3, and leaves 'bolt' with 10
    // and 'gear' with 25.
    grid().lastwhere = QStringLiteral(" where qty > 5");
    ScriptedUI::instance().dialogActions.push_back([&](QDialog *dialog) {
        auto &sort = dynamic_cast<SortRecords &>(*dialog);
        EXPECT_EQ(sort.ListBox1().ListCount(), grid().columncount);
        auto addField = [&](const QString &name) {
            for (int row = 0; row < sort.ListBox1().ListCount(); ++row)
                if (sort.ListBox1().Cell(row, 0) == name)
                    sort.ListBox1().setListIndex(row);
            sort.PushButton8().Push();
        };
        addField(QStringLiteral("unit price"));
        addField(QStringLiteral("unit price")); // added once only
        EXPECT_EQ(sort.ListBox2().ListCount(), 1);
        // Selects the added term, since the radio buttons act on the selected one and otherwise
        // only ask for it.
        sort.ListBox2_CellClick(sort.ListBox2(), 0, 0, 1, 1);
        QTest::mouseClick(sort.RadioButton2().radioButton(), Qt::LeftButton);
        EXPECT_TRUE(sort.RadioButton2().Value());
        saveScreenshot(dialog, QStringLiteral("content_sort_dialog"));
        sort.PushButton9().Push();
        // The reload runs while the dialog is still open, so it is waited for before the dialog is
        // left with PushButton10.
        waitForLoad();
        sort.PushButton10().Push();
    });
    press("Canvas2");
    EXPECT_TRUE(ScriptedUI::instance().messages.isEmpty());
    // Rows with qty > 5 only, ordered by the quoted column, descending (NULL last).
    EXPECT_EQ(columnTexts(QStringLiteral("name")), (QStringList{"bolt", "gear"}));
    // The text is matched as it is built, including the two spaces after by and the quotes round
    // the name.
    EXPECT_TRUE(
        ContentLoadState::of(*window).CLTaskTimer->qstring.contains(QStringLiteral("ORDER by  \"unit price\" DESC")))
        << ContentLoadState::of(*window).CLTaskTimer->qstring.toStdString();
}

TEST_F(ContentTools, SortRefusesWithoutRowsAndBeepsAfterAStructureChange)
{
    // The word is a mark rather than a condition: it says that the table's structure has changed
    // since the grid was loaded.
    grid().lastwhere = QStringLiteral("danger");
    ScriptedUI::instance().dialogActions.push_back([&](QDialog *dialog) {
        auto &sort = dynamic_cast<SortRecords &>(*dialog);
        // A radio button with no term selected only asks for one.
        QTest::mouseClick(sort.RadioButton2().radioButton(), Qt::LeftButton);
        // A term is added this time, so the beep comes from the mark and not from an empty sort
        // list.
        sort.ListBox1().setListIndex(1);
        sort.PushButton8().Push();
        sort.PushButton9().Push();
        sort.PushButton10().Push();
    });
    // Remembered before the press. If the same object is still there afterwards, no load was
    // started.
    const auto loadBefore = ContentLoadState::of(*window).CLTaskTimer;
    press("Canvas2");
    EXPECT_EQ(ScriptedUI::instance().messages,
              QStringList{QStringLiteral("Please select a field before changing the sort order...")});
    EXPECT_EQ(ScriptedUI::instance().beeps, 1);
    EXPECT_EQ(ContentLoadState::of(*window).CLTaskTimer, loadBefore)
        << "nothing is loaded while the grid is marked danger";

    // Clears the message and the beep of the first half, so that the checks below count only what
    // the empty grid causes.
    ScriptedUI::instance().reset();
    SqlFixture::run(path, QStringLiteral("DELETE FROM items"));
    choose(QStringLiteral("items"));
    press("Canvas2");
    EXPECT_EQ(ScriptedUI::instance().messages, QStringList{QStringLiteral("There are no records to sort...")});
    EXPECT_EQ(ScriptedUI::instance().beeps, 0);
    EXPECT_TRUE(ScriptedUI::instance().modalTitles.isEmpty());
}

TEST_F(ContentTools, SetGlobalValueDialogWritesEveryRow)
{
    ScriptedUI::instance().dialogActions.push_back([&](QDialog *dialog) {
        auto &sheet = dynamic_cast<setglobalvaluewindow &>(*dialog);
        QStringList offered;
        for (int i = 0; i < sheet.PopupMenu1().ListCount(); ++i)
            offered << sheet.PopupMenu1().List(i);
        // The column serial is in the table but must not be offered, since one value for all rows
        // would destroy its numbering.
        EXPECT_FALSE(offered.contains(QStringLiteral("serial"), Qt::CaseInsensitive));
        const int nameRow = int(offered.indexOf(QStringLiteral("name")));
        ASSERT_GE(nameRow, 0);
        sheet.PopupMenu1().setListIndex(nameRow);
        // The apostrophe has to reach the file unchanged, which it would not if it ended an SQL
        // string early.
        sheet.EditField1().setText(QStringLiteral("it's"));
        // With this choice the new text follows the old one, so 'bolt' becomes "bolt it's" instead
        // of being replaced.
        sheet.RadioButton5().setValue(true);
        EXPECT_TRUE(sheet.CheckBox1().Enabled());
        saveScreenshot(dialog, QStringLiteral("content_set_global_value_dialog"));
        sheet.PushButton1().Push();
    });
    press("Canvas9");
    EXPECT_EQ(SqlFixture::column(path, QStringLiteral("SELECT name FROM items ORDER BY id")),
              (QStringList{"bolt it's", "nut it's", "gear it's"}));
    // The grid has to show the new values as well as the file, without the test asking for a
    // reload.
    EXPECT_EQ(columnTexts(QStringLiteral("name")), (QStringList{"bolt it's", "nut it's", "gear it's"}));
    EXPECT_EQ(setglobalvaluewindow::Current(), nullptr);
}

// Manual-commit mode: Set Global Value, over every row or the selected ones, joins the open
// transaction; another connection still sees the old values, and a rollback keeps them.
TEST_F(ContentTools, ManualCommitSetGlobalValueStaysInTheOpenTransaction)
{
    for (bool allRows : {true, false}) {
        SCOPED_TRACE(allRows ? "all rows" : "selected rows");
        window->mySuperDb->setAUTOCOMMIT(false);
        if (!allRows) {
            // Redim takes the last index, not the count: three rows give 2. The flags and the list
            // of selected rows are separate, so both are filled.
            grid().selected.Redim(grid().listcount() - 1);
            // The list starts with one 0 before the rows are appended, so for rows 0 and 2 it
            // becomes 0, 0, 2.
            grid().selectedrows = platform::Array<int64_t>{0};
            for (int64_t row : {0, 2}) {
                grid().selected[row] = 1;
                grid().selectedrows.Append(row);
            }
        }
        ScriptedUI::instance().dialogActions.push_back([allRows](QDialog *dialog) {
            auto &sheet = dynamic_cast<setglobalvaluewindow &>(*dialog);
            for (int i = 0; i < sheet.PopupMenu1().ListCount(); ++i)
                if (sheet.PopupMenu1().List(i) == QLatin1String("name"))
                    sheet.PopupMenu1().setListIndex(i);
            sheet.EditField1().setText(QStringLiteral("pin"));
            (allRows ? sheet.RadioButton1() : sheet.RadioButton2()).setValue(true);
            // This choice replaces the old text, unlike RadioButton5 in the test above, which adds
            // to it.
            sheet.RadioButton3().setValue(true);
            sheet.PushButton1().Push();
        });
        press("Canvas9");
        EXPECT_TRUE(window->INTRANSACTION());
        // The grid shows the change already, while the read of the file just below goes through
        // another connection and must not see it yet.
        EXPECT_EQ(columnTexts(QStringLiteral("name")),
                  allRows ? QStringList({"pin", "pin", "pin"}) : QStringList({"pin", "nut", "pin"}));
        EXPECT_EQ(SqlFixture::column(path, QStringLiteral("SELECT name FROM items ORDER BY id")),
                  (QStringList{"bolt", "nut", "gear"}));
        window->mySuperDb->rollback();
        EXPECT_EQ(SqlFixture::column(path, QStringLiteral("SELECT name FROM items ORDER BY id")),
                  (QStringList{"bolt", "nut", "gear"}));
        // The grid still shows the values that were rolled back, so the table is loaded again for
        // the next round.
        choose(QStringLiteral("items"));
    }
}

TEST_F(ContentTools, SetGlobalValueCancelAndEscapeChangeNothing)
{
    for (bool escape : {false, true}) {
        ScriptedUI::instance().dialogActions.push_back([escape](QDialog *dialog) {
            auto &sheet = dynamic_cast<setglobalvaluewindow &>(*dialog);
            // A value is typed first, so that there would be something to write if leaving the
            // dialog were mistaken for accepting it.
            sheet.EditField1().setText(QStringLiteral("x"));
            // Character 27 is Escape. The two ways out are tried in turn, and the file is checked
            // once after both.
            if (escape)
                sheet.Event_KeyDown(QString(QChar(27)));
            else
                sheet.PushButton2().Push();
        });
        press("Canvas9");
    }
    EXPECT_EQ(SqlFixture::column(path, QStringLiteral("SELECT name FROM items ORDER BY id")),
              (QStringList{"bolt", "nut", "gear"}));
}

TEST_F(ContentTools, ShowAllColumnsClearsHideFlagsAndRefreshShowsTheFile)
{
    auto &fields = grid().myfieldschema->idxfield;
    // Fields are counted from 1 here, as the loop below shows. The hide flag and limitingfields
    // are separate, and the button has to clear both.
    fields[2]->hide = true;
    grid().limitingfields = true;
    press("Canvas8");
    EXPECT_FALSE(grid().limitingfields);
    for (int64_t i = 1; i <= grid().columncount; ++i)
        EXPECT_FALSE(fields[i]->hide) << i;
    EXPECT_EQ(grid().listcount(), 3) << "showing all columns reloads nothing";

    // Without a search, or after a change of the table's structure, Refresh shows the whole
    // table as the file holds it now.
    for (const char *where : {"", "danger"}) {
        SCOPED_TRACE(where);
        // The file is changed behind the grid's back, so only a real reload can show the new
        // quantities: 11, 4, 26 in the first round and 12, 5, 27 in the second.
        SqlFixture::run(path, QStringLiteral("UPDATE items SET qty = qty + 1"));
        grid().lastwhere = QString::fromLatin1(where);
        press("Canvas3");
        waitForLoad();
        EXPECT_EQ(grid().listcount(), 3);
        EXPECT_EQ(columnTexts(QStringLiteral("qty")),
                  QStringList(SqlFixture::column(path, QStringLiteral("SELECT qty FROM items ORDER BY rowid"))));
    }
    EXPECT_EQ(ScriptedUI::instance().beeps, 0);

    // A real search is kept by Refresh. After two rounds the quantities are 12, 5 and 27, so
    // 'gear' falls out.
    grid().lastwhere = QStringLiteral(" where qty < 20");
    press("Canvas3");
    waitForLoad();
    EXPECT_EQ(columnTexts(QStringLiteral("name")), (QStringList{"bolt", "nut"}));
}

TEST_F(ContentTools, LimitColumnsRefusesAnEmptyGrid)
{
    SqlFixture::run(path, QStringLiteral("DELETE FROM items"));
    choose(QStringLiteral("items"));
    press("Canvas1");
    // Refusing takes both a beep and a message here, whereas sorting an empty grid gives the
    // message alone.
    EXPECT_EQ(ScriptedUI::instance().beeps, 1);
    EXPECT_EQ(ScriptedUI::instance().messages,
              QStringList{QStringLiteral("There is no recordset for which to limit colums...")});
    EXPECT_TRUE(ScriptedUI::instance().modalTitles.isEmpty());
}

TEST_F(ContentTools, ChoosingAnEncodingRelabelsTheShownValues)
{
    choose(QStringLiteral("words"));
    FooterBarCanvas &encoding = segment("Canvas5311");
    const int64_t w = columnOf(QStringLiteral("w"));
    const QString firstReading = grid().cell(0, w);
    // If the text were already right before the choice, the checks below would prove nothing.
    ASSERT_NE(firstReading, QString::fromUtf8("Привет"));

    encoding.ReceivedPopupSelection(encoding, QStringLiteral("Win Cyrillic"));
    EXPECT_EQ(encoding.text, QStringLiteral("Win Cyrillic"));
    EXPECT_EQ(encoding.listindex(), 4);
    // The cell changes as soon as the encoding is chosen, with no load in between.
    EXPECT_EQ(grid().cell(0, w), QString::fromUtf8("Привет"));
    EXPECT_EQ(grid().cell(1, w), QStringLiteral("abc"));
    // Only the values are read anew; the heading stays as it was.
    EXPECT_EQ(grid().heading[w], QStringLiteral("w"));

    // Nothing was converted: the first choice brings the first reading back.
    encoding.ReceivedPopupSelection(encoding, QStringLiteral("UTF8"));
    EXPECT_EQ(grid().cell(0, w), firstReading);

    // A later load reads in the footer's encoding; a name not offered changes nothing.
    encoding.ReceivedPopupSelection(encoding, QStringLiteral("Win Cyrillic"));
    // This name is not in the footer's list, so the earlier choice has to stay in force for the
    // load that follows.
    encoding.ReceivedPopupSelection(encoding, QStringLiteral("Win Korean"));
    EXPECT_EQ(encoding.text, QStringLiteral("Win Cyrillic"));
    ContentPage::of(*window).loadrecordset(QString(), QString());
    waitForLoad();
    EXPECT_EQ(grid().cell(0, w), QString::fromUtf8("Привет"));
    // hex() shows the stored bytes themselves. They are those of the fixture, so no choice of
    // encoding wrote to the file.
    EXPECT_TRUE(SqlFixture::value(path, QStringLiteral("SELECT hex(w) FROM words WHERE id = 1")) ==
                QStringLiteral("CFF0E8E2E5F2"));
}

TEST_F(ContentTools, DialogsAreCentredOnTheirWindowAtItsTop)
{
    window->move(100, 50);
    window->setContentSize(1071, 700);
    SortRecords &sort = SortRecords::Shared();
    ContentPage::of(*window).placedialogover(sort);
    sort.Show();
    // The frame's size and place are reliable only once the window system has shown the dialog, so
    // the geometry is read after this.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&sort));
    // Hanging from its main window's title bar, centred across it as far as the screen allows
    // (the one placement).
    const QRect frame = sort.frameGeometry();
    const QRect area = sort.screen()->availableGeometry();
    // One pixel is allowed for rounding when the two widths are odd and even. A dialog that
    // touches the screen's left or right edge counts as placed as far as it could go.
    EXPECT_TRUE(std::abs(frame.center().x() - window->frameGeometry().center().x()) <= 1 ||
                frame.left() == area.left() || frame.right() == area.right())
        << frame.x() << "," << frame.width() << " across " << window->frameGeometry().x() << ","
        << window->frameGeometry().width();
    // geometry() leaves out the title bar, which frameGeometry() includes, so the dialog's own
    // frame starts just below the main window's title bar.
    EXPECT_EQ(frame.top(), window->geometry().top());
    sort.Close();
}

} // namespace
