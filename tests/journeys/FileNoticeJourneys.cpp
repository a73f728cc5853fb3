// Every window on a file shows what the file holds after a write made elsewhere: statements
// of the SQL page add and delete rows of the table the same window's Content page shows, a key edit in one
// window cascades into the table another window on the same file shows, a trigger writes a
// third table. Each grid then holds what a second connection's SELECT reads, and its footer
// counts the file's records.
#include "journeys/FileCheck.h"
#include "journeys/Journey.h"

#include "grid/listboxcanvasClass.h"
#include "importexport/ImportWizard.h"
#include "mainwindow/TABLEBROWSER.h"
#include "platform/ui/PushButton.h"

#include <QtCore/QFile>
#include <QtCore/QRegularExpression>

#include <algorithm>

namespace {

const QByteArray kShop = "PRAGMA foreign_keys = ON;\n"
                         "CREATE TABLE city(city_id INTEGER PRIMARY KEY, city TEXT NOT NULL);\n"
                         "CREATE TABLE address(address_id INTEGER PRIMARY KEY, address TEXT,\n"
                         "  city_id INTEGER REFERENCES city(city_id) ON UPDATE CASCADE ON DELETE CASCADE);\n"
                         "CREATE TABLE log(id INTEGER PRIMARY KEY, what TEXT);\n"
                         "CREATE TRIGGER city_log AFTER UPDATE ON city BEGIN\n"
                         "  INSERT INTO log(what) VALUES ('city ' || new.city_id);\nEND;\n"
                         "INSERT INTO city VALUES (1, 'Lethbridge'), (2, 'Woodridge');\n"
                         "INSERT INTO address(address, city_id) VALUES ('47 Drive', 1), ('28 Boulevard', 1),\n"
                         "  ('1411 Lane', 2);\n";

class FileNoticeJourney : public Journey {
protected:
    // The grid's rows as the file's SELECT gives them ("a|b"), sorted.
    static QStringList shownRows(const listboxcanvasClass &grid)
    {
        QStringList rows;
        for (int64_t r = 0; r < grid.listcount(); ++r)
            rows << gridRow(grid, r).join(u'|');
        std::sort(rows.begin(), rows.end());
        return rows;
    }
    QStringList storedRows(const QString &table) const
    {
        QStringList rows = FileCheck::rows(file, QStringLiteral("SELECT * FROM %1").arg(table));
        std::sort(rows.begin(), rows.end());
        return rows;
    }
    // The window's grid shows `table` as the file holds it, its footer counting its records.
    void expectShowsFile(TABLEBROWSER &window, const QString &table)
    {
        const QStringList stored = storedRows(table);
        listboxcanvasClass &grid = window.Contentlistbox();
        EXPECT_TRUE(waitFor([&] { return shownRows(grid) == stored; }))
            << table.toStdString() << ": the grid shows\n  "
            << shownRows(grid).join(QStringLiteral("\n  ")).toStdString() << "\nthe file holds\n  "
            << stored.join(QStringLiteral("\n  ")).toStdString();
        const QRegularExpression counted(QStringLiteral("^Records: %1\\b").arg(stored.size()));
        EXPECT_TRUE(waitFor([&] { return counted.match(shownStatus(window)).hasMatch(); }, 3000))
            << shownStatus(window).toStdString() << " for " << stored.size() << " records";
    }
    QString file;
};

TEST_F(FileNoticeJourney, AWriteOfTheSqlPageOrOfAnotherWindowIsShownByEveryGridOnTheFile)
{
    file = path(QStringLiteral("shop.db"));
    TABLEBROWSER &first = openMadeBySqlite3(file, kShop);
    ASSERT_TRUE(chooseTable(first, QStringLiteral("address")));
    // The SQL page of the same window adds two rows to the table its Content page shows.
    startQuery(first,
               QStringLiteral("INSERT INTO address(address, city_id) VALUES ('23 Workhaven', 2), ('9 Main', 1)"));
    ASSERT_TRUE(waitFor([&] {
        return FileCheck::rows(file, QStringLiteral("SELECT count(*) FROM address")) ==
               QStringList{QStringLiteral("5")};
    }));
    ASSERT_TRUE(menu(first, {QStringLiteral("Tab"), QStringLiteral("Content")}));
    expectShowsFile(first, QStringLiteral("address"));
    // A row the SQL page deletes leaves the grid.
    startQuery(first, QStringLiteral("DELETE FROM address WHERE address_id = 2"));
    ASSERT_TRUE(waitFor([&] {
        return FileCheck::rows(file, QStringLiteral("SELECT count(*) FROM address")) ==
               QStringList{QStringLiteral("4")};
    }));
    ASSERT_TRUE(menu(first, {QStringLiteral("Tab"), QStringLiteral("Content")}));
    expectShowsFile(first, QStringLiteral("address"));

    // A second window on the same file edits a key: the children cascade, the trigger logs.
    TABLEBROWSER *second = openBeside(first, file);
    ASSERT_TRUE(second);
    ASSERT_TRUE(chooseTable(*second, QStringLiteral("city")));
    listboxcanvasClass &cities = second->Contentlistbox();
    ui().answers.push_back(platform::MsgBoxAnswer::Ok); // the cascade's question
    typeOverCell(cities, 0, QStringLiteral("city_id"), QStringLiteral("100"));
    key(Qt::Key_Return);
    ASSERT_TRUE(waitFor([&] {
        return FileCheck::rows(file, QStringLiteral("SELECT count(*) FROM address WHERE "
                                                    "city_id = 100")) == QStringList{QStringLiteral("2")};
    }));
    expectShowsFile(*second, QStringLiteral("city"));
    expectShowsFile(first, QStringLiteral("address"));
}

// A CSV import into the table the Content page shows: the grid and its footer show the rows
// the file holds once the import is written.
TEST_F(FileNoticeJourney, AnImportIntoTheShownTableIsShownByItsGrid)
{
    file = path(QStringLiteral("shop.db"));
    TABLEBROWSER &window = openMadeBySqlite3(file, kShop);
    const QString csv = path(QStringLiteral("more.csv"));
    {
        QFile out(csv);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write("address_id,address,city_id\n6,13 Elm Street,2\n7,14 Oak Road,1\n");
    }
    ASSERT_TRUE(chooseTable(window, QStringLiteral("address")));
    answerNextDialog(QString(), QStringLiteral("OK"));
    ui().openFiles.push_back(csv);
    ASSERT_TRUE(menu(window, {QStringLiteral("File"), QStringLiteral("Import"), QStringLiteral("CSV / TAB...")}));
    ASSERT_TRUE(waitFor([] { return shownWindow<ImportWizard>() != nullptr; }, 5000));
    ImportWizard &wizard = *shownWindow<ImportWizard>();
    ASSERT_TRUE(waitFor([&] { return wizard.PushButton1().Enabled(); }));
    clickControl(wizard, mapAllButton());
    settle();
    answerNextDialog(QString(), QStringLiteral("IMPORT"));
    clickControl(wizard, importButton());
    ASSERT_TRUE(waitFor([&] { return !shownWindow<ImportWizard>(); }, 30000));
    const QStringList commit{QStringLiteral("Edit"), QStringLiteral("Commit Transaction")};
    if (menuEnabled(window, commit))
        menu(window, commit);
    ASSERT_EQ(FileCheck::rows(file, QStringLiteral("SELECT count(*) FROM address")), QStringList{QStringLiteral("5")});
    expectShowsFile(window, QStringLiteral("address"));
}

} // namespace
