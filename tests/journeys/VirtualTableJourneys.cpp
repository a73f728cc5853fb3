// Structure actions on virtual tables and their shadow tables, in a file made with the sqlite3
// program as applications make them: an FTS5 index kept by triggers, a contentless FTS4 table
// and an R*Tree. Each action the table does not allow is refused in words that say what the
// table is and what it allows, and the file stays byte for byte as it was.
#include "journeys/FileCheck.h"
#include "journeys/Journey.h"

#include "controls/FooterBarCanvas.h"
#include "grid/listboxcanvasClass.h"
#include "mainwindow/TABLEBROWSER.h"
#include "platform/ui/Listbox.h"
#include "support/Screenshot.h"

namespace {

const QString kFile =
    QStringLiteral("CREATE TABLE notes(id INTEGER PRIMARY KEY, title TEXT, body TEXT);"
                   "CREATE VIRTUAL TABLE notes_fts USING fts5(title, body, content='notes', content_rowid='id');"
                   "CREATE TRIGGER notes_ai AFTER INSERT ON notes BEGIN"
                   " INSERT INTO notes_fts(rowid, title, body) VALUES (new.id, new.title, new.body); END;"
                   "CREATE VIRTUAL TABLE words USING fts4(content='', word);"
                   "CREATE VIRTUAL TABLE places USING rtree(id, minx, maxx, miny, maxy);"
                   "INSERT INTO notes VALUES (1, 'budget', 'quarterly numbers');"
                   "INSERT INTO words(docid, word) VALUES (1, 'tulip');"
                   "INSERT INTO places VALUES (1, 0, 1, 0, 1);"
                   "CREATE TABLE notes_fts2(x);");

enum class Action { RenameField, DropField, Duplicate, Drop };

class VirtualTableJourney : public Journey {
protected:
    TABLEBROWSER &open()
    {
        file = path(QStringLiteral("library.sqlite"));
        return Journey::openOnStructurePage(file, kFile.toUtf8());
    }
    QStringList schemaTexts() const { return FileCheck::schemaTexts(file); }
    // The action as a user takes it on the table shown.
    void take(TABLEBROWSER &window, Action action)
    {
        listboxcanvasClass &fields = window.Listbox4();
        switch (action) {
        case Action::RenameField:
            doubleClickCell(fields, 0, 0);
            settle();
            key(Qt::Key_A, Qt::ControlModifier);
            type(QStringLiteral("renamed"));
            key(Qt::Key_Return);
            break;
        case Action::DropField:
            clickCell(fields, 0, 0);
            settle();
            click(&window.ControlAs<FooterBarCanvas>(deleteFieldButton()));
            break;
        case Action::Duplicate: click(&window.ControlAs<FooterBarCanvas>(duplicateTableButton())); break;
        case Action::Drop: click(&window.ControlAs<FooterBarCanvas>(dropTableButton())); break;
        }
    }
    QString file;
};

// One action on one table, and the words its refusal must begin with.
struct Refused {
    const char *table;
    Action action;
    const char *says;
};

TEST_F(VirtualTableJourney, EachActionAVirtualOrShadowTableDoesNotAllowSaysWhatTheTableIs)
{
    TABLEBROWSER &window = open();
    const QStringList schemaBefore = schemaTexts();
    const Refused cases[] = {
        {"notes_fts", Action::RenameField, "The table notes_fts is a full-text (FTS5) table"},
        {"places", Action::DropField, "The table places is an R*Tree table"},
        {"words", Action::Duplicate, "The table words is a full-text (FTS4) table"},
        {"notes_fts_data", Action::Drop, "The table notes_fts_data is kept by a full-text (FTS5) table, notes_fts"},
    };
    for (const Refused &c : cases) {
        SCOPED_TRACE(std::string(c.table) + " action " + std::to_string(int(c.action)));
        ui().messages.clear();
        chooseStructureTable(window, QString::fromLatin1(c.table));
        take(window, c.action);
        ASSERT_TRUE(waitFor([&] { return !ui().messages.isEmpty(); }, 10000));
        settle(300);
        const QString message = ui().messages.join(u'|');
        EXPECT_TRUE(message.startsWith(QString::fromLatin1(c.says))) << message.toStdString();
        EXPECT_TRUE(message.contains(QStringLiteral("nothing was changed"))) << message.toStdString();
        EXPECT_EQ(schemaTexts(), schemaBefore);
    }
    EXPECT_EQ(FileCheck::integrity(file), QStringLiteral("ok"));
    EXPECT_EQ(FileCheck::rows(file, QStringLiteral("INSERT INTO notes_fts(notes_fts) VALUES ('integrity-check')")),
              QStringList());
}

// The table list keeps each virtual table's shadow tables together under it, even where
// another table's name sorts between them.
TEST_F(VirtualTableJourney, TheTableListKeepsShadowTablesUnderTheirVirtualTable)
{
    TABLEBROWSER &window = open();
    platform::Listbox &tables = window.ListBox3();
    saveScreenshot(&tables, QStringLiteral("table_list_virtual_tables"));
    const int owner = listRowWithText(tables, QStringLiteral("notes_fts"), 1);
    const int other = listRowWithText(tables, QStringLiteral("notes_fts2"), 1);
    ASSERT_GE(owner, 0);
    for (const char *shadow : {"notes_fts_config", "notes_fts_data", "notes_fts_docsize", "notes_fts_idx"}) {
        const int row = listRowWithText(tables, QString::fromLatin1(shadow), 1);
        EXPECT_GT(row, owner) << shadow;
        EXPECT_LT(row, other) << shadow;
    }
    EXPECT_EQ(listRowWithText(tables, QStringLiteral("places_node"), 1),
              listRowWithText(tables, QStringLiteral("places"), 1) + 1);
}

} // namespace
