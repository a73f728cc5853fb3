// Every window and page shows the schema as it is after a change from any door: a field renamed
// or dropped on the Structure page, a column added and an index made on the SQL page, a column
// and a view made by another program. A second window on the same table follows each change in
// its grid without being touched; the first window's Structure page shows the fields and indexes
// the SQL page made; a window shown again shows what another program made meanwhile; a trigger
// dropped in one window leaves the other's Triggers page.
#include "journeys/FileCheck.h"
#include "journeys/Journey.h"

#include "controls/FooterBarCanvas.h"
#include "controls/ViewEditorListbox.h"
#include "grid/listboxcanvasClass.h"
#include "mainwindow/TABLEBROWSER.h"
#include "platform/ui/Listbox.h"
#include "platform/ui/PopupMenu.h"
#include "support/Sqlite3Program.h"

#include <functional>

namespace {

const QByteArray kFilms = R"(
CREATE TABLE film (
  film_id INTEGER PRIMARY KEY,
  title VARCHAR(255) NOT NULL,
  rental_rate DECIMAL(4,2) NOT NULL DEFAULT 4.99,
  last_update TIMESTAMP NOT NULL DEFAULT CURRENT_TIMESTAMP
);
CREATE TABLE inventory (
  inventory_id INTEGER PRIMARY KEY,
  film_id INT NOT NULL REFERENCES film (film_id) ON DELETE RESTRICT ON UPDATE CASCADE
);
CREATE TRIGGER film_trigger_au AFTER UPDATE ON film FOR EACH ROW BEGIN
  UPDATE film SET last_update = DATETIME('NOW') WHERE rowid = new.rowid;
END;
CREATE VIEW film_list AS SELECT film_id, title FROM film;
INSERT INTO film VALUES (1, 'ACADEMY DINOSAUR', 0.99, '2006-02-15 05:03:42'), (2, 'ACE GOLDFINGER', 4.99, '2006-02-15 05:03:42');
INSERT INTO inventory VALUES (1, 1), (2, 2);
)";

QStringList headings(const listboxcanvasClass &grid)
{
    QStringList names;
    for (int64_t c = 0; c < grid.columncount; ++c)
        names << grid.heading[c];
    return names;
}

class SchemaFollowJourney : public Journey {
protected:
    void runOnQueryPage(TABLEBROWSER &window, const QString &sql)
    {
        startQuery(window, sql);
        ASSERT_TRUE(waitFor([&] { return window.FindControl(runQueryButton())->isEnabled(); }));
        settle(200);
    }

    QStringList fileColumns() const
    {
        return FileCheck::rows(file, QStringLiteral("SELECT name FROM pragma_table_info('film') ORDER BY cid"));
    }

    QString file;
};

// Each change made in the first window, by each door, shows at once in the second window's grid
// on the same table, column for column as the file has them.
TEST_F(SchemaFollowJourney, ASecondWindowOnTheTableShowsEveryStructureChange)
{
    file = path(QStringLiteral("films.sqlite"));
    TABLEBROWSER &first = openOnStructurePage(file, kFilms, QStringLiteral("film"));
    TABLEBROWSER *second = openBeside(first, file);
    ASSERT_TRUE(second);
    ASSERT_TRUE(chooseTable(*second, QStringLiteral("film")));
    const struct Step {
        const char *what;
        std::function<void()> change;
        QStringList columns;
    } steps[] = {
        {"a field renamed on the Structure page",
         [&] {
             menu(first, {QStringLiteral("Tab"), QStringLiteral("Structure")});
             chooseStructureTable(first, QStringLiteral("film"));
             doubleClickCell(first.Listbox4(), 1, 0);
             settle();
             key(Qt::Key_A, Qt::ControlModifier);
             type(QStringLiteral("film_title"));
             key(Qt::Key_Return);
         },
         {"film_id", "film_title", "rental_rate", "last_update"}},
        {"a field dropped on the Structure page",
         [&] {
             clickCell(first.Listbox4(), 2, 0);
             settle();
             answerNextDialog(QString(), QStringLiteral("Okay"));
             click(&first.ControlAs<FooterBarCanvas>(deleteFieldButton()));
         },
         {"film_id", "film_title", "last_update"}},
        {"a field added with + on the Structure page",
         [&] {
             click(&first.ControlAs<FooterBarCanvas>(QStringLiteral("AddfieldButton")));
             settle(300);
             key(Qt::Key_A, Qt::ControlModifier);
             type(QStringLiteral("rating"));
             key(Qt::Key_Return);
         },
         {"film_id", "film_title", "last_update", "rating"}},
        {"a column added on the SQL page",
         [&] { runOnQueryPage(first, QStringLiteral("ALTER TABLE film ADD COLUMN length SMALLINT")); },
         {"film_id", "film_title", "last_update", "rating", "length"}},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.what);
        ui().messages.clear();
        step.change();
        ASSERT_TRUE(waitFor([&] { return fileColumns() == step.columns; }))
            << fileColumns().join(u' ').toStdString() << " / " << ui().messages.join(u'|').toStdString();
        EXPECT_TRUE(waitFor([&] { return headings(second->Contentlistbox()) == step.columns; }))
            << "the second window shows " << headings(second->Contentlistbox()).join(u' ').toStdString();
        EXPECT_TRUE(waitFor([&] { return second->Contentlistbox().listcount() == 2; }))
            << second->Contentlistbox().listcount() << " rows shown";
        EXPECT_EQ(ui().messages, QStringList());
    }
    // The second window's Structure page shows the table as the file has it, an index made on the
    // first window's SQL page among its indexes.
    runOnQueryPage(first, QStringLiteral("CREATE INDEX film_length_idx ON film(length)"));
    menu(*second, {QStringLiteral("Tab"), QStringLiteral("Structure")});
    chooseStructureTable(*second, QStringLiteral("film"));
    EXPECT_TRUE(waitFor([&] { return second->Listbox4().listcount() == 5; })) << second->Listbox4().listcount();
    auto &indexes = second->ControlAs<platform::Listbox>(structureIndexList());
    EXPECT_TRUE(waitFor([&] { return listRowWithText(indexes, QStringLiteral("film_length_idx"), 0) >= 0; }));
    EXPECT_FILE_SOUND(file);
}

