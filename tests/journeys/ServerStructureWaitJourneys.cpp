// The Structure page's commands on two windows of one slow server: each
// command's first statement (the read that decides whether it may go on, or the
// statement it sends) is answered far faster for the first window than for the
// second, which makes the same command while the first waits. Each window must
// show what its command leads to (the question it asks, the lists it changes,
// the table it rebuilds) once its own reply is in, not once the other window's
// has come, as a wait nested on the interface thread would have it.
#include "journeys/SlowChoices.h"

#include "controls/FooterBarCanvas.h"
#include "editors/tableviewereditor1.h"
#include "platform/ui/Listbox.h"
#include "platform/ui/ProgressWheel.h"
#include "prefs/Prefsmodule.h"
#include "structure/TableActionSql.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QTreeWidget>

#include <set>

namespace {

class ServerStructureWaitJourney : public SlowChoiceJourney {
protected:
    // The server file that holds `table`.
    QString fileOf(const QString &table) const { return table == QLatin1String("orders") ? salesPath : stockPath; }

    static platform::Listbox &indexList(TABLEBROWSER &window)
    {
        return window.ControlAs<platform::Listbox>(structureIndexList());
    }

    // `table` shown on the Structure page, its fields in the grid.
    static void showing(TABLEBROWSER &window, const QString &table)
    {
        menu(window, {QStringLiteral("Tab"), QStringLiteral("Structure")});
        chooseStructureTable(window, table);
        EXPECT_TRUE(waitFor([&] { return window.Listbox4().listcount() > 1; }, 5000));
        settle(100);
    }

    // A press on the Structure page's footer button `button`.
    static std::function<bool(TABLEBROWSER &, const QString &)> pressing(const QString &button)
    {
        return [button](TABLEBROWSER &window, const QString &) {
            click(&window.ControlAs<FooterBarCanvas>(button));
            return true;
        };
    }

    // `table` shown, and the next question it asks answered with Cancel (what it
    // said kept).
    std::function<void(TABLEBROWSER &, const QString &)> showingAndCancelling()
    {
        return [this](TABLEBROWSER &window, const QString &table) {
            showing(window, table);
            answerNextDialog(QString(), QStringLiteral("Cancel"));
        };
    }

