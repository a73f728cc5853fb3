// The Triggers page on real database files: the list and its filter, dropping triggers, and
// both editors driven through their own controls from the page's "Add a Trigger" button.
#include "controls/FooterBarCanvas.h"
#include "controls/ViewEditorListbox.h"
#include "core/SuperDatabaseClass.h"
#include "editors/tableviewereditor1.h"
#include "mainwindow/TABLEBROWSER.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/Label.h"
#include "platform/ui/Listbox.h"
#include "platform/ui/PagePanel.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/PushButton.h"
#include "platform/ui/RadioButton.h"
#include "platform/ui/TextArea.h"
#include "platform/ui/TextField.h"
#include "support/QStringPrinting.h"
#include "support/Screenshot.h"
#include "support/ScriptedUI.h"
#include "support/SqlFixture.h"
#include "support/TempDir.h"
#include "triggers/CreateForeignKey.h"
#include "triggers/CreateTrigger.h"
#include "triggers/TriggersPage.h"

#include <QtGui/QFontMetrics>
#include <QtTest/QTest>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QTreeWidget>
#include <QtWidgets/QPushButton>
#include <gtest/gtest.h>

namespace {
// The data is chosen for the tests below. b_trg is created before a_trg, so a list in name order
// differs from one in creation order. "c trg" has a space, so a statement that names it unquoted
// fails. The rows and the index on orders let the foreign-key test see what a table rebuild keeps.
const char *kSchema = "CREATE TABLE customers (id INTEGER PRIMARY KEY, name TEXT);"
                      "CREATE TABLE orders (id INTEGER PRIMARY KEY, customer_id INTEGER, note TEXT);"
                      "CREATE INDEX orders_note ON orders(note);"
                      "INSERT INTO customers VALUES (1, 'ann'), (2, 'bob');"
                      "INSERT INTO orders VALUES (10, 1, 'a'), (11, 2, 'b');"
                      "CREATE TRIGGER b_trg AFTER INSERT ON orders BEGIN SELECT 1; END;"
                      "CREATE TRIGGER a_trg AFTER INSERT ON orders BEGIN SELECT 1; END;"
                      "CREATE TRIGGER \"c trg\" AFTER DELETE ON customers BEGIN SELECT 1; END;";

// Compares the whole text with case and returns the first matching row, or -1 when no row has it.
// Callers pass the result straight to setListIndex, where -1 stands for no choice, so a misspelt
// item shows up only in later expectations.
int popupRow(platform::PopupMenu &popup, const QString &text)
{
    for (int i = 0; i < popup.ListCount(); ++i)
        if (popup.List(i) == text)
            return i;
    return -1;
}

// Gives each test its own database file and a window opened on it. Results are checked from two
// sides: listed() reads what the page shows, stored() reads the file by its path. A test can
// therefore tell a list that was not refreshed from a change that never reached the file.
// Questions and dialogs are answered through the shared ScriptedUI instance, which SetUp clears.
class TriggersPageOnFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        ScriptedUI::instance().reset();
        path = temp.path(QStringLiteral("shop.sqlite"));
        SqlFixture::run(path, QString::fromLatin1(kSchema));
        window = SqlFixture::openWindowOn(path);
        // A fatal failure in SetUp keeps googletest from running the test body, so the tests use
        // the window without checking it again.
        ASSERT_TRUE(window);
        // stored() and SqlFixture look at the file by path rather than through the window, so a
        // change has to be committed at once to be seen there.
        window->mySuperDb->setAUTOCOMMIT(true);
        window->TabPanel1().setValue(4);
        // A second reset, after the opening and the tab change, so that the messages and sounds a
        // test counts are its own.
        ScriptedUI::instance().reset();
    }
    TriggersPage &page() { return TriggersPage::of(*window); }
    // Column 0 holds the table name, column 1 the trigger name and column 2 the trigger's SQL.
    // Only the rows that the filter in use lets through are returned, in the order shown.
    QStringList listed(int column)
    {
        QStringList cells;
        for (int row = 0; row < page().ListBox1().ListCount(); ++row)
            cells << page().ListBox1().Cell(row, column);
        return cells;
    }
    // Sorted by name alone, whereas the page sorts by table first. The same three triggers are
    // thus a_trg, b_trg, "c trg" here and "c trg", a_trg, b_trg in listed(1).
    QStringList stored()
    {
        return SqlFixture::column(path,
                                  QStringLiteral("SELECT name FROM sqlite_master WHERE type='trigger' ORDER BY name"));
    }
    // Sets the state of every row, so an earlier selection is replaced and not added to. A name
    // that the list does not show is passed over silently.
    void selectRows(const QStringList &names)
    {
        for (int row = 0; row < page().ListBox1().ListCount(); ++row)
            page().ListBox1().setSelected(row, names.contains(page().ListBox1().Cell(row, 1)));
    }
    // Presses "Add a Trigger", chooses `item` and hands the editor to `act` while it is shown.
    void addVia(const QString &item, std::function<void(QDialog *)> act)
    {
        // Both answers must be queued before the push, because the popup and the dialog come up
        // while push() is running. `act` has run by the time this method returns, so callers can
        // let it fill their local variables by reference and check them afterwards.
        ScriptedUI::instance().popupChoices.push_back(item);
        ScriptedUI::instance().dialogActions.push_back(std::move(act));
        page().Canvas371().push();
    }

    // Members are destroyed in reverse order of declaration: the window goes first and the
    // temporary directory last, so the directory outlives the window that has a file in it open.
    TempDir temp;
    QString path;
    std::unique_ptr<TABLEBROWSER> window;
};
} // namespace

