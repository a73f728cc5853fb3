// Renames on files that keep a full-text index by triggers, made with the sqlite3 program as a
// notes application makes them: a rename of the index table or of a field its content table
// feeds it from would leave triggers or the index failing afterwards, so each is tried first
// and refused, naming what would fail; the file stays byte for byte as it was and the index
// keeps answering. Read back from a second connection.
#include "journeys/FileCheck.h"
#include "journeys/Journey.h"

#include "grid/listboxcanvasClass.h"
#include "mainwindow/TABLEBROWSER.h"
#include "platform/ui/Listbox.h"

#include <QtCore/QProcess>

namespace {

const QString kNoteStore = QStringLiteral(
    "PRAGMA user_version = 3;"
    "CREATE TABLE notes(id INTEGER PRIMARY KEY, title TEXT, body TEXT);"
    "CREATE VIRTUAL TABLE notes_fts USING fts5(title, body, content='notes', content_rowid='id');"
    "CREATE TRIGGER notes_ai AFTER INSERT ON notes BEGIN"
    " INSERT INTO notes_fts(rowid, title, body) VALUES (new.id, new.title, new.body); END;"
    "CREATE TRIGGER notes_ad AFTER DELETE ON notes BEGIN"
    " INSERT INTO notes_fts(notes_fts, rowid, title, body) VALUES ('delete', old.id, old.title, old.body); END;"
    "CREATE TRIGGER notes_au AFTER UPDATE ON notes BEGIN"
    " INSERT INTO notes_fts(notes_fts, rowid, title, body) VALUES ('delete', old.id, old.title, old.body);"
    " INSERT INTO notes_fts(rowid, title, body) VALUES (new.id, new.title, new.body); END;"
    "CREATE TABLE plain(id INTEGER PRIMARY KEY, v TEXT);"
    "INSERT INTO notes VALUES (1, 'budget', 'quarterly numbers'), (2, 'garden', 'plant tulips');");

class RenameCheckJourney : public Journey {
protected:
    TABLEBROWSER &openOnStructurePage(const QString &table)
    {
        file = path(QStringLiteral("notes.sqlite"));
        return Journey::openOnStructurePage(file, kNoteStore.toUtf8(), table);
    }

    QStringList schemaTexts() const { return FileCheck::schemaTexts(file); }

    // The index as the application needs it: sound, answering MATCH, and kept by a delete.
    void expectIndexKept() const
    {
        EXPECT_EQ(FileCheck::rows(file, QStringLiteral("INSERT INTO notes_fts(notes_fts) VALUES ('integrity-check')")),
                  QStringList());
        EXPECT_EQ(FileCheck::rows(file, QStringLiteral("SELECT rowid, title FROM notes_fts WHERE notes_fts MATCH "
                                                       "'tulips'")),
                  QStringList{QStringLiteral("2|garden")});
        // The application's own delete, as the sqlite3 program runs it: the triggers still work.
        QProcess sqlite3;
        sqlite3.start(QStringLiteral("sqlite3"), {QStringLiteral("-bail"), file,
                                                  QStringLiteral("DELETE FROM notes "
                                                                 "WHERE id = 1;")});
        EXPECT_TRUE(sqlite3.waitForFinished(30000));
        EXPECT_EQ(sqlite3.exitCode(), 0) << sqlite3.readAllStandardError().toStdString();
        EXPECT_EQ(FileCheck::rows(file, QStringLiteral("SELECT rowid FROM notes_fts WHERE notes_fts MATCH 'budget'")),
                  QStringList());
        EXPECT_EQ(FileCheck::integrity(file), QStringLiteral("ok"));
    }

    void awaitMessage(const QString &text)
    {
        ASSERT_TRUE(waitFor([&] { return ui().messages.join(u'|').contains(text); }, 10000))
            << ui().messages.join(QLatin1Char('|')).toStdString();
        settle(300);
    }

    QString file;
};

// Renaming the full-text table in the table list: SQLite would rename it but leave its
// triggers writing the old name's hidden column, so every later delete or update of notes
// would fail. Refused, naming both triggers; a plain table still renames.
TEST_F(RenameCheckJourney, RenamingAFullTextTableThatItsTriggersWouldMissIsRefusedNamingThem)
{
    TABLEBROWSER &window = openOnStructurePage(QStringLiteral("notes_fts"));
    const QStringList schemaBefore = schemaTexts();
    platform::Listbox &tables = window.ListBox3();
    doubleClickListRow(tables, listRowWithText(tables, QStringLiteral("notes_fts"), 1));
    settle(300);
    key(Qt::Key_A, Qt::ControlModifier);
    type(QStringLiteral("search_index"));
    key(Qt::Key_Return);
    ASSERT_NO_FATAL_FAILURE(awaitMessage(QStringLiteral("cannot be renamed")));
    const QString message = ui().messages.join(u'|');
    EXPECT_TRUE(message.contains(QStringLiteral("error in trigger notes_ad: table search_index has no column named "
                                                "notes_fts")))
        << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("error in trigger notes_au"))) << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("nothing was renamed"))) << message.toStdString();
    EXPECT_EQ(schemaTexts(), schemaBefore);
    EXPECT_NE(listRowWithText(tables, QStringLiteral("notes_fts"), 1), -1);
    expectIndexKept();

    ui().messages.clear();
    chooseStructureTable(window, QStringLiteral("plain"));
    doubleClickListRow(tables, listRowWithText(tables, QStringLiteral("plain"), 1));
    settle(300);
    key(Qt::Key_A, Qt::ControlModifier);
    type(QStringLiteral("renamed"));
    key(Qt::Key_Return);
    ASSERT_TRUE(waitFor([&] { return FileCheck::createText(file, QStringLiteral("renamed")) != "<none>"; }, 10000))
        << ui().messages.join(u'|').toStdString();
    settle(300);
    EXPECT_EQ(ui().messages, QStringList());
}

// Renaming the field the index reads its titles from: the index would read a field that is no
// longer there. Refused, naming the full-text table.
TEST_F(RenameCheckJourney, RenamingAFieldAFullTextTableReadsIsRefusedNamingIt)
{
    TABLEBROWSER &window = openOnStructurePage(QStringLiteral("notes"));
    const QStringList schemaBefore = schemaTexts();
    listboxcanvasClass &fields = window.Listbox4();
    ASSERT_EQ(fields.cell(1, 0), QStringLiteral("title"));
    doubleClickCell(fields, 1, 0);
    settle();
    key(Qt::Key_A, Qt::ControlModifier);
    type(QStringLiteral("headline"));
    key(Qt::Key_Return);
    ASSERT_NO_FATAL_FAILURE(awaitMessage(QStringLiteral("cannot be changed")));
    const QString message = ui().messages.join(u'|');
    EXPECT_TRUE(message.contains(QStringLiteral("error in table notes_fts: no such column: T.title")))
        << message.toStdString();
    EXPECT_EQ(schemaTexts(), schemaBefore);
    expectIndexKept();
}

} // namespace