    // The index sideIndex(table), made by another program, shown in the index list and selected.
    void sideIndexSelected(TABLEBROWSER &window, const QString &table)
    {
        SqlFixture::run(
            fileOf(table),
            QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2(%3)").arg(sideIndex(table), table, movedFirst(table)));
        showing(window, table);
        click(&window.ControlAs<FooterBarCanvas>(QStringLiteral("Canvas121")));
        // The refresh empties the field grid at once and fills both lists when read.
        EXPECT_TRUE(waitFor([&] {
            return window.Listbox4().listcount() > 1 && listRowWithText(indexList(window), sideIndex(table)) >= 0;
        }));
        settle(100);
        clickListRow(indexList(window), listRowWithText(indexList(window), sideIndex(table)));
    }

    // The index sideIndex(table) is gone from the index list.
    static bool sideIndexGone(TABLEBROWSER &window, const QString &table)
    {
        return listRowWithText(indexList(window), sideIndex(table)) < 0;
    }

    // What the window's open transaction holds committed; manual-commit mode stays.
    static void committed(TABLEBROWSER &window)
    {
        Toolbar1 &bar = window.Toolbar11();
        if (!bar.CommitButton->Enabled())
            return;
        clickToolItem(window, bar.CommitButton);
        EXPECT_TRUE(waitFor([&] { return bar.BeginButton->Enabled() && !bar.CommitButton->Enabled(); }, 5000));
    }

    // A question that names `words` and the item has been asked.
    std::function<bool(TABLEBROWSER &, const QString &)> asked(const QString &words)
    {
        return [this, words](TABLEBROWSER &, const QString &item) {
            return std::any_of(dialogTexts.begin(), dialogTexts.end(),
                               [&](const QString &text) { return text.contains(words + item); });
        };
    }

    // The next name sheet answered with `name`, its proposal typed over, then OK.
    void answerNameSheet(const QString &name)
    {
        ui().dialogActions.push_back([name](QDialog *dialog) {
            auto *field = dialog->findChild<QLineEdit *>();
            ASSERT_NE(field, nullptr);
            field->setFocus();
            QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(field, name);
            pressButton(dialog, QStringLiteral("OK"));
        });
    }

    // The table's name in the table list typed over with renamed(table), then
    // Return. The typing starts once the name's editor has the focus, not once
    // every task has ended: another window's wait must not hold this command back.
    static bool renaming(TABLEBROWSER &window, const QString &table)
    {
        platform::Listbox &tables = window.ListBox3();
        doubleClickListRow(tables, listRowWithText(tables, table, 1));
        const bool editing = waitFor(
            [&] {
                QWidget *focus = QApplication::focusWidget();
                return qobject_cast<QLineEdit *>(focus) && tables.tree()->isAncestorOf(focus);
            },
            5000);
        key(Qt::Key_A, Qt::ControlModifier);
        type(renamed(table));
        key(Qt::Key_Return);
        return editing;
    }

    // The Content page's table chooser offers the table under its new name: the
    // rename is made.
    static bool chooserOffers(TABLEBROWSER &window, const QString &table)
    {
        const auto &chooser = window.ControlAs<platform::PopupMenu>(tableChooser());
        for (int row = 0; row < chooser.ListCount(); ++row)
            if (chooser.List(row) == renamed(table))
                return true;
        return false;
    }

    // The busy wheel of the Structure page has turned and stopped, and the field
    // grid then shows `done`: the table's change is made.
    static std::function<bool(TABLEBROWSER &, const QString &)>
    changedToShow(const std::function<bool(const listboxcanvasClass &, const QString &table)> &done)
    {
        auto turned = std::make_shared<std::set<TABLEBROWSER *>>();
        return [turned, done](TABLEBROWSER &window, const QString &table) {
            if (window.ControlAs<platform::ProgressWheel>(QStringLiteral("ProgressWheel2")).Visible()) {
                turned->insert(&window);
                return false;
            }
            return turned->count(&window) && window.Listbox4().listcount() > 1 && done(window.Listbox4(), table);
        };
    }

    // The table rebuilt with its last field first.
    static std::function<bool(TABLEBROWSER &, const QString &)> rebuiltWithFirst()
    {
        return changedToShow([](const listboxcanvasClass &fields, const QString &table) {
            return fields.cell(0, 0) == movedFirst(table);
        });
    }

    static QString changedField() { return QStringLiteral("renamedfield"); }

    // The name of the field grid's last row typed over with changedField(), then
    // Return.
    static bool renamingLastField(TABLEBROWSER &window, const QString &)
    {
        listboxcanvasClass &fields = window.Listbox4();
        doubleClickCell(fields, fields.listcount() - 1, 0);
        settle(300);
        key(Qt::Key_A, Qt::ControlModifier);
        type(changedField());
        key(Qt::Key_Return);
        return true;
    }

    // Return typed in the name cell of the field grid's pending new row.
    static bool committingPendingRow(TABLEBROWSER &window, const QString &)
    {
        listboxcanvasClass &fields = window.Listbox4();
        doubleClickCell(fields, fields.listcount() - 1, 0);
        settle(300);
        key(Qt::Key_Return);
        return true;
    }

    static QString sideIndex(const QString &table) { return table + QStringLiteral("_side"); }
    static QString newTable(const QString &table) { return table + QStringLiteral("_new"); }
    static QString renamed(const QString &table) { return table + QStringLiteral("_renamed"); }

    // One row a door of the Structure page that waits for the server before it
    // goes on.
    std::vector<SlowChoice> structureCommands()
    {
        const QStringList structure = {QStringLiteral("Tab"), QStringLiteral("Structure")};
        const auto createText = StructureText::createStatementQuery;
        return {
            {"drop table: whether the table is virtual", structure, pressing(dropTableButton()),
             QStringLiteral("orders"), QStringLiteral("items"), createText,
             asked(QStringLiteral("Are you sure you want to delete table: ")), QString(), showingAndCancelling()},
            {"duplicate table: whether the table is virtual", structure, pressing(duplicateTableButton()),
             QStringLiteral("orders"), QStringLiteral("items"), createText,
             // The name sheet proposes the copy's name.
             [this](TABLEBROWSER &window, const QString &table) {
                 return asked(QString())(window, table + QStringLiteral("Copy"));
             },
             QString(), showingAndCancelling()},
            {"add table: its CREATE TABLE", structure,
             [this](TABLEBROWSER &window, const QString &table) {
                 answerNameSheet(newTable(table));
                 click(&window.ControlAs<FooterBarCanvas>(addTableButton()));
                 return true;
             },
             QStringLiteral("orders"), QStringLiteral("items"),
             [](const QString &table) {
                 return TableActionSql::newTableStatement(newTable(table), Prefsmodule::newtabledefaultrow);
             },
             [](TABLEBROWSER &window, const QString &table) {
                 return listRowWithText(window.ListBox3(), newTable(table), 1) >= 0;
             },
             QString(), showing},
            {"drop field: the stored table read before the question", structure, pressing(deleteFieldButton()),
             QStringLiteral("orders"), QStringLiteral("items"), createText,
             [this](TABLEBROWSER &window, const QString &table) {
                 return asked(QStringLiteral("Permanently remove the field: "))(window, movedFirst(table));
             },
             QString(),
             [this](TABLEBROWSER &window, const QString &table) {
                 showing(window, table);
                 clickCell(window.Listbox4(), window.Listbox4().listcount() - 1, 0);
                 answerNextDialog(QString(), QStringLiteral("Cancel"));
             }},
            {"reorder fields: the stored table read before the rebuild", structure, draggingLastFieldFirst,
             QStringLiteral("orders"), QStringLiteral("items"), createText, rebuiltWithFirst(), QString(), showing},
            {"refresh indexes", structure, pressing(QStringLiteral("Canvas121")), QStringLiteral("orders"),
             QStringLiteral("items"), createText,
             [](TABLEBROWSER &window, const QString &table) {
                 return listRowWithText(indexList(window), sideIndex(table)) >= 0;
             },
             QString(),
             [this](TABLEBROWSER &window, const QString &table) {
                 showing(window, table);
                 // Made by another program meanwhile: only a refresh shows it.
                 SqlFixture::run(
                     fileOf(table),
                     QStringLiteral("CREATE INDEX %1 ON %2(%3)").arg(sideIndex(table), table, movedFirst(table)));
             }},
            // The index dialog is one for the whole program: the second window's
            // waits until the first's has closed, so it is answered at once here.
            {"add index: whether the table is virtual", structure, pressing(addIndexButton()), QStringLiteral("orders"),
             QStringLiteral("items"), createText,
             [this](TABLEBROWSER &, const QString &table) {
                 return std::any_of(dialogTexts.begin(), dialogTexts.end(), [&](const QString &text) {
                     return text.contains(QStringLiteral("New Index Name:")) &&
                            text.split(QLatin1Char('\n')).contains(table);
                 });
             },
             QString(), showingAndCancelling()},
            {"drop index: its DROP INDEX", structure, pressing(dropIndexButton()), QStringLiteral("orders"),
             QStringLiteral("items"),
             [](const QString &table) { return QStringLiteral("DROP INDEX \"%1\"").arg(sideIndex(table)); },
             sideIndexGone, QString(),
             [this](TABLEBROWSER &window, const QString &table) { sideIndexSelected(window, table); }},
            {"rename table: whether the table is virtual", structure, renaming, QStringLiteral("orders"),
             QStringLiteral("items"), createText, chooserOffers, QString(), showing},
            {"change field: the stored table read before the change", structure, renamingLastField,
             QStringLiteral("orders_renamed"), QStringLiteral("items_renamed"), createText,
             changedToShow([](const listboxcanvasClass &fields, const QString &) {
                 return fields.cell(fields.listcount() - 1, 0) == changedField();
             }),
             QString(), showing},
            {"add field: whether the table is virtual", structure, pressing(QStringLiteral("AddfieldButton")),
             QStringLiteral("orders_renamed"), QStringLiteral("items_renamed"), createText,
             [](TABLEBROWSER &window, const QString &table) {
                 return window.Listbox4().listcount() == (table.startsWith(QLatin1String("orders")) ? 4 : 3);
             },
             QString(), showing},
            {"show create table", structure,
             [](TABLEBROWSER &window, const QString &) {
                 clickControl(window, QStringLiteral("Canvas35"));
                 return true;
             },
             QStringLiteral("orders_renamed"), QStringLiteral("items_renamed"), createText,
             [](TABLEBROWSER &, const QString &table) {
                 auto *sheet = shownWindow<tableviewereditor1>();
                 return sheet && sheet->EditField1().Text().contains(table);
             },
             QString(), showing},
            // The pending row of the add field row above is added by the next press of Add,
            // which then appends a new pending row once the table has been shown again.
            {"add field: the table shown again before the next new row", structure,
             pressing(QStringLiteral("AddfieldButton")), QStringLiteral("orders_renamed"),
             QStringLiteral("items_renamed"), StructureText::indexListQuery, fieldsAndPendingRow(5, 4), QString(),
             [](TABLEBROWSER &window, const QString &table) {
                 // The CREATE TABLE sheets of the row above are closed first.
                 while (auto *sheet = shownWindow<tableviewereditor1>()) {
                     pressButton(sheet, QStringLiteral("Cancel"));
                     EXPECT_TRUE(waitFor([&] { return shownWindow<tableviewereditor1>() != sheet; }, 5000));
                 }
                 showing(window, table);
             }},
            // Return in its name cell adds the pending row with no virtual-table read before.
            {"add field: the stored table read before the new row is added", structure, committingPendingRow,
             QStringLiteral("orders_renamed"), QStringLiteral("items_renamed"), createText, fieldsAndPendingRow(5, 4),
             QString(), showing},
            // A ROLLBACK pressed on the SQL page reads the table the Structure page shows again.
            {"ROLLBACK on the SQL page: the structure shown again",
             {QStringLiteral("Tab"), QStringLiteral("SQL Query")},
             SlowChoiceJourney::pressing(&Toolbar1::RollBackButton),
             QStringLiteral("orders_renamed"),
             QStringLiteral("items_renamed"),
             StructureText::indexListQuery,
             [](TABLEBROWSER &window, const QString &) {
                 return !window.Toolbar11().RollBackButton->Enabled() && window.Listbox4().listcount() > 0;
             },
             QString(),
             [](TABLEBROWSER &window, const QString &table) {
                 showing(window, table);
                 inTransaction(window);
                 menu(window, {QStringLiteral("Tab"), QStringLiteral("SQL Query")});
                 settle(100);
             }},
        };
    }

    // The field grid shows renamed(table) read again after its rename: the Structure page shown
    // again once the rename is made.
    static bool showsRenamed(TABLEBROWSER &window, const QString &table)
    {
        const listboxcanvasClass &fields = window.Listbox4();
        return fields.title == renamed(table) && !fields.tableisbeingloaded && fields.listcount() > 1;
    }

    // The doors that first open the manual transaction (manual-commit mode, none open), each row's
    // first window's BEGIN answered far faster than the second's; and the Structure page shown
    // again after a rename, its read of the renamed table the statement delayed.
    std::vector<SlowChoice> transactionAndReshowCommands()
    {
        const QStringList structure = {QStringLiteral("Tab"), QStringLiteral("Structure")};
        const auto begin = sending(QStringLiteral("BEGIN TRANSACTION"));
        return {
            {"drop index in manual-commit mode: its BEGIN", structure, pressing(dropIndexButton()),
             QStringLiteral("orders"), QStringLiteral("items"), begin, sideIndexGone, QString(),
             [this](TABLEBROWSER &window, const QString &table) {
                 manualCommit(window);
                 sideIndexSelected(window, table);
             }},
            {"rename table in manual-commit mode: its BEGIN", structure, renaming, QStringLiteral("orders"),
             QStringLiteral("items"), begin, chooserOffers, QString(),
             [](TABLEBROWSER &window, const QString &table) {
                 committed(window);
                 showing(window, table);
             }},
            // The transaction the row above opened is still open: no BEGIN goes before this rename.
            {"rename table: the Structure page shown again", structure, renaming, QStringLiteral("orders_renamed"),
             QStringLiteral("items_renamed"),
             [](const QString &table) { return StructureText::createStatementQuery(renamed(table)); }, showsRenamed,
             QString(), showing},
        };
    }

    // The table rebuilt and shown again: `orders` rows in the first window's grid, `items`
    // rows in the second's.
    static std::function<bool(TABLEBROWSER &, const QString &)> fieldsAndPendingRow(int64_t orders, int64_t items)
    {
        return changedToShow([orders, items](const listboxcanvasClass &fields, const QString &table) {
            return fields.listcount() == (table.startsWith(QLatin1String("orders")) ? orders : items);
        });
    }
};

TEST_F(ServerStructureWaitJourney, EachWindowsStructureCommandGoesOnWhenItsOwnReplyArrives)
{
    const auto [first, second] = twoServerWindows();
    expectEachShownWhenItsOwnReplyArrives(first, second, structureCommands());
}

TEST_F(ServerStructureWaitJourney, EachWindowsTransactionAndShowingAgainGoOnWhenItsOwnReplyArrives)
{
    const auto [first, second] = twoServerWindows();
    expectEachShownWhenItsOwnReplyArrives(first, second, transactionAndReshowCommands());
}

} // namespace