// An index made on the SQL page shows on the Structure page of the table still chosen there,
// with its fields: no emptied grid under the old counts.
TEST_F(SchemaFollowJourney, TheStructurePageShowsTheTableAsTheSqlPageLeftIt)
{
    file = path(QStringLiteral("films.sqlite"));
    TABLEBROWSER &window = openOnStructurePage(file, kFilms, QStringLiteral("film"));
    ASSERT_EQ(window.Listbox4().listcount(), 4);
    runOnQueryPage(window, QStringLiteral("CREATE INDEX film_title_idx ON film(title);"
                                          "ALTER TABLE film ADD COLUMN length SMALLINT"));
    menu(window, {QStringLiteral("Tab"), QStringLiteral("Structure")});
    settle();
    EXPECT_TRUE(waitFor([&] { return window.Listbox4().listcount() == 5; }))
        << window.Listbox4().listcount() << " fields shown";
    EXPECT_EQ(window.Listbox4().cell(4, 0), QStringLiteral("length"));
    auto &indexes = window.ControlAs<platform::Listbox>(structureIndexList());
    EXPECT_GE(listRowWithText(indexes, QStringLiteral("film_title_idx"), 0), 0)
        << "the index list does not show the new index";
}

// A view and a column made by another program show when the window is shown again: the Views
// chooser lists the view and the grid shows the column, with no press of a reload button.
TEST_F(SchemaFollowJourney, AWindowShownAgainShowsWhatAnotherProgramMade)
{
    file = path(QStringLiteral("films.sqlite"));
    TABLEBROWSER &window = openOnStructurePage(file, kFilms, QStringLiteral("film"));
    ASSERT_TRUE(chooseTable(window, QStringLiteral("film")));
    const Sqlite3Run made = runSqlite3({file},
                                       "CREATE VIEW cheap_films AS SELECT title FROM film WHERE rental_rate < 1;"
                                       "ALTER TABLE film ADD COLUMN rating TEXT DEFAULT 'G';");
    ASSERT_TRUE(made.ok()) << made.err.toStdString();
    menu(window, {QStringLiteral("Tab"), QStringLiteral("Views")});
    settle();
    auto &views = window.ControlAs<platform::PopupMenu>(viewChooser());
    QStringList listed;
    EXPECT_TRUE(waitFor([&] {
        listed.clear();
        for (int row = 0; row < views.ListCount(); ++row)
            listed << views.List(row);
        return listed.contains(QStringLiteral("cheap_films"));
    })) << listed.join(u' ').toStdString();
    menu(window, {QStringLiteral("Tab"), QStringLiteral("Content")});
    EXPECT_TRUE(waitFor([&] { return headings(window.Contentlistbox()).contains(QStringLiteral("rating")); }))
        << headings(window.Contentlistbox()).join(u' ').toStdString();
}

// A trigger dropped on the first window's Triggers page leaves the second window's Triggers page
// at once, that window untouched: the file's database tells the change, not the page that made it.
TEST_F(SchemaFollowJourney, ATriggerDroppedInOneWindowLeavesTheOthersTriggersPage)
{
    file = path(QStringLiteral("films.sqlite"));
    TABLEBROWSER &first = openOnStructurePage(file, kFilms, QStringLiteral("film"));
    TABLEBROWSER *second = openBeside(first, file);
    ASSERT_TRUE(second);
    const auto listed = [](TABLEBROWSER &window) {
        return listRowWithText(window.ControlAs<ViewEditorListbox>(triggerList()), QStringLiteral("film_trigger_au"),
                               1) >= 0;
    };
    for (TABLEBROWSER *window : {second, &first}) {
        menu(*window, {QStringLiteral("Tab"), QStringLiteral("Triggers")});
        settle();
        choosePopupRow(window->ControlAs<platform::PopupMenu>(triggerTableFilter()), QStringLiteral("View All"));
        settle(100);
        ASSERT_TRUE(waitFor([&] { return listed(*window); }));
    }
    auto &list = first.ControlAs<ViewEditorListbox>(triggerList());
    clickListRow(list, listRowWithText(list, QStringLiteral("film_trigger_au"), 1));
    clickControl(first, deleteTriggerButton());
    settle(300);
    ASSERT_EQ(FileCheck::createText(file, QStringLiteral("film_trigger_au")), QStringLiteral("<none>"));
    EXPECT_TRUE(waitFor([&] { return !listed(*second); })) << "the second window still lists the trigger";
    EXPECT_FILE_SOUND(file);
}

} // namespace
