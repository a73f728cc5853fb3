// The keyboard alone: after each step the focus is on a control the user can see, and Tab
// goes on from there; a cell is edited, a record added, a table exported and a query run
// with keys only, each file read back from a second connection.
#include "journeys/FileCheck.h"
#include "journeys/Journey.h"

#include "controls/ResultListbox.h"
#include "grid/listboxcanvasClass.h"
#include "grid/listboxcanvaseditcell.h"
#include "mainwindow/TABLEBROWSER.h"
#include "mainwindow/Toolbar1.h"
#include "platform/ui/Label.h"
#include "platform/ui/Listbox.h"
#include "platform/ui/PagePanel.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/TabPanel.h"
#include "help/FeatureRequest.h"
#include "help/HelpWindow.h"
#include "preferences/Preferences.h"
#include "platform/ui/TextArea.h"
#include "platform/ui/TextField.h"
#include "support/SqlFixture.h"

#include <QtCore/QFile>
#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialog>
#include <QtWidgets/QMenu>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QTextEdit>

#include <functional>

namespace {

// Whether the grid's edit field is open with the focus.
bool editing(const listboxcanvasClass &grid)
{
    QWidget *focus = QApplication::focusWidget();
    return grid.activecell && grid.activecell->isVisible() && focus &&
           (focus == grid.activecell || grid.activecell->isAncestorOf(focus));
}

// The widget with the focus when it is one the user sees in `window`, else null.
QWidget *shownFocus(QWidget &window)
{
    QWidget *focus = QApplication::focusWidget();
    return focus && focus->isVisible() && focus->window() == &window ? focus : nullptr;
}

} // namespace

class KeyboardJourney : public Journey {
protected:
    TABLEBROWSER &openFile()
    {
        file = path(QStringLiteral("keys.sqlite"));
        SqlFixture::run(file, QStringLiteral("CREATE TABLE a(id INTEGER PRIMARY KEY, name TEXT);"
                                             "CREATE TABLE b(id INTEGER PRIMARY KEY, label TEXT, qty INTEGER);"
                                             "INSERT INTO b VALUES (1, 'one', 10), (2, 'two', 20);"));
        launch({file});
        TABLEBROWSER &window = front();
        menu(window, {QStringLiteral("Tab"), QStringLiteral("Content")});
        settle();
        return window;
    }

    // Opens the focused popup with Space, moves to `text` with the arrows and takes it with Return.
    static void chooseByKeys(platform::PopupMenu &popup, const QString &text)
    {
        QComboBox *combo = popup.comboBox();
        ASSERT_TRUE(tabTo(combo)) << "Tab never reaches the popup";
        key(Qt::Key_Space);
        ASSERT_TRUE(waitFor([&] { return combo->view()->isVisible(); }, 2000)) << "Space did not open the list";
        const int target = combo->findText(text);
        ASSERT_GE(target, 0) << text.toStdString();
        while (combo->view()->currentIndex().row() < target)
            key(Qt::Key_Down);
        key(Qt::Key_Return);
        settle(300);
        // The offscreen platform leaves the closed list the active window, where a window
        // manager gives the activation back to the window the list belongs to.
        if (QWidget *active = QApplication::activeWindow(); active && !active->isVisible()) {
            combo->window()->activateWindow();
            settle();
        }
        ASSERT_EQ(popup.Text(), text);
    }

    // Table b chosen by keys and its rows loaded by Show All, reached by Tab and pressed with
    // Space; the grid then has the focus.
    TABLEBROWSER &openTableB()
    {
        TABLEBROWSER &window = openFile();
        chooseByKeys(window.ControlAs<platform::PopupMenu>(tableChooser()), QStringLiteral("b"));
        EXPECT_TRUE(tabTo(window.FindControl(QStringLiteral("PushButton3")))) << "Tab never reaches Show All";
        key(Qt::Key_Space);
        EXPECT_TRUE(waitFor([&] { return window.Contentlistbox().listcount() == 2; }, 5000));
        EXPECT_TRUE(tabTo(&window.Contentlistbox())) << "Tab never reaches the grid";
        return window;
    }

    // A key as the keyboard gives it: to the open menu or list when there is one.
    static void press(Qt::Key which, Qt::KeyboardModifiers modifiers = {})
    {
        if (QWidget *popup = QApplication::activePopupWidget())
            QTest::keyClick(popup, which, modifiers);
        else
            key(which, modifiers);
    }

