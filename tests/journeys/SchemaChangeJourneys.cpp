// What a structure change leaves the user with, on files as real applications make them (a
// film-rental schema with last_update triggers, views and ON UPDATE CASCADE keys; an e-book
// library with triggers and a full-text index), made by the sqlite3 program: a drop that breaks
// a view says that it stops every rename and offers to drop the view with the table; a rename
// refused for such a view names it and what it misses and offers to drop or show it; a drop that
// breaks another table's trigger says what stops working and which rows go.
#include "journeys/FileCheck.h"
#include "journeys/Journey.h"

#include "controls/FooterBarCanvas.h"
#include "editors/tableviewereditor1.h"
#include "grid/listboxcanvasClass.h"
#include "mainwindow/TABLEBROWSER.h"
#include "controls/ViewEditorListbox.h"
#include "platform/ui/Listbox.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/TextArea.h"

#include <QtWidgets/QDialog>

namespace {

const QByteArray kFilmRental = R"(
CREATE TABLE store (
  store_id INTEGER PRIMARY KEY,
  manager TEXT NOT NULL,
  last_update TIMESTAMP NOT NULL DEFAULT CURRENT_TIMESTAMP
);
CREATE TABLE film (
  film_id INTEGER PRIMARY KEY,
  title VARCHAR(255) NOT NULL,
  rental_rate DECIMAL(4,2) NOT NULL DEFAULT 4.99,
  last_update TIMESTAMP NOT NULL DEFAULT CURRENT_TIMESTAMP
);
CREATE TABLE inventory (
  inventory_id INTEGER PRIMARY KEY,
  film_id INT NOT NULL REFERENCES film (film_id) ON DELETE RESTRICT ON UPDATE CASCADE,
  store_id INT NOT NULL REFERENCES store (store_id) ON DELETE RESTRICT ON UPDATE CASCADE,
  last_update TIMESTAMP NOT NULL DEFAULT CURRENT_TIMESTAMP
);
CREATE TABLE rental (
  rental_id INTEGER PRIMARY KEY,
  rental_date TIMESTAMP NOT NULL,
  inventory_id INT NOT NULL REFERENCES inventory (inventory_id) ON DELETE RESTRICT ON UPDATE CASCADE,
  return_date TIMESTAMP,
  last_update TIMESTAMP NOT NULL DEFAULT CURRENT_TIMESTAMP
);
CREATE TABLE payment (
  payment_id INTEGER PRIMARY KEY,
  amount DECIMAL(5,2) NOT NULL,
  last_update TIMESTAMP NOT NULL DEFAULT CURRENT_TIMESTAMP
);
CREATE TRIGGER film_trigger_au AFTER UPDATE ON film FOR EACH ROW BEGIN
  UPDATE film SET last_update = DATETIME('NOW') WHERE rowid = new.rowid;
END;
CREATE TRIGGER rental_trigger_au AFTER UPDATE ON rental FOR EACH ROW BEGIN
  UPDATE rental SET last_update = DATETIME('NOW') WHERE rowid = new.rowid;
END;
CREATE VIEW film_list AS SELECT film_id, title, rental_rate FROM film;
CREATE VIEW sales_by_store AS
  SELECT i.store_id, count(*) AS rentals FROM rental r JOIN inventory i ON r.inventory_id = i.inventory_id
  GROUP BY i.store_id;
INSERT INTO store VALUES (1, 'Mike', '2006-02-15 04:57:12'), (2, 'Jon', '2006-02-15 04:57:12');
INSERT INTO film VALUES (1, 'ACADEMY DINOSAUR', 0.99, '2006-02-15 05:03:42'), (2, 'ACE GOLDFINGER', 4.99, '2006-02-15 05:03:42');
INSERT INTO inventory VALUES (1, 1, 1, '2006-02-15 05:09:17'), (2, 2, 2, '2006-02-15 05:09:17');
INSERT INTO rental VALUES (1, '2005-05-24 22:53:30', 1, NULL, '2006-02-15 21:30:53'),
  (2, '2005-05-24 22:54:33', 2, '2005-05-28 19:40:33', '2006-02-15 21:30:53'),
  (3, '2005-05-25 00:00:40', 1, NULL, '2006-02-15 21:30:53');
INSERT INTO payment VALUES (1, 2.99, '2006-02-15 22:12:30');
)";

