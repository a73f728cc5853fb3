// Writes that change rows besides the one written, on files made with the sqlite3 program: a
// UNIQUE column that resolves its conflicts by REPLACE, a trigger that deletes from its own
// table, one that inserts into it, a foreign key that cascades into the same table. After each
// the grid shows what the file holds, the user hears of the rows a REPLACE deleted, and the
// rows left edit as any other.
#include "journeys/FileCheck.h"
#include "journeys/SingleRecordJourney.h"

#include "grid/listboxcanvasClass.h"
#include "mainwindow/TABLEBROWSER.h"

namespace {

const QByteArray kTables =
    "CREATE TABLE tags(id INTEGER PRIMARY KEY, k TEXT UNIQUE ON CONFLICT REPLACE);\n"
    "INSERT INTO tags VALUES (1, 'a'), (2, 'b'), (3, 'c');\n"
    "CREATE TABLE chores(id INTEGER PRIMARY KEY, k TEXT, done INTEGER);\n"
    "INSERT INTO chores VALUES (1, 'dishes', 1), (2, 'laundry', 0), (3, 'garden', 0);\n"
    "CREATE TRIGGER chores_done AFTER UPDATE OF done ON chores BEGIN\n"
    "  DELETE FROM chores WHERE done = 1 AND id <> new.id;\nEND;\n"
    "CREATE TABLE orders(id INTEGER PRIMARY KEY, k TEXT);\n"
    "INSERT INTO orders VALUES (1, 'order');\n"
    "CREATE TRIGGER orders_receipt AFTER INSERT ON orders WHEN new.k = 'order' BEGIN\n"
    "  INSERT INTO orders(k) VALUES ('receipt');\nEND;\n"
    "CREATE TABLE folders(id INTEGER PRIMARY KEY, parent INTEGER REFERENCES folders(id) ON DELETE CASCADE, k TEXT);\n"
    "INSERT INTO folders VALUES (1, NULL, 'root'), (2, 1, 'docs'), (3, 2, 'letters'), (4, NULL, 'other');\n";

class WriteEffectJourney : public SingleRecordJourney {
protected:
    QStringList messages() const { return ScriptedUI::instance().messages; }

    int64_t rowWithId(const listboxcanvasClass &grid, const QString &id) const
    {
        return gridColumnCells(grid, QStringLiteral("id")).indexOf(id);
    }
};

TEST_F(WriteEffectJourney, RowsAWriteTookOrAddedShowAsTheFileHoldsThem)
{
    TABLEBROWSER &window = openMadeBySqlite3(QStringLiteral("effects.db"), QString::fromUtf8(kTables));
    listboxcanvasClass &grid = window.Contentlistbox();
    enum class Step { Edit, Add, Delete };
    struct Case {
        const char *table;
        Step step;
        const char *id, *column, *typed;
        const char *told; // what the user hears of the rows SQLite took; "" for nothing
    };
    const Case cases[] = {
        {"tags", Step::Edit, "3", "k", "a",
         "SQLite deleted 1 other row that held the same value, as the table's ON CONFLICT REPLACE rule does."},
        {"chores", Step::Edit, "2", "done", "1", ""}, // the trigger deletes row 1
        {"orders", Step::Add, "", "k", "order", ""},  // the trigger adds a receipt
        // The cascade takes rows 2 and 3, asked nothing, and told afterwards.
        {"folders", Step::Delete, "1", "k", "",
         "SQLite changed other rows with it: 2 other rows of folders are deleted with it."},
    };
    for (const Case &c : cases) {
        const QString table = QString::fromLatin1(c.table);
        ui().reset();
        ASSERT_TRUE(chooseTable(window, table));
        const int64_t column = gridColumn(grid, QString::fromLatin1(c.column));
        if (c.step == Step::Edit) {
            typeOverCell(grid, rowWithId(grid, QString::fromLatin1(c.id)), QString::fromLatin1(c.column),
                         QString::fromLatin1(c.typed));
            key(Qt::Key_Return);
        } else if (c.step == Step::Add) {
            pressFooterButton(window, addRecordButton());
            key(Qt::Key_Tab);
            type(QString::fromLatin1(c.typed));
            key(Qt::Key_Return);
        } else {
            clickCell(grid, rowWithId(grid, QString::fromLatin1(c.id)), column);
            pressFooterButton(window, deleteSelectedButton());
        }
        const QStringList stored = FileCheck::rows(file, QStringLiteral("SELECT id FROM %1 ORDER BY id").arg(table));
        EXPECT_TRUE(waitFor([&] { return gridColumnCells(grid, QStringLiteral("id")) == stored; }))
            << c.table << ": the grid shows " << gridColumnCells(grid, QStringLiteral("id")).join(u',').toStdString()
            << ", the file holds " << stored.join(u',').toStdString();
        EXPECT_EQ(messages(), *c.told ? QStringList{QString::fromLatin1(c.told)} : QStringList()) << c.table;
        // A row left over edits as any other: the grid holds no row the file has lost.
        const int64_t last = grid.listcount() - 1;
        ASSERT_GE(last, 0) << c.table;
        const QString lastId = grid.cell(last, gridColumn(grid, QStringLiteral("id")));
        typeOverCell(grid, last, QStringLiteral("k"), QStringLiteral("edited"));
        key(Qt::Key_Return);
        settle(200);
        EXPECT_EQ(messages(), *c.told ? QStringList{QString::fromLatin1(c.told)} : QStringList()) << c.table;
        EXPECT_EQ(FileCheck::rows(file, QStringLiteral("SELECT k FROM %1 WHERE id = %2").arg(table, lastId)),
                  QStringList({QStringLiteral("edited")}))
            << c.table;
    }
    EXPECT_FILE_SOUND(file);
}

// The single-record view's write reads the grid's rows again as the grid's own does.
TEST_F(WriteEffectJourney, AFormWriteThatTakesOtherRowsShowsTheRowsLeft)
{
    TABLEBROWSER &window = openMadeBySqlite3(QStringLiteral("effects.db"), QString::fromUtf8(kTables));
    ASSERT_TRUE(chooseTable(window, QStringLiteral("chores")));
    listboxcanvasClass &grid = window.Contentlistbox();
    SINGLERECORDVIEW *form = openForm(grid, rowWithId(grid, QStringLiteral("2")));
    ASSERT_TRUE(form);
    typeAtEnd(field(*form, QStringLiteral("done")), QStringLiteral("1")); // "0" becomes "01": done
    pressUpdate(*form);
    closeByCloseBox(form);
    EXPECT_EQ(messages(), QStringList());
    EXPECT_EQ(FileCheck::rows(file, QStringLiteral("SELECT id FROM chores ORDER BY id")),
              QStringList({QStringLiteral("2"), QStringLiteral("3")}));
    EXPECT_TRUE(waitFor([&] {
        return gridColumnCells(grid, QStringLiteral("id")) == QStringList({QStringLiteral("2"), QStringLiteral("3")});
    })) << gridColumnCells(grid, QStringLiteral("id")).join(u',').toStdString();
}

} // namespace