    // In the open menu, Down until `text` is the active item, then Right into its submenu or
    // Return to run it (`run`).
    static void chooseInMenu(const QString &text, bool run)
    {
        for (int presses = 0; presses < 40; ++presses) {
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            ASSERT_TRUE(menu) << "no menu is open on the way to " << text.toStdString();
            if (menu->activeAction() && menu->activeAction()->text() == text) {
                QTest::keyClick(menu, run ? Qt::Key_Return : Qt::Key_Right);
                return;
            }
            QTest::keyClick(menu, Qt::Key_Down);
        }
        FAIL() << "the arrows never reach " << text.toStdString();
    }

    // The next modal dialog answered by `keys` once it is the active window (the platform
    // activates a new window as a window manager does, a moment after it shows).
    void onNextDialog(std::function<void(QDialog &)> keys)
    {
        ui().dialogActions.push_back([this, keys = std::move(keys)](QDialog *dialog) {
            EXPECT_TRUE(QTest::qWaitFor([dialog] { return QApplication::activeWindow() == dialog; }, 3000))
                << dialog->windowTitle().toStdString() << " never became active";
            dialogTexts << visibleTexts(dialog).join(QLatin1Char('\n'));
            keys(*dialog);
        });
    }

    // A window manager activates the window left in front when a sheet or list closes; the
    // offscreen platform leaves that to the journey.
    static void activationBack(TABLEBROWSER &window)
    {
        if (QWidget *active = QApplication::activeWindow(); !active || !active->isVisible()) {
            window.activateWindow();
            settle();
        }
    }

    QString file;
};

