// Tables found by a key SQLite does not number, and a column with binary data among its texts,
// on a file made with the sqlite3 program: Duplicate says before trying that a copy would break
// the key, the single-record view is titled by the key's name, and Return passes over a cell it
// could not open as text without raising a box that would take the next keys.
#include "journeys/FileCheck.h"
#include "journeys/SingleRecordJourney.h"

#include "grid/listboxcanvasClass.h"
#include "mainwindow/TABLEBROWSER.h"

namespace {

const QString kTables =
    QStringLiteral("CREATE TABLE codes(code TEXT PRIMARY KEY, name TEXT);\n"
                   "INSERT INTO codes VALUES ('C', 'cee'), ('D', 'dee');\n"
                   "CREATE TABLE letters(code TEXT PRIMARY KEY, name TEXT) WITHOUT ROWID;\n"
                   "INSERT INTO letters VALUES ('C', 'cee');\n"
                   "CREATE TABLE counts(n INT PRIMARY KEY, name TEXT);\n"
                   "INSERT INTO counts VALUES (1, 'one');\n"
                   "CREATE TABLE plain(id INTEGER PRIMARY KEY, name TEXT);\n"
                   "INSERT INTO plain VALUES (1, 'one');\n"
                   "CREATE TABLE files(id INTEGER PRIMARY KEY, data);\n"
                   "INSERT INTO files VALUES (1, 'first'), (2, x'00ff10'), (3, 'third'), (4, x'0102');\n");

class TextKeyJourney : public SingleRecordJourney {
protected:
    QStringList messages() const { return ScriptedUI::instance().messages; }
};

TEST_F(TextKeyJourney, DuplicateSaysWhenACopyWouldBreakTheKey)
{
    TABLEBROWSER &window = openMadeBySqlite3(QStringLiteral("keys.db"), kTables);
    listboxcanvasClass &grid = window.Contentlistbox();
    struct Case {
        const char *table, *key; // no key: the copy is made
    };
    const Case cases[] = {{"codes", "code"}, {"letters", "code"}, {"counts", "n"}, {"plain", nullptr}};
    for (const Case &c : cases) {
        const QString table = QString::fromLatin1(c.table);
        const QStringList before = FileCheck::rows(file, QStringLiteral("SELECT * FROM %1").arg(table));
        ASSERT_TRUE(chooseTable(window, table));
        ui().reset();
        clickCell(grid, 0, gridColumn(grid, QStringLiteral("name")));
        pressFooterButton(window, duplicateButton());
        settle(200);
        if (c.key) {
            EXPECT_EQ(messages(),
                      QStringList(
                          QStringLiteral("The key of this table, %1, is not numbered by SQLite: a copy would hold the "
                                         "same %1 as its record, which the key's UNIQUE rule refuses, so nothing was "
                                         "copied. Add a record with a %1 of its own instead.")
                              .arg(QString::fromLatin1(c.key))))
                << c.table;
            EXPECT_EQ(FileCheck::rows(file, QStringLiteral("SELECT * FROM %1").arg(table)), before) << c.table;
        } else {
            EXPECT_EQ(messages(), QStringList()) << c.table;
            EXPECT_EQ(FileCheck::rows(file, QStringLiteral("SELECT * FROM %1").arg(table)),
                      QStringList({QStringLiteral("1|one"), QStringLiteral("2|one")}));
        }
    }
}

// The view's title names what finds the row: the key of a table without a row id, else ROWID.
TEST_F(TextKeyJourney, TheSingleRecordViewIsTitledByWhatFindsTheRow)
{
    TABLEBROWSER &window = openMadeBySqlite3(QStringLiteral("keys.db"), kTables);
    listboxcanvasClass &grid = window.Contentlistbox();
    const QStringList tables = {QStringLiteral("letters"), QStringLiteral("plain")};
    const QStringList titles = {QStringLiteral("Single Record View: code 'C'"),
                                QStringLiteral("Single Record View: ROWID 1")};
    for (qsizetype i = 0; i < tables.size(); ++i) {
        ASSERT_TRUE(chooseTable(window, tables[i]));
        SINGLERECORDVIEW *form = openForm(grid, 0);
        ASSERT_TRUE(form) << tables[i].toStdString();
        EXPECT_EQ(form->windowTitle(), titles[i]);
        closeByCloseBox(form);
        settle();
    }
}

// Return moves the edit down its column past the cells with binary data; the keys typed next
// go into the next text cell and nothing else is said or written.
TEST_F(TextKeyJourney, ReturnPassesOverBinaryCells)
{
    TABLEBROWSER &window = openMadeBySqlite3(QStringLiteral("keys.db"), kTables);
    ASSERT_TRUE(chooseTable(window, QStringLiteral("files")));
    listboxcanvasClass &grid = window.Contentlistbox();
    typeOverCell(grid, 0, QStringLiteral("data"), QStringLiteral("1st"));
    key(Qt::Key_Return);
    settle(200);
    EXPECT_EQ(grid.editrow, 2);
    key(Qt::Key_A, Qt::ControlModifier);
    type(QStringLiteral("3rd"));
    key(Qt::Key_Return);
    settle(200);
    EXPECT_EQ(messages(), QStringList());
    EXPECT_EQ(FileCheck::rows(file, QStringLiteral("SELECT id, quote(data) FROM files ORDER BY id")),
              QStringList({QStringLiteral("1|'1st'"), QStringLiteral("2|X'00FF10'"), QStringLiteral("3|'3rd'"),
                           QStringLiteral("4|X'0102'")}));
    EXPECT_FILE_SOUND(file);
}

} // namespace
