// Field drops on names as SQLite stores them, in files made with the sqlite3 program: names in
// Latin-1 bytes (as older tools write them), which show alike here but are told apart by their
// bytes, and a field every other field is generated from. A drop removes exactly the field
// chosen, or is refused, saying why, and the file keeps its bytes.
#include "journeys/FileCheck.h"
#include "journeys/Journey.h"

#include "controls/FooterBarCanvas.h"
#include "grid/listboxcanvasClass.h"
#include "mainwindow/TABLEBROWSER.h"
#include "support/Sqlite3Program.h"

#include <QtTest/QTest>

namespace {

class StoredNameJourney : public Journey {
protected:
    TABLEBROWSER &openOnStructurePage(const QByteArray &script, const QString &table)
    {
        file = path(QStringLiteral("names.sqlite"));
        return Journey::openOnStructurePage(file, script, table);
    }
    // The field in grid row `row` dropped with the "−" button, its question answered Okay.
    void dropField(TABLEBROWSER &window, int64_t row)
    {
        clickCell(window.Listbox4(), row, 0);
        settle();
        answerNextDialog(QString(), QStringLiteral("Okay"));
        const int64_t fields = window.Listbox4().listcount();
        click(&window.ControlAs<FooterBarCanvas>(deleteFieldButton()));
        ASSERT_TRUE(waitFor(
            [&] {
                return !ui().messages.isEmpty() || (window.runningtasks == 0 && window.Listbox4().listcount() < fields);
            },
            10000));
        settle(300);
    }
    // The sqlite3 program's output for `sql` on the file, in hex where it asks for it.
    QString sqlite3Answer(const QString &sql) const
    {
        const Sqlite3Run run = runSqlite3({file, sql});
        EXPECT_TRUE(run.finished);
        return run.out.trimmed();
    }
    QStringList storedBytes() const
    {
        return FileCheck::rows(file, QStringLiteral("SELECT name || ' ' || hex(sql) FROM sqlite_master ORDER BY name"));
    }
    QString file;
};

const QByteArray kLatin1Names = "CREATE TABLE m(id INTEGER PRIMARY KEY, Gr\xF6\xDF"
                                "e TEXT, Gr\xFC\xDF"
                                "e TEXT, note TEXT);"
                                "CREATE INDEX m_note ON m(note);"
                                "INSERT INTO m VALUES (1, 'big', 'green', 'n'), (2, 'small', 'red', 'o');";

// Two names in Latin-1 bytes show alike here: dropping the first drops exactly that field, and
// the other keeps its name's bytes and its values, as the sqlite3 program reads them.
TEST_F(StoredNameJourney, DroppingAFieldWhoseNameIsNotUtf8DropsExactlyThatField)
{
    TABLEBROWSER &window = openOnStructurePage(kLatin1Names, QStringLiteral("m"));
    ASSERT_EQ(window.Listbox4().listcount(), 4);
    ASSERT_NO_FATAL_FAILURE(dropField(window, 1));
    EXPECT_EQ(ui().messages, QStringList());
    // "Gr\xFC\xDFe" in hex: the other field's name, byte for byte.
    EXPECT_EQ(sqlite3Answer(QStringLiteral("SELECT group_concat(hex(name), ' ') FROM pragma_table_info('m')")),
              QStringLiteral("6964 4772FCDF65 6E6F7465"));
    EXPECT_EQ(sqlite3Answer(QStringLiteral("SELECT * FROM m ORDER BY id")), QStringLiteral("1|green|n\n2|red|o"));
    EXPECT_EQ(sqlite3Answer(QStringLiteral("PRAGMA integrity_check")), QStringLiteral("ok"));
    EXPECT_EQ(FileCheck::createText(file, QStringLiteral("m_note")), QStringLiteral("CREATE INDEX m_note ON m(note)"));
    EXPECT_EQ(window.Listbox4().listcount(), 3);
}

// The other field's name typed over in its cell and left with Return: exactly that field is
// renamed, the first keeps its bytes, and every value stays in its field.
TEST_F(StoredNameJourney, RenamingAFieldWhoseNameIsNotUtf8RenamesExactlyThatField)
{
    TABLEBROWSER &window = openOnStructurePage(kLatin1Names, QStringLiteral("m"));
    ASSERT_EQ(window.Listbox4().listcount(), 4);
    doubleClickCell(window.Listbox4(), 2, 0);
    settle();
    key(Qt::Key_A, Qt::ControlModifier);
    type(QStringLiteral("colour"));
    key(Qt::Key_Return);
    const QString names = QStringLiteral("SELECT group_concat(hex(name), ' ') FROM pragma_table_info('m')");
    ASSERT_TRUE(
        waitFor([&] { return !ui().messages.isEmpty() || sqlite3Answer(names).contains("636F6C6F7572"); }, 10000));
    settle(300);
    EXPECT_EQ(ui().messages, QStringList());
    EXPECT_EQ(sqlite3Answer(names), QStringLiteral("6964 4772F6DF65 636F6C6F7572 6E6F7465"));
    EXPECT_EQ(sqlite3Answer(QStringLiteral("SELECT id, colour, note FROM m ORDER BY id")),
              QStringLiteral("1|green|n\n2|red|o"));
    EXPECT_EQ(sqlite3Answer(QStringLiteral("PRAGMA integrity_check")), QStringLiteral("ok"));
}

// One of the two fields that show alike dragged over the other cannot be told from it: refused,
// nothing moved. The last field dragged to the second place: the two keep their order, their
// names' bytes and their values.
TEST_F(StoredNameJourney, ReorderingFieldsWhoseNamesAreNotUtf8KeepsEachNameAndItsValues)
{
    TABLEBROWSER &window = openOnStructurePage(kLatin1Names, QStringLiteral("m"));
    listboxcanvasClass &fields = window.Listbox4();
    ASSERT_EQ(fields.listcount(), 4);
    const QStringList before = storedBytes();
    const auto drag = [&](int64_t from, int64_t to) {
        const auto middleOf = [&](int64_t row) { return int(fields.rowtop(row) + fields.defaultrowheight / 2); };
        QTest::mousePress(&fields, Qt::LeftButton, {}, QPoint(20, middleOf(from)));
        for (int y = middleOf(from); y >= middleOf(to); y -= 3) {
            QTest::mouseMove(&fields, QPoint(20, y));
            settle(20);
        }
        QTest::mouseRelease(&fields, Qt::LeftButton, {}, QPoint(20, middleOf(to)));
    };
    drag(2, 1);
    ASSERT_TRUE(waitFor([&] { return !ui().messages.isEmpty(); }, 10000));
    settle(300);
    EXPECT_TRUE(ui().messages.first().contains(QStringLiteral("cannot be told apart from another field")))
        << ui().messages.first().toStdString();
    EXPECT_EQ(storedBytes(), before);
    ui().messages.clear();

    drag(3, 1);
    const QString names = QStringLiteral("SELECT group_concat(hex(name), ' ') FROM pragma_table_info('m')");
    const QString reordered = QStringLiteral("6964 6E6F7465 4772F6DF65 4772FCDF65");
    ASSERT_TRUE(waitFor([&] { return !ui().messages.isEmpty() || sqlite3Answer(names) == reordered; }, 10000))
        << sqlite3Answer(names).toStdString();
    settle(300);
    EXPECT_EQ(ui().messages, QStringList());
    EXPECT_EQ(sqlite3Answer(QStringLiteral("SELECT * FROM m ORDER BY id")),
              QStringLiteral("1|n|big|green\n2|o|small|red"));
    EXPECT_EQ(sqlite3Answer(QStringLiteral("PRAGMA integrity_check")), QStringLiteral("ok"));
    EXPECT_EQ(FileCheck::createText(file, QStringLiteral("m_note")), QStringLiteral("CREATE INDEX m_note ON m(note)"));
}

// Every other field is generated from a: its drop would leave no field. Refused, naming the
// generated field, as where a stored field remains.
TEST_F(StoredNameJourney, DroppingTheFieldEveryOtherIsGeneratedFromNamesTheGeneratedField)
{
    TABLEBROWSER &window = openOnStructurePage("CREATE TABLE g(a INT, b INT AS (a*2)); INSERT INTO g(a) VALUES (21);",
                                               QStringLiteral("g"));
    const QStringList before = storedBytes();
    ASSERT_NO_FATAL_FAILURE(dropField(window, 0));
    EXPECT_EQ(ui().messages.join(u'|'),
              QStringLiteral("The field a cannot be removed: the generated field b is computed from it.  Change or "
                             "drop the generated field first."));
    EXPECT_EQ(storedBytes(), before);
    EXPECT_EQ(FileCheck::rows(file, QStringLiteral("SELECT a, b FROM g")), QStringList{QStringLiteral("21|42")});
}

} // namespace