const QByteArray kBookLibrary = R"(
CREATE TABLE books (id INTEGER PRIMARY KEY, title TEXT NOT NULL DEFAULT 'Unknown' COLLATE NOCASE, path TEXT NOT NULL DEFAULT '');
CREATE TABLE comments (id INTEGER PRIMARY KEY, book INTEGER NOT NULL, text TEXT NOT NULL COLLATE NOCASE, UNIQUE(book));
CREATE TABLE annotations (id INTEGER PRIMARY KEY, book INTEGER NOT NULL, searchable_text TEXT NOT NULL DEFAULT '');
CREATE VIRTUAL TABLE annotations_fts USING fts5(searchable_text, content = 'annotations', content_rowid = 'id');
CREATE TRIGGER annotations_fts_insert_trg AFTER INSERT ON annotations
BEGIN
  INSERT INTO annotations_fts(rowid, searchable_text) VALUES (NEW.id, NEW.searchable_text);
END;
CREATE TRIGGER books_delete_trg AFTER DELETE ON books
BEGIN
  DELETE FROM comments WHERE book = OLD.id;
  DELETE FROM annotations WHERE book = OLD.id;
END;
INSERT INTO books VALUES (1, 'Emma', 'Austen/Emma'), (2, 'Persuasion', 'Austen/Persuasion');
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 8)
  INSERT INTO comments SELECT i, i, 'comment ' || i FROM n;
INSERT INTO annotations VALUES (1, 1, 'a fine heroine');
)";

class SchemaChangeJourney : public Journey {
protected:
    // Drop Table pressed with `table` chosen, the question answered with `button`; its text.
    QString dropTable(TABLEBROWSER &window, const QString &table, const QString &button)
    {
        chooseStructureTable(window, table);
        dialogTexts.clear();
        answerNextDialog(QString(), button);
        click(&window.ControlAs<FooterBarCanvas>(dropTableButton()));
        EXPECT_TRUE(waitFor([&] { return !dialogTexts.isEmpty(); })) << "the drop asked nothing";
        settle(300);
        return dialogTexts.isEmpty() ? QString() : dialogTexts.front();
    }

    // The field `row` of the field grid renamed to `name` by typing over it and Return.
    void renameField(TABLEBROWSER &window, int64_t row, const QString &name)
    {
        listboxcanvasClass &fields = window.Listbox4();
        doubleClickCell(fields, row, 0);
        settle();
        key(Qt::Key_A, Qt::ControlModifier);
        type(name);
        key(Qt::Key_Return);
        settle(500);
    }