TEST_F(TriggersPageOnFile, OpeningListsEveryTriggerAndTheFilterNarrowsIt)
{
    // Rows are ordered by table and then by trigger name, which puts "c trg" of customers ahead of
    // a_trg.
    EXPECT_EQ(listed(0), (QStringList{"customers", "orders", "orders"}));
    EXPECT_EQ(listed(1), (QStringList{"c trg", "a_trg", "b_trg"}));
    EXPECT_TRUE(listed(2).at(1).startsWith(QStringLiteral("CREATE TRIGGER a_trg")));
    saveScreenshot(window.get(), QStringLiteral("triggers_page"));

    platform::PopupMenu &filter = page().PopupMenu8();
    // The filter is changed through its popup, so the page's own reaction to a choice is what
    // reloads the list.
    filter.setListIndex(popupRow(filter, QStringLiteral("orders")));
    EXPECT_EQ(listed(1), (QStringList{"a_trg", "b_trg"}));
    filter.setListIndex(popupRow(filter, QStringLiteral("View All")));
    EXPECT_EQ(listed(1).size(), 3);
    page().loadforeignkeys(QStringLiteral("ORDERS")); // the table name's case matters
    EXPECT_TRUE(listed(1).isEmpty());
}

// An SQL name is read with its underscores: in the pixels drawn for "a_trg", the stretch
// between the "a" and the "t" holds the underscore's ink.
TEST_F(TriggersPageOnFile, AnUnderscoreInATriggerNameIsDrawn)
{
    QTreeWidget *tree = page().ListBox1().tree();
    // The window has to be on screen and laid out before the header positions and row rectangles
    // below mean anything.
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    const int row = int(listed(1).indexOf(QStringLiteral("a_trg")));
    ASSERT_GE(row, 0);
    // Takes the selection off, since a highlighted row would be drawn in other colours. The events
    // processed next let the change reach the screen before the grab.
    page().ListBox1().setListIndex(-1);
    QApplication::processEvents();
    const QRect rowRect = tree->visualItemRect(tree->topLevelItem(row));
    // The cell is put together from two sources in viewport coordinates: left edge and width from
    // the header section of column 1, top and height from the item's row.
    const QRect cell(tree->header()->sectionViewportPosition(1), rowRect.top(), tree->header()->sectionSize(1),
                     rowRect.height());
    const QImage image = tree->viewport()->grab(cell).toImage();
    // Sampled two pixels from the right edge at half height, where a name as short as a_trg is not
    // expected to reach.
    const QRgb background = image.pixel(image.width() - 2, image.height() / 2);
    // A pixel counts as ink when its grey value is more than 80 of 255 levels away from the
    // background, which leaves out the faint edge pixels of smoothed text.
    const auto ink = [&](int x, int y) { return std::abs(qGray(image.pixel(x, y)) - qGray(background)) > 80; };
    // Finds the leftmost column with ink, the left edge of the "a". The break leaves only the
    // inner loop; the outer one ends through its firstInk < 0 condition.
    int firstInk = -1;
    for (int x = 0; x < image.width() && firstInk < 0; ++x)
        for (int y = 0; y < image.height(); ++y)
            if (ink(x, y)) {
                firstInk = x;
                break;
            }
    ASSERT_GE(firstInk, 0) << "nothing is drawn in the cell";
    const QFontMetrics metrics(tree->font());
    // The stretch is trimmed by a pixel or two at both ends to keep the ink of "a" and "t" out.
    // With firstInk 4, an "a" 7 wide and "a_" 14 wide, it runs from 12 to 16.
    const int from = firstInk + metrics.horizontalAdvance(QStringLiteral("a")) + 1;
    const int to = firstInk + metrics.horizontalAdvance(QStringLiteral("a_")) - 2;
    int inked = 0;
    for (int x = from; x <= to; ++x)
        for (int y = 0; y < image.height(); ++y)
            inked += ink(x, y) ? 1 : 0;
    image.save(QStringLiteral("screenshots/triggers_page_a_trg_cell.png"));
    // At least half as many inked pixels as the stretch has columns are asked for: 5 columns need
    // 2. The two heights in the message show whether the row is too low for a text line, which
    // would cut the underscore off at the bottom.
    EXPECT_GE(inked, (to - from + 1) / 2) << "the underscore of a_trg is not drawn (rows of " << rowRect.height()
                                          << " px for a line of " << metrics.height() << " px)";
}