TEST_F(KeyboardJourney, ChoosingATableByKeysLeavesTheFocusWhereTabGoesOn)
{
    TABLEBROWSER &window = openFile();
    auto &chooser = window.ControlAs<platform::PopupMenu>(tableChooser());
    chooseByKeys(chooser, QStringLiteral("b"));

    QWidget *focus = shownFocus(window);
    ASSERT_TRUE(focus) << "the focus is nowhere after the choice";
    EXPECT_TRUE(focus == chooser.comboBox() || window.Contentlistbox().isAncestorOf(focus) ||
                focus == &window.Contentlistbox());
    // Tab and Shift+Tab keep moving through controls the user sees.
    for (int press = 0; press < 3; ++press) {
        key(Qt::Key_Tab);
        EXPECT_TRUE(shownFocus(window)) << "Tab " << press + 1 << " leaves the focus nowhere";
    }
    key(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_TRUE(shownFocus(window)) << "Shift+Tab leaves the focus nowhere";
}

TEST_F(KeyboardJourney, ChoosingASearchFieldByKeysGoesOnToItsValue)
{
    TABLEBROWSER &window = openFile();
    chooseByKeys(window.ControlAs<platform::PopupMenu>(tableChooser()), QStringLiteral("b"));
    auto &field = window.ControlAs<platform::PopupMenu>(searchFieldPopup(), 0);
    chooseByKeys(field, QStringLiteral("label"));

    // The value box takes the focus, and Tab goes on to the next search control, not to "−".
    QWidget *value = window.FindControl(searchValueField(), 0);
    ASSERT_TRUE(value);
    QWidget *focus = shownFocus(window);
    ASSERT_TRUE(focus) << "the focus is nowhere after the choice";
    EXPECT_TRUE(focus == value || value->isAncestorOf(focus)) << focus->metaObject()->className();
    type(QStringLiteral("one"));
    EXPECT_EQ(window.ControlAs<platform::TextField>(searchValueField(), 0).Text(), QStringLiteral("one"));
    key(Qt::Key_Tab);
    focus = shownFocus(window);
    ASSERT_TRUE(focus) << "Tab from the value box leaves the focus nowhere";
    QWidget *minus = window.FindControl(deleteSearchRowButton(), 0);
    EXPECT_FALSE(focus == minus || (minus && minus->isAncestorOf(focus)));
}

// Down picks the row, Left and Right the cell, F2 opens it, keypad Enter and Return write it:
// the file holds what was typed, and the focus is back on the grid for the next cell.
TEST_F(KeyboardJourney, CellsAreEditedByKeysAndTheFocusStaysOnTheGrid)
{
    TABLEBROWSER &window = openTableB();
    listboxcanvasClass &grid = window.Contentlistbox();
    key(Qt::Key_Down);
    key(Qt::Key_Right); // the first column
    key(Qt::Key_Right); // label
    key(Qt::Key_Left);
    key(Qt::Key_Right);
    key(Qt::Key_F2);
    settle();
    ASSERT_TRUE(editing(grid)) << "F2 opened no cell";
    type(QStringLiteral("uno"));
    key(Qt::Key_Enter);
    settle(300);
    EXPECT_EQ(FileCheck::rows(file, QStringLiteral("SELECT id, label, qty FROM b ORDER BY id")),
              (QStringList{QStringLiteral("1|uno|10"), QStringLiteral("2|two|20")}));
    EXPECT_EQ(QApplication::focusWidget(), &grid) << "the focus left the grid with the written cell";

    // The written row is no longer current: Down twice reaches the second row.
    key(Qt::Key_Down);
    key(Qt::Key_Down);
    for (int column = 0; column < 3; ++column)
        key(Qt::Key_Right); // qty
    key(Qt::Key_F2);
    settle();
    type(QStringLiteral("22"));
    key(Qt::Key_Return); // on the last row Return writes and ends the edit
    settle(300);
    EXPECT_EQ(FileCheck::rows(file, QStringLiteral("SELECT id, label, qty FROM b ORDER BY id")),
              (QStringList{QStringLiteral("1|uno|10"), QStringLiteral("2|two|22")}));
    EXPECT_EQ(QApplication::focusWidget(), &grid) << "the focus left the grid after Return on the last row";
    EXPECT_FILE_SOUND(file);
}

// "+" reached by Tab and pressed with Space opens the new row's first cell; Tab goes from cell
// to cell and Enter writes the record.
TEST_F(KeyboardJourney, ARecordIsAddedByKeys)
{
    TABLEBROWSER &window = openTableB();
    listboxcanvasClass &grid = window.Contentlistbox();
    ASSERT_TRUE(tabTo(window.FindControl(addRecordButton()))) << "Tab never reaches +";
    key(Qt::Key_Space);
    settle(300);
    ASSERT_TRUE(editing(grid)) << "the new row opened no cell";
    type(QStringLiteral("3"));
    key(Qt::Key_Tab);
    type(QStringLiteral("three"));
    key(Qt::Key_Tab);
    type(QStringLiteral("30"));
    key(Qt::Key_Enter);
    settle(300);
    EXPECT_EQ(ui().messages, QStringList());
    EXPECT_EQ(FileCheck::typedRows(file, QStringLiteral("b")).value(2),
              QStringLiteral("3:integer|three:text|30:integer"));
    EXPECT_EQ(QApplication::focusWidget(), &grid) << "the focus left the grid with the new record";
}

// File > Export > Table Contents > Comma delimited... by Alt+F and the arrows; the table
// chooser and the options window are answered by Tab and Return, each field reached on the way.
TEST_F(KeyboardJourney, ATableIsExportedByKeys)
{
    TABLEBROWSER &window = openTableB();
    const QString target = path(QStringLiteral("b.csv"));
    onNextDialog([](QDialog &chooser) {
        auto *popup = chooser.findChild<QComboBox *>();
        ASSERT_TRUE(popup);
        ASSERT_TRUE(tabTo(popup)) << "Tab never reaches the chooser's table popup";
        EXPECT_EQ(popup->currentText(), QStringLiteral("b"));
        key(Qt::Key_Return);
    });
    ui().saveFiles.push_back(target);
    onNextDialog([](QDialog &options) {
        QList<QWidget *> reached;
        for (int presses = 0; presses < 12; ++presses) {
            reached << QApplication::focusWidget();
            key(Qt::Key_Tab);
        }
        for (auto *field : options.findChildren<QWidget *>())
            if (field->isVisible() && field->isEnabled() &&
                (qobject_cast<QComboBox *>(field) || field->inherits("QAbstractButton"))) {
                EXPECT_TRUE(reached.contains(field))
                    << "Tab never reaches " << visibleTexts(field).join(' ').toStdString();
            }
        key(Qt::Key_Return);
    });
    ui().dialogActions.push_back([](QDialog *) {}); // the progress sheet closes by itself
    key(Qt::Key_F, Qt::AltModifier);
    chooseInMenu(QStringLiteral("Export"), false);
    chooseInMenu(QStringLiteral("Table Contents"), false);
    chooseInMenu(QStringLiteral("Comma delimited..."), true);
    ASSERT_TRUE(waitFor([&] { return !modalDialog() && ui().dialogActions.empty(); }, 10000));
    settle(400);
    ASSERT_EQ(dialogTexts.size(), 2) << dialogTexts.join(QLatin1Char('|')).toStdString();

    QFile csv(target);
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    EXPECT_EQ(csv.readAll(), QByteArray("\"id\",\"label\",\"qty\"\n\"1\",\"one\",\"10\"\n\"2\",\"two\",\"20\"\n"));
    activationBack(window);
    EXPECT_TRUE(shownFocus(window)) << "the focus is nowhere after the export";
}

// Ctrl+3 shows the SQL Query page, Tab reaches its editor, Ctrl+Return runs what was typed:
// the rows show and a change reaches the file.
TEST_F(KeyboardJourney, AQueryIsRunByKeys)
{
    TABLEBROWSER &window = openTableB();
    key(Qt::Key_3, Qt::ControlModifier);
    settle(300);
    QTextEdit *editor = window.ControlAs<platform::TextArea>(queryEditor()).textEdit();
    ASSERT_TRUE(tabTo(editor)) << "Tab never reaches the query editor";
    key(Qt::Key_A, Qt::ControlModifier);
    type(QStringLiteral("UPDATE b SET qty = qty + 1 WHERE id = 2"));
    key(Qt::Key_Return, Qt::ControlModifier);
    ASSERT_TRUE(waitFor(
        [&] {
            return window.ControlAs<platform::Label>(queryErrorLine()).Text().contains(QStringLiteral("no errors"));
        },
        5000));
    EXPECT_EQ(FileCheck::rows(file, QStringLiteral("SELECT qty FROM b ORDER BY id")),
              (QStringList{QStringLiteral("10"), QStringLiteral("21")}));

    ASSERT_EQ(QApplication::focusWidget(), editor) << "the focus left the editor with the run";
    key(Qt::Key_A, Qt::ControlModifier);
    type(QStringLiteral("SELECT label FROM b WHERE qty > 15"));
    key(Qt::Key_Return, Qt::ControlModifier);
    auto &rows = window.ControlAs<ResultListbox>(queryResultRows());
    ASSERT_TRUE(waitFor([&] { return rows.ListCount() == 1; }, 5000));
    EXPECT_EQ(rows.Cell(0, 0), QStringLiteral("two"));
    EXPECT_FILE_SOUND(file);
}

// Whichever way the SQL Query page is chosen (its key, the Tab menu, the toolbar), typing goes
// into its editor. The arrows over the history popup only open its list: the typed statement
// stays until an entry is chosen with Return, and Undo brings the statement back.
TEST_F(KeyboardJourney, TheQueryPageTakesTypingAndTheHistoryReplacesItOnlyWhenChosen)
{
    TABLEBROWSER &window = openTableB();
    auto &editorArea = window.ControlAs<platform::TextArea>(queryEditor());
    QTextEdit *editor = editorArea.textEdit();
    const std::pair<const char *, std::function<void()>> ways[] = {
        {"Ctrl+3", [] { key(Qt::Key_3, Qt::ControlModifier); }},
        {"menu",
         [&] {
             menu(window, {QStringLiteral("Tab"), QStringLiteral("SQL Query")});
         }},
        {"toolbar", [&] { clickToolItem(window, window.Toolbar11().CustomQueryButton); }},
    };
    for (const auto &[way, choose] : ways) {
        SCOPED_TRACE(way);
        menu(window, {QStringLiteral("Tab"), QStringLiteral("Content")});
        ASSERT_TRUE(waitFor([&] { return window.TabPanel1().Value() == 0; }));
        choose();
        ASSERT_TRUE(waitFor([&] { return window.TabPanel1().Value() == 2; }));
        EXPECT_EQ(QApplication::focusWidget(), editor) << "the editor has no focus on the chosen page";
        if (QApplication::focusWidget() == editor) {
            key(Qt::Key_A, Qt::ControlModifier);
            type(QStringLiteral("SELECT count(*) FROM b"));
            EXPECT_EQ(editorArea.Text(), QStringLiteral("SELECT count(*) FROM b"));
        }
    }
    key(Qt::Key_A, Qt::ControlModifier);
    type(QStringLiteral("SELECT 1"));
    key(Qt::Key_Return, Qt::ControlModifier);
    auto &rows = window.ControlAs<ResultListbox>(queryResultRows());
    ASSERT_TRUE(waitFor([&] { return rows.ListCount() == 1; }, 5000));
    key(Qt::Key_A, Qt::ControlModifier);
    type(QStringLiteral("SELECT label FROM b"));

    auto &history = window.ControlAs<platform::PopupMenu>(queryHistoryPopup());
    // A click opens the list, Escape closes it and leaves the keyboard on the popup.
    click(history.comboBox());
    ASSERT_TRUE(waitFor([&] { return history.comboBox()->view()->isVisible(); }));
    press(Qt::Key_Escape);
    ASSERT_TRUE(waitFor([&] { return !history.comboBox()->view()->isVisible(); }));
    ASSERT_EQ(QApplication::focusWidget(), history.comboBox());
    key(Qt::Key_Down);
    key(Qt::Key_PageDown, Qt::ControlModifier);
    EXPECT_EQ(editorArea.Text(), QStringLiteral("SELECT label FROM b"))
        << "a key over the history replaced the statement";
    ASSERT_TRUE(waitFor([&] { return history.comboBox()->view()->isVisible(); })) << "Down opens no list";
    ASSERT_TRUE(waitFor([&] { return QApplication::focusWidget() == history.comboBox()->view(); }));
    key(Qt::Key_End); // in the open list: its last row, the statement run before
    key(Qt::Key_Return);
    ASSERT_TRUE(waitFor([&] { return editorArea.Text() == QStringLiteral("SELECT 1"); }))
        << editorArea.Text().toStdString();
    click(editor->viewport());
    key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(editorArea.Text(), QStringLiteral("SELECT label FROM b")) << "Undo does not bring the statement back";
}

// The Delete key takes the row the arrows made current, the one shown selected, and never a
// row the selection held before.
TEST_F(KeyboardJourney, DeleteByKeysTakesTheRowTheArrowsChose)
{
    TABLEBROWSER &window = openTableB();
    key(Qt::Key_Down);
    key(Qt::Key_Right); // the first row's first cell is current
    key(Qt::Key_Down);  // the second row is
    onNextDialog([](QDialog &question) {
        EXPECT_TRUE(visibleTexts(&question).contains(QStringLiteral("Do you want to delete all selected rows?")));
        key(Qt::Key_D, Qt::AltModifier); // the destructive button answers only to its mnemonic
    });
    key(Qt::Key_Delete);
    ASSERT_TRUE(waitFor([&] { return window.Contentlistbox().listcount() == 1; }, 5000));
    EXPECT_EQ(FileCheck::rows(file, QStringLiteral("SELECT id, label FROM b")), QStringList{QStringLiteral("1|one")});
    EXPECT_EQ(gridRow(window.Contentlistbox(), 0).value(1), QStringLiteral("one"));
    EXPECT_FILE_SOUND(file);
}

// Preferences by keys alone: Tab reaches the tab strip; the arrows, Ctrl+Tab, Ctrl+PgDn and the
// strip's Alt letters each turn to another pane, and Tab goes on from the strip to a control on
// the pane shown, on every pane.
TEST_F(KeyboardJourney, EveryPreferencesPaneIsReachedByKeys)
{
    TABLEBROWSER &window = openFile();
    menu(window, {QStringLiteral("File"), QStringLiteral("Preferences...")});
    ASSERT_TRUE(waitFor([] { return QApplication::activeWindow() && shownWindow<Preferences>(); }, 3000));
    Preferences &prefs = *shownWindow<Preferences>();
    ASSERT_TRUE(waitFor([&] { return QApplication::activeWindow() == &prefs; }, 3000));
    auto &panes = prefs.ControlAs<platform::TabPanel>(QStringLiteral("TabPanel1"));
    QTabBar *strip = panes.tabBar();
    ASSERT_TRUE(tabTo(strip)) << "Tab never reaches the tab strip";
    struct Turn {
        const char *keys;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int pane; // the pane shown after it, from 0
    };
    const Turn turns[] = {
        {"Right", Qt::Key_Right, {}, 1},
        {"Ctrl+Tab", Qt::Key_Tab, Qt::ControlModifier, 2},
        {"Ctrl+PgDn", Qt::Key_PageDown, Qt::ControlModifier, 3},
        {"Alt+e (Server Connections)", Qt::Key_E, Qt::AltModifier, 4},
        {"Ctrl+Shift+Tab", Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, 3},
        {"Alt+G (General)", Qt::Key_G, Qt::AltModifier, 0},
    };
    for (const Turn &turn : turns) {
        SCOPED_TRACE(turn.keys);
        ASSERT_TRUE(tabTo(strip)) << "Tab never comes back to the tab strip";
        key(turn.key, turn.modifiers);
        settle(100);
        EXPECT_EQ(panes.Value(), turn.pane);
        // The next Tab stop is a control on the pane shown.
        key(Qt::Key_Tab);
        settle(50);
        QWidget *focus = shownFocus(prefs);
        ASSERT_TRUE(focus) << "Tab took the focus to nothing shown";
        const platform::Control *control = nullptr;
        for (platform::Control *candidate : prefs.Controls())
            if (candidate != &panes && (candidate == focus || candidate->isAncestorOf(focus)))
                control = candidate;
        ASSERT_TRUE(control) << "Tab went to " << focus->metaObject()->className();
        EXPECT_EQ(control->Page(), turn.pane) << control->Name().toStdString();
    }
    key(Qt::Key_Escape);
}

// Whatever reloaded a list, a list without a current row starts at its first row on the first
// Down: row 3 clicked, then the rows loaded again, Tab back into the list, Down.
TEST_F(KeyboardJourney, TheFirstDownAfterAReloadStartsAtTheFirstRow)
{
    file = path(QStringLiteral("reloads.sqlite"));
    SqlFixture::run(file, QStringLiteral("CREATE TABLE b(id INTEGER PRIMARY KEY, label TEXT);"
                                         "INSERT INTO b VALUES (1, 'one'), (2, 'two'), (3, 'three'), (4, 'four'),"
                                         " (5, 'five');"
                                         "CREATE VIEW v AS SELECT id, label FROM b;"
                                         "CREATE VIEW w AS SELECT label FROM b;"));
    launch({file});
    TABLEBROWSER &window = front();
    listboxcanvasClass &grid = window.Contentlistbox();
    ASSERT_TRUE(chooseTable(window, QStringLiteral("b")));
    const auto gridRowAfter = [&](const std::function<void()> &reload, int64_t rows) {
        clickCell(grid, 2, 1);
        settle(100);
        EXPECT_EQ(grid.listindex(), 2);
        reload();
        EXPECT_TRUE(waitFor([&] { return grid.listcount() == rows; }, 5000)) << grid.listcount();
        settle(200);
        EXPECT_TRUE(tabTo(&grid)) << "Tab never reaches the grid";
        key(Qt::Key_Down);
        settle(100);
        return grid.hascurrentrow() ? grid.listindex() : int64_t(-1);
    };
    EXPECT_EQ(gridRowAfter([&] { pressButton(&window, QStringLiteral("Show All")); }, 5), 0) << "after Show All";
    EXPECT_EQ(gridRowAfter([&] { pressFooterButton(window, QStringLiteral("Canvas3")); }, 5), 0) << "after Refresh";
    EXPECT_EQ(gridRowAfter(
                  [&] {
                      ASSERT_TRUE(choosePopupRow(window.ControlAs<platform::PopupMenu>(searchFieldPopup(), 0),
                                                 QStringLiteral("label")));
                      click(window.FindControl(searchValueField(), 0));
                      type(QStringLiteral("two"));
                      pressButton(&window, QStringLiteral("Search"));
                  },
                  1),
              0)
        << "after a search";

    // The Views page's rows: the view chosen again after another one.
    menu(window, {QStringLiteral("Tab"), QStringLiteral("Views")});
    auto &viewRows = window.ControlAs<ResultListbox>(viewResultRows());
    auto &views = window.ControlAs<platform::PopupMenu>(viewChooser());
    ASSERT_TRUE(choosePopupRow(views, QStringLiteral("v")));
    ASSERT_TRUE(waitFor([&] { return viewRows.ListCount() == 5; }, 5000));
    for (int again = 0; again < 2; ++again) {
        SCOPED_TRACE(again ? "the view chosen a third time" : "the view chosen a second time");
        clickListRow(viewRows, 2);
        settle(100);
        ASSERT_EQ(viewRows.ListIndex(), 2);
        ASSERT_TRUE(choosePopupRow(views, QStringLiteral("w")));
        ASSERT_TRUE(waitFor([&] { return viewRows.ListCount() == 5 && viewRows.ColumnCount() == 1; }, 5000));
        ASSERT_TRUE(choosePopupRow(views, QStringLiteral("v")));
        ASSERT_TRUE(waitFor([&] { return viewRows.ListCount() == 5 && viewRows.ListIndex() < 0; }, 5000))
            << viewRows.ListCount() << " rows, row " << viewRows.ListIndex() << " selected";
        ASSERT_TRUE(tabTo(&viewRows)) << "Tab never reaches the view's rows";
        key(Qt::Key_Down);
        settle(100);
        EXPECT_EQ(viewRows.ListIndex(), 0);
    }

    // The SQL page's rows: the query run again by its button, from which Tab goes on.
    auto &results = window.ControlAs<ResultListbox>(queryResultRows());
    startQuery(window, QStringLiteral("SELECT id, label FROM b"));
    ASSERT_TRUE(waitFor([&] { return results.ListCount() == 5; }, 5000));
    clickListRow(results, 2);
    settle(100);
    ASSERT_EQ(results.ListIndex(), 2);
    click(window.FindControl(QStringLiteral("runquerybutton")));
    ASSERT_TRUE(waitFor([&] { return results.ListCount() == 5 && results.ListIndex() < 0; }, 5000))
        << results.ListCount() << " rows, row " << results.ListIndex() << " selected";
    ASSERT_TRUE(tabTo(&results)) << "Tab never reaches the query's rows";
    key(Qt::Key_Down);
    settle(100);
    EXPECT_EQ(results.ListIndex(), 0);
}

// Ctrl+Q quits from the Feature Request and Help windows as from every other: the request asks
// before it throws typed text away (Cancel keeps the program and the text), Help just quits.
TEST_F(KeyboardJourney, CtrlQQuitsFromTheFeatureRequestAndHelp)
{
    TABLEBROWSER &window = openFile();
    menu(window, {QStringLiteral("Feedback"), QStringLiteral("File Feature Request...")});
    ASSERT_TRUE(waitFor([] { return shownWindow<FeatureRequest>() != nullptr; }, 3000));
    FeatureRequest &request = *shownWindow<FeatureRequest>();
    ASSERT_TRUE(waitFor([&] { return QApplication::activeWindow() == &request; }, 3000));
    click(request.EditField1().textEdit());
    type(QStringLiteral("Sort by two columns"));
    ui().answers.push_back(platform::MsgBoxAnswer::Cancel);
    key(Qt::Key_Q, Qt::ControlModifier);
    ASSERT_TRUE(waitFor([&] { return !ui().messages.isEmpty(); }, 3000)) << "Ctrl+Q did nothing in the request";
    EXPECT_EQ(ui().messages, QStringList{QStringLiteral("Throw away this report?")});
    EXPECT_FALSE(request.IsClosed());
    EXPECT_EQ(mainWindows().size(), 1u);
    request.EditField1().setText(QString());
    key(Qt::Key_Escape);
    ASSERT_TRUE(waitFor([&] { return !shownWindow<FeatureRequest>(); }, 3000));

    menu(window, {QStringLiteral("Help"), QStringLiteral("QuorSQLite Help")});
    ASSERT_TRUE(waitFor([] { return shownWindow<HelpWindow>() != nullptr; }, 3000));
    HelpWindow &help = *shownWindow<HelpWindow>();
    ASSERT_TRUE(waitFor([&] { return QApplication::activeWindow() == &help; }, 3000));
    QTimer::singleShot(0, [] { key(Qt::Key_Q, Qt::ControlModifier); });
    QTimer runsOn;
    runsOn.setSingleShot(true);
    QObject::connect(&runsOn, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    runsOn.start(10000);
    EXPECT_EQ(QApplication::exec(), 0) << "Ctrl+Q in Help left the program running";
    EXPECT_TRUE(mainWindows().empty());
}
