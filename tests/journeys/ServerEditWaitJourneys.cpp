// The Content page's writes and reads on a slow server, in two windows at once (SlowChoices.h):
// an edit written on Return (with keys typed on while it waits) or Enter, a new row's insert on Return and
// on Add, a record's copy, each with the re-read that shows what the server made of it; the
// collation a heading sort reads; the stored value an edit of a TIME cell starts from. Each
// window shows its outcome when its own reply is in, not once the other window's has come; what
// each typed reaches its server once, and the grid shows the server's value ("07" typed into an
// INTEGER column shows as the 7 the server stored).
#include "journeys/FileCheck.h"
#include "journeys/SlowChoices.h"

#include "grid/listboxcanvaseditcell.h"

namespace {

class ServerEditWaitJourney : public SlowChoiceJourney {
protected:
    // The number column each window's table is edited in.
    static QString numberColumn(const QString &table)
    {
        return table == QLatin1String("orders") ? QStringLiteral("qty") : QStringLiteral("shelf");
    }

    // The text column each window's table is sorted by.
    static QString textColumn(const QString &table)
    {
        return table == QLatin1String("orders") ? QStringLiteral("item") : QStringLiteral("code");
    }

    // The window's table chosen on the Content page, its rows loaded.
    std::function<void(TABLEBROWSER &, const QString &)> tableShown()
    {
        return [this](TABLEBROWSER &window, const QString &table) {
            EXPECT_TRUE(chooseTable(window, table));
            EXPECT_TRUE(waitFor([&] { return window.Contentlistbox().listcount() > 0; }, 5000));
        };
    }

    // "07" typed over the number cell of `row` (the last row when negative), then Return.
    static std::function<bool(TABLEBROWSER &, const QString &)> typedAndReturned(int64_t row)
    {
        return [row](TABLEBROWSER &window, const QString &table) {
            listboxcanvasClass &grid = window.Contentlistbox();
            typeOverCell(grid, row >= 0 ? row : grid.listcount() - 1, numberColumn(table), QStringLiteral("07"));
            key(Qt::Key_Return);
            return true;
        };
    }

    // The grid holds `added` rows more than its table had, and the number cell of `row` (the
    // last when negative) shows what the server stored: `stored`, 7 unless said.
    static std::function<bool(TABLEBROWSER &, const QString &)> storedSeven(int64_t row, int64_t added = 0,
                                                                            const QString &stored = QStringLiteral("7"))
    {
        return [row, added, stored](TABLEBROWSER &window, const QString &table) {
            const listboxcanvasClass &grid = window.Contentlistbox();
            if (grid.listcount() != (table == QLatin1String("orders") ? 2 : 1) + added)
                return false;
            // The write typed on into the row below has ended too.
            if (table == QLatin1String("orders") && added == 0 &&
                grid.cell(1, gridColumn(grid, QStringLiteral("qty"))) != QLatin1String("5"))
                return false;
            const int64_t at = row >= 0 ? row : grid.listcount() - 1;
            return grid.cell(at, gridColumn(grid, numberColumn(table))) == stored;
        };
    }