// The double-click acts on the row clicked last and shows that trigger's SQL read-only, with
// no picture buttons; Okay closes the viewer and changes nothing.
TEST_F(TriggersPageOnFile, DoubleClickShowsTheLastClickedTriggersSqlReadOnly)
{
    ViewEditorListbox &list = page().ListBox1();
    // The test calls the two handlers itself in place of sending mouse events, so both must be
    // assigned first.
    ASSERT_TRUE(list.CellClick && list.DoubleClick);
    list.CellClick(list, 2, 0, 5, 5); // b_trg
    list.DoubleClick(list);
    // Current() gives the open viewer and is null again once Okay has closed it, which the
    // expectation after the push relies on.
    tableviewereditor1 *viewer = tableviewereditor1::Current();
    ASSERT_TRUE(viewer);
    EXPECT_EQ(viewer->StaticText1().Text(), QStringLiteral("SQL for trigger: b_trg"));
    EXPECT_TRUE(viewer->StaticText1().Visible());
    EXPECT_EQ(viewer->EditField1().Text(), listed(2).at(2));
    EXPECT_TRUE(viewer->EditField1().ReadOnly());
    EXPECT_TRUE(viewer->EditField1().Visible());
    EXPECT_FALSE(viewer->PushButton3().Visible());
    EXPECT_FALSE(viewer->PushButton4().Visible());
    // Looking at a trigger's SQL must not leave a list registered in the window as the one being
    // edited.
    EXPECT_EQ(window->editlistbox, nullptr);
    saveScreenshot(viewer, QStringLiteral("triggers_sql_viewer"));
    viewer->PushButton8().Push();
    EXPECT_EQ(tableviewereditor1::Current(), nullptr);
    EXPECT_EQ(listed(1), (QStringList{"c trg", "a_trg", "b_trg"}));
    EXPECT_TRUE(ScriptedUI::instance().messages.isEmpty()) << ScriptedUI::instance().messages.join('|').toStdString();

    // A remembered row that the list no longer has opens nothing.
    page().loadforeignkeys(QStringLiteral("customers"));
    // The filter has left one row, "c trg", while the remembered row is still 2.
    list.DoubleClick(list);
    EXPECT_EQ(tableviewereditor1::Current(), nullptr);
}

TEST_F(TriggersPageOnFile, DropRemovesTheSelectedTriggersQuotedAndDings)
{
    // "c trg" can be dropped only if its name is quoted in the statement; b_trg is the plain case.
    // They are the first and the last row, with the unselected a_trg between them.
    selectRows({QStringLiteral("c trg"), QStringLiteral("b_trg")});
    page().Canvas372().push();
    EXPECT_EQ(stored(), QStringList{"a_trg"});
    EXPECT_EQ(listed(1), QStringList{"a_trg"});
    // Two triggers dropped, two sounds recorded.
    EXPECT_EQ(ScriptedUI::instance().sounds.size(), 2);
    EXPECT_TRUE(ScriptedUI::instance().messages.isEmpty()) << ScriptedUI::instance().messages.join('|').toStdString();
}

