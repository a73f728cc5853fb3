// The Content page's table chooser on a file made with the sqlite3 program as applications make
// them (an FTS5 index kept by triggers, a contentless FTS4 table, an R*Tree): its open list marks
// each virtual table with its kind and keeps its shadow tables set in under it, as the Structure
// page's table list does; choosing a marked row still shows that table.
#include "journeys/Journey.h"

#include "grid/listboxcanvasClass.h"
#include "mainwindow/TABLEBROWSER.h"
#include "platform/ui/Listbox.h"
#include "platform/ui/PopupMenu.h"
#include "support/Screenshot.h"

#include <QtCore/QElapsedTimer>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>

namespace {

const QByteArray kFile = "CREATE TABLE notes(id INTEGER PRIMARY KEY, title TEXT, body TEXT);"
                         "CREATE VIRTUAL TABLE notes_fts USING fts5(title, body, content='notes', content_rowid='id');"
                         "CREATE TRIGGER notes_ai AFTER INSERT ON notes BEGIN"
                         " INSERT INTO notes_fts(rowid, title, body) VALUES (new.id, new.title, new.body); END;"
                         "CREATE VIRTUAL TABLE words USING fts4(content='', word);"
                         "CREATE VIRTUAL TABLE places USING rtree(id, minx, maxx, miny, maxy);"
                         "INSERT INTO notes VALUES (1, 'budget', 'quarterly numbers');"
                         "INSERT INTO places VALUES (1, 0, 1, 0, 1);"
                         "CREATE TABLE notes_fts2(x);";

class TableChooserJourney : public Journey {};

TEST_F(TableChooserJourney, TheChooserMarksVirtualTablesAsTheTableListDoes)
{
    TABLEBROWSER &window = openOnStructurePage(path(QStringLiteral("library.sqlite")), kFile);
    menu(window, {QStringLiteral("Tab"), QStringLiteral("Content")});
    settle();
    auto &chooser = window.ControlAs<platform::PopupMenu>(tableChooser());
    platform::Listbox &tables = window.ListBox3();
    // Every table row of the list, as the list shows it, and the chooser's rows after its
    // "Table Name" row, as its open list shows them.
    QStringList listed, chosen;
    for (int row = 2; row < tables.ListCount(); ++row)
        listed << tables.Cell(row, 1);
    for (int row = 1; row < chooser.ListCount(); ++row) {
        EXPECT_EQ(chooser.List(row), listed.value(row - 1)) << "the row's text is the table's name";
        chosen << chooser.ShownRow(row);
    }
    EXPECT_EQ(chosen.size(), listed.size());
    const struct {
        const char *table;
        const char *shown;
        int indent;
    } cases[] = {
        {"notes", "notes", 0},
        {"notes_fts", "notes_fts  \u2014 full-text (FTS5)", 0},
        {"notes_fts_data", "notes_fts_data  \u2014 part of notes_fts", 12},
        {"places_node", "places_node  \u2014 part of places", 12},
        {"words", "words  \u2014 full-text (FTS4)", 0},
        {"notes_fts2", "notes_fts2", 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.table);
        const int row = int(listed.indexOf(QString::fromLatin1(c.table))) + 1;
        ASSERT_GT(row, 0);
        EXPECT_EQ(chooser.ShownRow(row), QString::fromUtf8(c.shown));
        EXPECT_EQ(chooser.RowIndent(row), c.indent);
    }
    const int owner = int(listed.indexOf(QStringLiteral("notes_fts")));
    EXPECT_EQ(listed.mid(owner + 1, 4),
              (QStringList{"notes_fts_config", "notes_fts_data", "notes_fts_docsize", "notes_fts_idx"}));
    // The open list, as the user sees it.
    chooser.comboBox()->showPopup();
    settle(100);
    saveScreenshot(chooser.comboBox()->view()->window(), QStringLiteral("content_table_chooser_virtual_tables"));
    chooser.comboBox()->hidePopup();
    settle();

    ASSERT_TRUE(chooseTable(window, QStringLiteral("places")));
    EXPECT_EQ(chooser.Text(), QStringLiteral("places"));
    EXPECT_EQ(window.Contentlistbox().listcount(), 1);
}

// Typing a table's name into the chooser, closed or open, reaches the tables a user edits
// before the shadow tables SQLite keeps for a virtual table; a shadow table is still reached by
// typing its own name.
TEST_F(TableChooserJourney, TypingANameReachesTheTablesAUserEditsBeforeShadowTables)
{
    TABLEBROWSER &window = openMadeBySqlite3(path(QStringLiteral("library.sqlite")), kFile);
    menu(window, {QStringLiteral("Tab"), QStringLiteral("Content")});
    settle();
    auto &chooser = window.ControlAs<platform::PopupMenu>(tableChooser());
    QComboBox *combo = chooser.comboBox();
    const struct {
        const char *from; // the row chosen first, with the mouse
        const char *typed;
        bool open; // typed into the open list, then Return
        const char *reached;
    } cases[] = {
        {"notes_fts", "notes", false, "notes"},
        {"notes_fts", "notes", true, "notes"},
        {"places", "notes_fts_d", false, "notes_fts_data"},
        {"notes", "w", false, "words"},
    };
    QElapsedTimer sinceTyped;
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.from) + " then " + c.typed);
        ASSERT_TRUE(choosePopupRow(chooser, QString::fromLatin1(c.from)));
        // A text typed after the desktop's key interval starts anew, as a user's next name does.
        if (sinceTyped.isValid())
            waitFor([&] { return sinceTyped.elapsed() > QApplication::keyboardInputInterval() + 50; });
        if (c.open) {
            click(combo);
            ASSERT_TRUE(waitFor([combo] { return combo->view()->isVisible(); }));
        } else {
            window.activateWindow();
            ASSERT_TRUE(waitFor([&] { return QApplication::activeWindow() == &window; }));
            combo->setFocus(Qt::TabFocusReason);
            ASSERT_TRUE(waitFor([combo] { return combo->hasFocus(); }));
        }
        type(QString::fromLatin1(c.typed));
        sinceTyped.start();
        if (c.open) {
            key(Qt::Key_Return);
            ASSERT_TRUE(waitFor([combo] { return !combo->view()->isVisible(); }));
        }
        settle(100);
        EXPECT_EQ(chooser.Text(), QString::fromLatin1(c.reached));
    }
}

} // namespace
