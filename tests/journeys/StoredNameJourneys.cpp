// Field drops on names as SQLite stores them, in files made with the sqlite3 program: names in
// Latin-1 bytes (as older tools write them), which read alike here, and a field every other
// field is generated from. Each drop that cannot be made exactly is refused, saying why, and the
// file keeps its bytes.
#include "journeys/FileCheck.h"
#include "journeys/Journey.h"

#include "controls/FooterBarCanvas.h"
#include "grid/listboxcanvasClass.h"
#include "mainwindow/TABLEBROWSER.h"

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
        click(&window.ControlAs<FooterBarCanvas>(deleteFieldButton()));
        ASSERT_TRUE(waitFor([&] { return !ui().messages.isEmpty(); }, 10000));
        settle(300);
    }
    QStringList storedBytes() const
    {
        return FileCheck::rows(file, QStringLiteral("SELECT name || ' ' || hex(sql) FROM sqlite_master ORDER BY name"));
    }
    QString file;
};

// Two names in Latin-1 bytes read alike here: dropping the first would drop both fields and
// the other's data. Refused, saying why; the names' bytes and both fields' rows stay.
TEST_F(StoredNameJourney, DroppingAFieldWhoseNameIsNotUtf8IsRefusedAndKeepsEveryField)
{
    TABLEBROWSER &window = openOnStructurePage(QByteArray("CREATE TABLE m(id INTEGER PRIMARY KEY, Gr\xF6\xDF"
                                                          "e TEXT, Gr\xFC\xDF"
                                                          "e TEXT, note TEXT);"
                                                          "INSERT INTO m VALUES (1, 'big', 'green', 'n');"),
                                               QStringLiteral("m"));
    const QStringList before = storedBytes();
    ASSERT_EQ(window.Listbox4().listcount(), 4);
    ASSERT_NO_FATAL_FAILURE(dropField(window, 1));
    const QString message = ui().messages.join(u'|');
    EXPECT_TRUE(message.contains(QStringLiteral("stored in bytes that are not UTF-8 text"))) << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("Nothing was changed."))) << message.toStdString();
    EXPECT_EQ(storedBytes(), before);
    EXPECT_EQ(FileCheck::rows(file, QStringLiteral("SELECT * FROM m")), QStringList{QStringLiteral("1|big|green|n")});
    EXPECT_EQ(FileCheck::integrity(file), QStringLiteral("ok"));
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
              QStringLiteral("The field a cannot be removed: used by the generated field b.  Change or drop the "
                             "generated field first."));
    EXPECT_EQ(storedBytes(), before);
    EXPECT_EQ(FileCheck::rows(file, QStringLiteral("SELECT a, b FROM g")), QStringList{QStringLiteral("21|42")});
}

} // namespace