// A trigger that cannot be dropped (already gone) undoes the drops of the others in the same
// command, so the file, the list and the message agree.
TEST_F(TriggersPageOnFile, AFailedDropDropsNoneAndSaysWhich)
{
    // Dropped by path, without the page's knowledge, so the list still shows b_trg and it can be
    // selected.
    SqlFixture::run(path, QStringLiteral("DROP TRIGGER b_trg"));
    selectRows({QStringLiteral("c trg"), QStringLiteral("b_trg"), QStringLiteral("a_trg")});
    page().Canvas372().push();
    // b_trg is the last row of the list, so drops made in list order have already removed the
    // other two when it fails. Both must be back in the file afterwards.
    EXPECT_EQ(stored(), (QStringList{"a_trg", "c trg"}));
    // The list keeps its three rows, b_trg included: a failed command does not reload it.
    EXPECT_EQ(listed(1).size(), 3);
    // Fatal, because first() below needs a list that is not empty.
    ASSERT_EQ(ScriptedUI::instance().messages.size(), 1);
    const QString message = ScriptedUI::instance().messages.first();
    EXPECT_TRUE(message.startsWith(QStringLiteral("You have an sql error: "))) << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("b_trg could not be dropped, so no trigger was dropped.")));
    EXPECT_TRUE(ScriptedUI::instance().sounds.isEmpty());
}

TEST_F(TriggersPageOnFile, CreateTriggerWindowSavesTheStatementOfItsForm)
{
    // Filled inside the callback, as the editor is reached only through the dialog that is handed
    // over there.
    QString preview;
    addVia(QStringLiteral("Trigger"), [&](QDialog *dialog) {
        // The cast to a reference throws std::bad_cast if another dialog comes up, so the test
        // fails here and does not go on with the wrong window.
        auto &editor = dynamic_cast<CreateTrigger &>(*dialog);
        EXPECT_EQ(editor.parentwindow, window.get());
        editor.PopupMenu1().setListIndex(popupRow(editor.PopupMenu1(), QStringLiteral("orders")));
        // Choosing the table fills the list with its columns: id, customer_id and note.
        EXPECT_EQ(editor.Listbox1().ListCount(), 3);
        editor.PopupMenu3().setListIndex(3); // UPDATE OF
        EXPECT_TRUE(editor.Listbox1().Visible());
        // Row 2 is note, the third column of orders; the tick is in column 0. This is what becomes
        // UPDATE OF "note" in the statement.
        editor.Listbox1().setCellCheck(2, 0, true);
        editor.PopupMenu2().setListIndex(1); // AFTER
        editor.EditField1().setText(QStringLiteral("note changed"));
        // Written without a closing semicolon; the expected statement has one before END.
        editor.EditField3().setText(QStringLiteral("UPDATE customers SET name = name"));
        saveScreenshot(editor.contentArea(), QStringLiteral("triggers_create_trigger_window"));
        QTest::mouseClick(editor.PushButton1().button(), Qt::LeftButton);
        preview = editor.Label2().Text();
    });
    // The comparison is exact, including the two spaces after "orders" and the quotes around the
    // trigger, column and table names.
    EXPECT_EQ(preview,
              QStringLiteral("CREATE TRIGGER IF NOT EXISTS \"note changed\" AFTER UPDATE OF \"note\" ON \"orders\"  "
                             "BEGIN UPDATE customers SET name = name; END"));
    EXPECT_TRUE(stored().contains(QStringLiteral("note changed")));
    EXPECT_TRUE(ScriptedUI::instance().messages.isEmpty()) << ScriptedUI::instance().messages.join('|').toStdString();
}

namespace {
// Chooses `item` in `popup` as the mouse does: a click opens its list, a click on the item
// chooses it.
void chooseByClicks(platform::PopupMenu &popup, const QString &item)
{
    QTest::mouseClick(popup.comboBox(), Qt::LeftButton);
    QAbstractItemView *list = popup.comboBox()->view();
    // A failed ASSERT returns from this helper only; the caller goes on with its next step.
    ASSERT_TRUE(list->isVisible()) << "the list did not open";
    // The list takes a release within a double-click time of its opening for the end of the
    // opening press, as a user's second click would not be: the click on the item comes later.
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    QCoreApplication::processEvents();
    // The row found in the popup is used as the row of the combo box's model, so the two must
    // count their rows alike.
    const QModelIndex index = list->model()->index(popupRow(popup, item), 0);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(index).center());
    ASSERT_TRUE(QTest::qWaitFor([list] { return !list->isVisible(); }, 5000)) << "the list did not close";
    ASSERT_EQ(popup.Text(), item);
}
} // namespace

