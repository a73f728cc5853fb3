// Structure page journeys: fields changed through the field grid with the mouse and the
// keyboard, and the file read back from a second connection.
#include "journeys/FileCheck.h"
#include "journeys/Journey.h"

#include "grid/listboxcanvasClass.h"
#include "mainwindow/TABLEBROWSER.h"
#include "platform/Listbox.h"
#include "support/SqlFixture.h"

namespace {

class StructureJourney : public Journey {
protected:
    TABLEBROWSER &openOnStructurePage(const QString &script, const QString &table)
    {
        file = path(QStringLiteral("shop.sqlite"));
        SqlFixture::run(file, script);
        ui().openFiles.push_back(file);
        launch();
        TABLEBROWSER &window = front();
        menu(window, {QStringLiteral("Tab"), QStringLiteral("Structure")});
        settle();
        chooseStructureTable(window, table);
        return window;
    }

    QString file;
};

TEST_F(StructureJourney, RenamingAFieldByTypingItsNewNameKeepsRowsIndexesAndViews)
{
    TABLEBROWSER &window = openOnStructurePage(
        QStringLiteral("CREATE TABLE people(id INTEGER PRIMARY KEY, name TEXT, age INTEGER);"
                       "INSERT INTO people VALUES (1, 'Ann', 31), (2, NULL, 7);"
                       "CREATE INDEX people_name ON people(name);"
                       "CREATE VIEW names AS SELECT name FROM people;"),
        QStringLiteral("people"));
    listboxcanvasClass &fields = window.Listbox4();
    ASSERT_EQ(fields.listcount(), 3);
    ASSERT_EQ(fields.cell(1, 0), QStringLiteral("name"));
    doubleClickCell(fields, 1, 0);
    settle();
    key(Qt::Key_A, Qt::ControlModifier);
    type(QStringLiteral("full_name"));
    // A click below the rows ends the edit and writes the row.
    click(&fields, QPoint(40, int(fields.rowtop(2) + 3 * fields.defaultrowheight)));
    ASSERT_TRUE(waitFor([&] { return FileCheck::createText(file, QStringLiteral("people")).contains(QStringLiteral("full_name")); },
                        5000))
        << FileCheck::createText(file, QStringLiteral("people")).toStdString() << " / "
        << ui().messages.join(QLatin1Char('|')).toStdString();
    settle(300);
    EXPECT_EQ(FileCheck::rows(file, QStringLiteral("SELECT id, full_name, age FROM people ORDER BY id")),
              QStringList({QStringLiteral("1|Ann|31"), QStringLiteral("2|<null>|7")}));
    EXPECT_FILE_SOUND(file);
    EXPECT_EQ(FileCheck::schema(file), QStringList({QStringLiteral("index people_name on people"),
                                                    QStringLiteral("table people on people"),
                                                    QStringLiteral("view names on names")}));
    EXPECT_TRUE(FileCheck::createText(file, QStringLiteral("people_name")).contains(QStringLiteral("full_name")));
    EXPECT_EQ(FileCheck::rows(file, QStringLiteral("SELECT * FROM names ORDER BY 1")),
              QStringList({QStringLiteral("<null>"), QStringLiteral("Ann")}));
}

} // namespace