    std::vector<SlowChoice> slowEdits()
    {
        return {
            // In the first window the user types on into the row below while the write waits:
            // the keys reach that row's cell once the write has ended, and are written there.
            {"edit on Return, typed on",
             {QStringLiteral("Tab"), QStringLiteral("Content")},
             [](TABLEBROWSER &window, const QString &table) {
                 typedAndReturned(0)(window, table);
                 if (table == QLatin1String("orders")) {
                     // Nothing has the focus while the write waits: the keys go to the window.
                     key(Qt::Key_5);
                     key(Qt::Key_Return);
                 }
                 return true;
             },
             QStringLiteral("orders"),
             QStringLiteral("items"),
             [](const QString &table) {
                 return QStringLiteral("UPDATE %1 SET \"%2\" = 7 WHERE rowid = 1").arg(table, numberColumn(table));
             },
             storedSeven(0),
             QString(),
             tableShown()},
            // Enter ends the edit where it is, the row written as on Return.
            {"edit on Enter",
             {QStringLiteral("Tab"), QStringLiteral("Content")},
             [](TABLEBROWSER &window, const QString &table) {
                 listboxcanvasClass &grid = window.Contentlistbox();
                 typeOverCell(grid, 0, numberColumn(table), QStringLiteral("08"));
                 key(Qt::Key_Enter);
                 return true;
             },
             QStringLiteral("orders"),
             QStringLiteral("items"),
             [](const QString &table) {
                 return QStringLiteral("UPDATE %1 SET \"%2\" = 8 WHERE rowid = 1").arg(table, numberColumn(table));
             },
             storedSeven(0, 0, QStringLiteral("8")),
             QString(),
             tableShown()},
            // The new row is read back by the row id the server gave it.
            {"new row on Return",
             {QStringLiteral("Tab"), QStringLiteral("Content")},
             typedAndReturned(-1),
             QStringLiteral("orders"),
             QStringLiteral("items"),
             [](const QString &table) {
                 return QStringLiteral("INSERT INTO %1\n(\"%2\") VALUES ('07')").arg(table, numberColumn(table));
             },
             storedSeven(-1, 1),
             QString(),
             [this](TABLEBROWSER &window, const QString &table) {
                 tableShown()(window, table);
                 pressFooterButton(window, addRecordButton());
                 settle(200);
             }},
            // The copy shows below its record, with the row id the server gave it.
            {"Duplicate",
             {QStringLiteral("Tab"), QStringLiteral("Content")},
             [](TABLEBROWSER &window, const QString &) {
                 pressFooterButton(window, duplicateButton());
                 return true;
             },
             QStringLiteral("orders"),
             QStringLiteral("items"),
             [](const QString &table) {
                 const QString columns = table == QLatin1String("orders") ? QStringLiteral("\"item\",\"qty\",\"at\"")
                                                                          : QStringLiteral("\"code\",\"shelf\",\"at\"");
                 return QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM %1 WHERE rowid = 1").arg(table, columns);
             },
             [](TABLEBROWSER &window, const QString &table) {
                 const listboxcanvasClass &grid = window.Contentlistbox();
                 if (table == QLatin1String("items"))
                     return grid.listcount() == 3 && gridRow(grid, 1).mid(0, 2) == QStringList{"A7", "8"};
                 return grid.listcount() == 4 && gridRow(grid, 1).mid(0, 3) == QStringList{"4", "pen", "8"};
             },
             QString(),
             [this](TABLEBROWSER &window, const QString &table) {
                 tableShown()(window, table);
                 clickCell(window.Contentlistbox(), 0, 0);
                 settle(200);
             }},
            // The sort reads the column's collation from the table's definition first.
            {"heading sort",
             {QStringLiteral("Tab"), QStringLiteral("Content")},
             [](TABLEBROWSER &window, const QString &table) {
                 listboxcanvasClass &grid = window.Contentlistbox();
                 clickHeading(grid, gridColumn(grid, textColumn(table)));
                 return true;
             },
             QStringLiteral("orders"),
             QStringLiteral("items"),
             [](const QString &table) {
                 return QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = '%1'").arg(table);
             },
             // Its first row was the first record's ("pen", "A7"); sorted, a NULL comes first.
             [](TABLEBROWSER &window, const QString &table) {
                 const listboxcanvasClass &grid = window.Contentlistbox();
                 return grid.listcount() > 1 && grid.cellisnull(0, gridColumn(grid, textColumn(table)));
             },
             QString(),
             tableShown()},
            // A TIME cell shows its time of day; its edit starts from the stored date and time.
            {"edit of a cell shown in another form",
             {QStringLiteral("Tab"), QStringLiteral("Content")},
             [](TABLEBROWSER &window, const QString &) {
                 listboxcanvasClass &grid = window.Contentlistbox();
                 doubleClickCell(grid, 0, gridColumn(grid, QStringLiteral("at")));
                 return true;
             },
             QStringLiteral("orders"),
             QStringLiteral("items"),
             [](const QString &table) { return QStringLiteral("SELECT \"at\" FROM %1 WHERE rowid = 1").arg(table); },
             [](TABLEBROWSER &window, const QString &) {
                 const listboxcanvasClass &grid = window.Contentlistbox();
                 return grid.activecell && grid.activecell->isVisible() &&
                        grid.activecell->Text() == QLatin1String("2024-01-02 10:30:00");
             },
             QString(),
             [this](TABLEBROWSER &window, const QString &table) {
                 tableShown()(window, table);
                 const listboxcanvasClass &grid = window.Contentlistbox();
                 EXPECT_EQ(grid.cell(0, gridColumn(grid, QStringLiteral("at"))), QStringLiteral("10:30:00"));
             }},
            // Add pressed on a new row writes it, reads it back and opens the next new row.
            {"new row, then Add",
             {QStringLiteral("Tab"), QStringLiteral("Content")},
             [](TABLEBROWSER &window, const QString &table) {
                 listboxcanvasClass &grid = window.Contentlistbox();
                 typeOverCell(grid, grid.listcount() - 1, numberColumn(table), QStringLiteral("07"));
                 pressFooterButton(window, addRecordButton());
                 return true;
             },
             QStringLiteral("orders"),
             QStringLiteral("items"),
             [](const QString &table) {
                 return QStringLiteral("INSERT INTO %1\n(\"%2\") VALUES ('07')").arg(table, numberColumn(table));
             },
             [](TABLEBROWSER &window, const QString &table) {
                 const listboxcanvasClass &grid = window.Contentlistbox();
                 const int64_t rows = table == QLatin1String("orders") ? 4 : 3;
                 return grid.listcount() == rows + 2 &&
                        grid.cell(rows, gridColumn(grid, numberColumn(table))) == QLatin1String("7");
             },
             QString(),
             [this](TABLEBROWSER &window, const QString &table) {
                 tableShown()(window, table);
                 pressFooterButton(window, addRecordButton());
                 settle(200);
             }},
        };
    }
};

// Each window's write is shown when its own reply is in; the servers hold what was typed, once.
TEST_F(ServerEditWaitJourney, EachWindowsWriteIsShownWhenItsOwnReplyArrives)
{
    // Each table's first record has a time of day, kept with its date.
    for (const auto &[file, table] : {std::pair{salesPath, "orders"}, std::pair{stockPath, "items"}})
        SqlFixture::run(file, QStringLiteral("ALTER TABLE %1 ADD COLUMN at TIME;"
                                             "UPDATE %1 SET at = '2024-01-02 10:30:00' WHERE rowid = 1;")
                                  .arg(QLatin1String(table)));
    const auto [first, second] = twoServerWindows();
    expectEachShownWhenItsOwnReplyArrives(first, second, slowEdits());
    EXPECT_EQ(FileCheck::rows(salesPath, QStringLiteral("SELECT id, item, qty FROM orders")),
              (QStringList{"1|pen|8", "2|ink|5", "3|<null>|7", "4|pen|8", "5|<null>|7"}));
    EXPECT_EQ(FileCheck::rows(stockPath, QStringLiteral("SELECT code, shelf FROM items")),
              (QStringList{"A7|8", "<null>|7", "A7|8", "<null>|7"}));
}

} // namespace