// The ON CONFLICT clause is offered with the events whose triggers SQLite gives one (INSERT and
// UPDATE), from the window's opening on DELETE to every later choice of the event or the timing.
TEST_F(TriggersPageOnFile, CreateTriggerOffersOnConflictOnlyForInsertAndUpdate)
{
    struct Case {
        const char *popup; // the event's popup, the timing's, or none (as the window opens)
        const char *item;
        bool conflictShown;
    };
    // The order matters, since each case starts from the state the one before left behind. AFTER
    // is chosen while the event is DELETE and must not bring the clause up; INSTEAD OF is chosen
    // while it is INSERT and must not take it away. UPDATE OF hides the clause although UPDATE
    // shows it.
    const Case cases[] = {
        {nullptr, "DELETE", false},      {"PopupMenu3", "INSERT", true}, {"PopupMenu3", "DELETE", false},
        {"PopupMenu2", "AFTER", false},  {"PopupMenu3", "UPDATE", true}, {"PopupMenu3", "UPDATE OF", false},
        {"PopupMenu2", "BEFORE", false}, {"PopupMenu3", "INSERT", true}, {"PopupMenu2", "INSTEAD OF", true},
    };
    // Counts the cases gone through. If the callback never ran, none of its expectations would be
    // evaluated and the test would pass without this check.
    int checked = 0;
    addVia(QStringLiteral("Trigger"), [&](QDialog *dialog) {
        auto &editor = dynamic_cast<CreateTrigger &>(*dialog);
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(c.popup ? c.popup : "opened") + " " + c.item);
            if (c.popup)
                chooseByClicks(editor.ControlAs<platform::PopupMenu>(QString::fromLatin1(c.popup)),
                               QString::fromLatin1(c.item));
            else
                EXPECT_EQ(editor.PopupMenu3().Text(), QString::fromLatin1(c.item));
            EXPECT_EQ(editor.EditField4().isVisible(), c.conflictShown);
            EXPECT_EQ(editor.StaticText11().isVisible(), c.conflictShown);
            ++checked;
        }
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    EXPECT_EQ(checked, int(std::size(cases)));
}