    QStringList views() const
    {
        return FileCheck::rows(file,
                               QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'view' ORDER BY name"));
    }

    QString file;
};

// The drop of rental breaks sales_by_store: the question says so, that the broken view stops
// every rename in the file and which rows go; "Delete Table Only" keeps the view. A rename of a
// field the view does not use is then refused naming the view and the table it misses: "Show
// View" shows its text, "Drop View" drops it, and the rename goes through afterwards.
TEST_F(SchemaChangeJourney, ARenameAfterADropThatBrokeAViewNamesTheViewAndOffersToDropIt)
{
    file = path(QStringLiteral("rental.sqlite"));
    TABLEBROWSER &window = openOnStructurePage(file, kFilmRental);
    const QString question = dropTable(window, QStringLiteral("rental"), QStringLiteral("Delete Table Only"));
    EXPECT_TRUE(question.contains(QStringLiteral("error in view sales_by_store: no such table: main.rental")))
        << question.toStdString();
    EXPECT_TRUE(question.contains(QStringLiteral("Its rows are deleted with it: 3 rows of rental.")))
        << question.toStdString();
    EXPECT_TRUE(question.contains(QStringLiteral("Afterwards reading the view sales_by_store will fail.")))
        << question.toStdString();
    EXPECT_TRUE(question.contains(QStringLiteral("SQLite refuses every rename of a table or field in it")))
        << question.toStdString();
    ASSERT_TRUE(waitFor([&] { return FileCheck::createText(file, QStringLiteral("rental")) == "<none>"; }));
    EXPECT_EQ(views(), (QStringList{QStringLiteral("film_list"), QStringLiteral("sales_by_store")}));

    // A table rename is refused the same way; Cancel leaves the table under its own name.
    platform::Listbox &tables = window.ListBox3();
    dialogTexts.clear();
    answerNextDialog(QString(), QStringLiteral("Cancel"));
    doubleClickListRow(tables, listRowWithText(tables, QStringLiteral("store"), 1));
    settle();
    key(Qt::Key_A, Qt::ControlModifier);
    type(QStringLiteral("stores"));
    key(Qt::Key_Return);
    ASSERT_TRUE(waitFor([&] { return !dialogTexts.isEmpty(); })) << ui().messages.join(u'|').toStdString();
    EXPECT_TRUE(dialogTexts.front().contains(QStringLiteral("the view sales_by_store no longer works")))
        << dialogTexts.front().toStdString();
    settle(300);
    EXPECT_NE(FileCheck::createText(file, QStringLiteral("store")), QStringLiteral("<none>"));
    EXPECT_GE(listRowWithText(tables, QStringLiteral("store"), 1), 0);

    chooseStructureTable(window, QStringLiteral("film"));
    ASSERT_EQ(window.Listbox4().cell(1, 0), QStringLiteral("title"));
    const QString refused = QStringLiteral("The rename was refused because the view sales_by_store no longer works: "
                                           "the table rental it reads is not in the file");
    const QStringList answers = {QStringLiteral("Show View"), QStringLiteral("Drop View")};
    for (const QString &answer : answers) {
        SCOPED_TRACE(answer.toStdString());
        dialogTexts.clear();
        ui().messages.clear();
        answerNextDialog(QString(), answer);
        renameField(window, 1, QStringLiteral("film_title"));
        ASSERT_TRUE(waitFor([&] { return !dialogTexts.isEmpty(); }))
            << "no question: " << ui().messages.join(u'|').toStdString();
        EXPECT_TRUE(dialogTexts.front().contains(refused)) << dialogTexts.front().toStdString();
        EXPECT_EQ(ui().messages, QStringList()) << "SQLite's words shown besides the question";
        settle(300);
        EXPECT_TRUE(FileCheck::createText(file, QStringLiteral("film")).contains(QStringLiteral("title VARCHAR")));
        if (answer != QStringLiteral("Show View"))
            continue;
        auto *viewer = shownWindow<tableviewereditor1>();
        ASSERT_TRUE(viewer) << "Show View showed nothing";
        EXPECT_TRUE(viewer->EditField1().Text().contains(QStringLiteral("CREATE VIEW sales_by_store")))
            << viewer->EditField1().Text().toStdString();
        ASSERT_TRUE(closeByCloseBox(viewer));
    }
    ASSERT_TRUE(waitFor([&] { return views() == QStringList{QStringLiteral("film_list")}; }))
        << views().join(u' ').toStdString();

    ui().messages.clear();
    dialogTexts.clear();
    renameField(window, 1, QStringLiteral("film_title"));
    ASSERT_TRUE(waitFor([&] {
        return FileCheck::createText(file, QStringLiteral("film")).contains(QStringLiteral("\"film_title\" VARCHAR"));
    })) << ui().messages.join(u'|').toStdString()
        << " / " << dialogTexts.join(u'|').toStdString() << " / " << window.Listbox4().cell(1, 0).toStdString();
    EXPECT_TRUE(FileCheck::createText(file, QStringLiteral("film_list")).contains(QStringLiteral("film_title")));
    EXPECT_FILE_SOUND(file);
}

// "Delete With Views" drops the broken view with the table, and the renames go on working: a
// table rename rewrites the views and triggers that name it.
TEST_F(SchemaChangeJourney, ADropWithItsBrokenViewsLeavesEveryRenameWorking)
{
    file = path(QStringLiteral("rental.sqlite"));
    TABLEBROWSER &window = openOnStructurePage(file, kFilmRental);
    dropTable(window, QStringLiteral("rental"), QStringLiteral("Delete With Views"));
    ASSERT_TRUE(waitFor([&] { return views() == QStringList{QStringLiteral("film_list")}; }))
        << views().join(u' ').toStdString();
    EXPECT_EQ(FileCheck::createText(file, QStringLiteral("rental")), QStringLiteral("<none>"));

    platform::Listbox &tables = window.ListBox3();
    const int row = listRowWithText(tables, QStringLiteral("film"), 1);
    ASSERT_GE(row, 0);
    doubleClickListRow(tables, row);
    settle();
    key(Qt::Key_A, Qt::ControlModifier);
    type(QStringLiteral("films"));
    key(Qt::Key_Return);
    ASSERT_TRUE(waitFor([&] { return FileCheck::createText(file, QStringLiteral("films")) != "<none>"; }))
        << ui().messages.join(u'|').toStdString();
    EXPECT_TRUE(FileCheck::createText(file, QStringLiteral("film_list")).contains(QStringLiteral("FROM \"films\"")))
        << FileCheck::createText(file, QStringLiteral("film_list")).toStdString();
    EXPECT_TRUE(FileCheck::createText(file, QStringLiteral("inventory")).contains(QStringLiteral("\"films\"")));
    EXPECT_FILE_SOUND(file);
}

// The drop of comments, read by books' delete trigger, says what stops working and that its
// eight rows go with it; Cancel leaves the file as it was.
TEST_F(SchemaChangeJourney, ADropThatBreaksAnotherTablesTriggerSaysWhatStopsWorking)
{
    file = path(QStringLiteral("library.sqlite"));
    TABLEBROWSER &window = openOnStructurePage(file, kBookLibrary);
    const QStringList before = FileCheck::schemaTexts(file);
    const QString question = dropTable(window, QStringLiteral("comments"), QStringLiteral("Cancel"));
    EXPECT_TRUE(question.contains(QStringLiteral("error in trigger books_delete_trg: no such table: main.comments")))
        << question.toStdString();
    EXPECT_TRUE(question.contains(QStringLiteral("Afterwards deleting from books will fail.")))
        << question.toStdString();
    EXPECT_TRUE(question.contains(QStringLiteral("Its rows are deleted with it: 8 rows of comments.")))
        << question.toStdString();
    EXPECT_FALSE(question.contains(QStringLiteral("rename"))) << question.toStdString();
    EXPECT_EQ(FileCheck::schemaTexts(file), before);
    EXPECT_EQ(FileCheck::rows(file, QStringLiteral("SELECT count(*) FROM comments")), QStringList{QStringLiteral("8")});
    EXPECT_FILE_SOUND(file);
}

// The Triggers page shows each trigger's text on one line, a line break read as a space, and its
// table filter no longer offers a table once it is dropped: left on it, it shows every trigger.
TEST_F(SchemaChangeJourney, TheTriggersPageShowsOneLineTextsAndForgetsADroppedTable)
{
    file = path(QStringLiteral("library.sqlite"));
    TABLEBROWSER &window = openOnStructurePage(file, kBookLibrary);
    menu(window, {QStringLiteral("Tab"), QStringLiteral("Triggers")});
    settle();
    auto &filter = window.ControlAs<platform::PopupMenu>(triggerTableFilter());
    ASSERT_TRUE(choosePopupRow(filter, QStringLiteral("comments")));
    settle();
    menu(window, {QStringLiteral("Tab"), QStringLiteral("Structure")});
    settle();
    dropTable(window, QStringLiteral("comments"), QStringLiteral("Okay"));
    ASSERT_TRUE(waitFor([&] { return FileCheck::createText(file, QStringLiteral("comments")) == "<none>"; }));
    menu(window, {QStringLiteral("Tab"), QStringLiteral("Triggers")});
    settle();
    QStringList offered;
    for (int row = 0; row < filter.ListCount(); ++row)
        offered << filter.List(row);
    EXPECT_FALSE(offered.contains(QStringLiteral("comments"))) << offered.join(u' ').toStdString();
    EXPECT_EQ(filter.Text(), QStringLiteral("View All"));
    auto &list = window.ControlAs<ViewEditorListbox>(triggerList());
    const int row = listRowWithText(list, QStringLiteral("annotations_fts_insert_trg"), 1);
    ASSERT_GE(row, 0);
    EXPECT_TRUE(list.Cell(row, 2).contains(QStringLiteral("ON annotations BEGIN INSERT INTO annotations_fts")))
        << list.Cell(row, 2).toStdString();
}

// A new field typed in the row that "+" adds is written by one click below the last row, as an
// edited field is.
TEST_F(SchemaChangeJourney, ANewFieldIsAddedByOneClickBelowTheLastRow)
{
    file = path(QStringLiteral("rental.sqlite"));
    TABLEBROWSER &window = openOnStructurePage(file, kFilmRental, QStringLiteral("payment"));
    listboxcanvasClass &fields = window.Listbox4();
    ASSERT_EQ(fields.listcount(), 3);
    click(&window.ControlAs<FooterBarCanvas>(QStringLiteral("AddfieldButton")));
    settle(300);
    key(Qt::Key_A, Qt::ControlModifier);
    type(QStringLiteral("staff_id"));
    ui().popupChoices.push_back(QStringLiteral("TEXT"));
    key(Qt::Key_Tab);
    settle(300);
    click(&fields, QPoint(40, int(fields.rowtop(3) + 3 * fields.defaultrowheight)));
    EXPECT_TRUE(waitFor(
        [&] {
            return FileCheck::createText(file, QStringLiteral("payment")).contains(QStringLiteral("\"staff_id\" TEXT"));
        },
        5000))
        << "one click below the rows added nothing: " << ui().messages.join(u'|').toStdString();
}

} // namespace