TEST_F(TriggersPageOnFile, CreateTriggerErrorKeepsTheWindowOpen)
{
    bool stillOpen = false;
    addVia(QStringLiteral("Trigger"), [&](QDialog *dialog) {
        auto &editor = dynamic_cast<CreateTrigger &>(*dialog);
        editor.PopupMenu1().setListIndex(popupRow(editor.PopupMenu1(), QStringLiteral("orders")));
        editor.EditField1().setText(QStringLiteral("t"));
        // Text that SQLite cannot parse, so the error comes from the database when the trigger is
        // created.
        editor.EditField3().setText(QStringLiteral("no such statement"));
        editor.PushButton1().Push();
        // Has to be read before Escape is sent, which closes the window in any case.
        stillOpen = !editor.IsClosed();
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    EXPECT_TRUE(stillOpen);
    ASSERT_EQ(ScriptedUI::instance().messages.size(), 1);
    EXPECT_TRUE(ScriptedUI::instance().messages.first().startsWith(
        QStringLiteral("There was an error creating your trigger.  Error message: ")));
    // QStringList::contains compares whole entries, so a_trg and the other names holding a "t" do
    // not count.
    EXPECT_FALSE(stored().contains(QStringLiteral("t")));
}

namespace {
// Fills the foreign-key window: customers.id as primary key, orders.customer_id as foreign key.
void chooseOrdersKey(CreateForeignKey &editor)
{
    editor.PopupMenu1().setListIndex(popupRow(editor.PopupMenu1(), QStringLiteral("customers")));
    EXPECT_EQ(editor.PopupMenu2().Text(), QStringLiteral("id"));
    editor.PopupMenu4().setListIndex(popupRow(editor.PopupMenu4(), QStringLiteral("orders")));
    EXPECT_EQ(editor.PopupMenu5().ListIndex(), -1);
    editor.PopupMenu5().setListIndex(popupRow(editor.PopupMenu5(), QStringLiteral("customer_id")));
}
} // namespace

TEST_F(TriggersPageOnFile, ForeignKeyIsAddedAndEnforcedWithItsTriggers)
{
    // The new triggers are listed at once under the filter in use: after opening, the filter
    // has no entry chosen (it lists the table with the empty name), so the user picks "View All".
    platform::PopupMenu &filter = page().PopupMenu8();
    filter.setListIndex(popupRow(filter, QStringLiteral("View All")));
    addVia(QStringLiteral("Foreign Key"), [&](QDialog *dialog) {
        auto &editor = dynamic_cast<CreateForeignKey &>(*dialog);
        // Must give the message checked after the dialog and leave the window open, as the same
        // window is then filled in and confirmed.
        editor.PushButton1().Push(); // nothing chosen yet
        chooseOrdersKey(editor);
        saveScreenshot(editor.contentArea(), QStringLiteral("triggers_create_foreign_key_window"));
        // The Return key stands in for the button, so this also checks that the key confirms the
        // form.
        QTest::keyClick(dialog, Qt::Key_Return);
    });
    EXPECT_EQ(ScriptedUI::instance().messages, QStringList{"Please check your table names and field names..."});
    EXPECT_TRUE(SqlFixture::value(path, QStringLiteral("SELECT sql FROM sqlite_master WHERE name='orders'"))
                    .contains(QStringLiteral("REFERENCES \"customers\"(\"id\")")));
    // Rows, rowids, the index and the table's own triggers survive the rebuild.
    EXPECT_EQ(SqlFixture::column(path, QStringLiteral("SELECT id || ':' || customer_id FROM orders ORDER BY id")),
              (QStringList{"10:1", "11:2"}));
    EXPECT_TRUE(stored().contains(QStringLiteral("a_trg")));
    EXPECT_EQ(SqlFixture::value(path, QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name='orders_note'")),
              QStringLiteral("1"));
    for (const char *trigger : {"orders_customer_id_fki", "orders_customer_id_fku", "orders_customer_id_fkd"})
        EXPECT_TRUE(listed(1).contains(QString::fromLatin1(trigger))) << trigger;

    // The statements go through the window's own connection, and errorcode() is read after each
    // one, before the next replaces it.
    SuperDatabaseClass &db = *window->mySuperDb;
    // There is no customer 99, so the row must be refused.
    db.SQLExecute(QStringLiteral("INSERT INTO orders VALUES (12, 99, 'x')"));
    EXPECT_NE(db.errorcode(), 0);
    // A NULL key refers to no customer and is allowed, as in SQL foreign keys generally.
    db.SQLExecute(QStringLiteral("INSERT INTO orders VALUES (13, NULL, 'no customer yet')"));
    EXPECT_EQ(db.errorcode(), 0) << db.errormessage().toStdString();
    // Order 10 still refers to customer 1, so the delete must fail and both customers stay.
    db.SQLExecute(QStringLiteral("DELETE FROM customers WHERE id = 1"));
    EXPECT_NE(db.errorcode(), 0);
    EXPECT_EQ(SqlFixture::value(path, QStringLiteral("SELECT count(*) FROM customers")), QStringLiteral("2"));
}

TEST_F(TriggersPageOnFile, AForeignKeyThatRowsBreakLeavesTheTableAsItWas)
{
    // An order for customer 77, who does not exist. It is written before the key is added, so the
    // existing rows already break it.
    SqlFixture::run(path, QStringLiteral("INSERT INTO orders VALUES (12, 77, 'orphan')"));
    // The stored CREATE TABLE text is kept so that the comparison afterwards catches any rewriting
    // of the table, even one with the same columns.
    const QString before = SqlFixture::value(path, QStringLiteral("SELECT sql FROM sqlite_master WHERE name='orders'"));
    bool stillOpen = false;
    addVia(QStringLiteral("Foreign Key"), [&](QDialog *dialog) {
        auto &editor = dynamic_cast<CreateForeignKey &>(*dialog);
        chooseOrdersKey(editor);
        editor.PushButton1().Push();
        stillOpen = !editor.IsClosed();
        editor.PushButton2().Push();
    });
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(SqlFixture::value(path, QStringLiteral("SELECT sql FROM sqlite_master WHERE name='orders'")), before);
    EXPECT_EQ(SqlFixture::column(path, QStringLiteral("SELECT id FROM orders ORDER BY id")),
              (QStringList{"10", "11", "12"}));
    // The three triggers of the schema and no others: none of the key's own triggers may remain
    // after the refusal.
    EXPECT_EQ(stored(), (QStringList{"a_trg", "b_trg", "c trg"}));
    // The refusal is told once, in its own words.
    ASSERT_EQ(ScriptedUI::instance().messages.size(), 1) << ScriptedUI::instance().messages.join('|').toStdString();
    // Orders 10 and 11 refer to customers 1 and 2; only order 12 has no customer, hence 1.
    EXPECT_TRUE(ScriptedUI::instance().messages.at(0).contains(QStringLiteral("would break 1 foreign key")))
        << ScriptedUI::instance().messages.at(0).toStdString();
}
