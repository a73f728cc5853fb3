// The lists a server window reads again (its views, its table names) after a command, made in two
// windows on one slow server: each window shows its own list when its own reply is in, however
// long the other window's reply takes. A wait nested on the interface thread would hold the first
// window until the second's reply had come.
#include "journeys/SlowChoices.h"

#include "mainwindow/Toolbar1.h"
#include "platform/text/SqlText.h"
#include "platform/ui/Listbox.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/Window.h"

namespace {

// How the Views page reads its chooser's rows.
const QString kViewList = QStringLiteral("select * from sqlite_master where type = 'view' ORDER by name");
// How a server window reads its table names.
const QString kTableList = QStringLiteral("SHOW TABLES");

class ServerViewsWaitJourney : public SlowChoiceJourney {
protected:
    using Step = std::function<void(TABLEBROWSER &, const QString &item)>;
    using Check = std::function<bool(TABLEBROWSER &, const QString &item)>;

    // The database behind the window that chooses `item`: the first window's is "sales".
    QString fileOf(const QString &item) const
    {
        return item == QLatin1String("cheap") || item == QLatin1String("orders") ? salesPath : stockPath;
    }

    // `statement` (its %1 the item) run on the window's database behind its back, by another
    // program, after `before` (if any) was done in the window.
    Step madeBehind(const QString &statement, const Step &before = {}) const
    {
        return [this, statement, before](TABLEBROWSER &window, const QString &item) {
            if (before)
                before(window, item);
            SqlFixture::run(fileOf(item), statement.arg(item));
        };
    }

    // The popup `popup` lists `name` (its %1 the item).
    static Check popupLists(const QString &popup, const QString &name)
    {
        return [popup, name](TABLEBROWSER &window, const QString &item) {
            const auto &chooser = window.ControlAs<platform::PopupMenu>(popup);
            for (int row = 0; row < chooser.ListCount(); ++row)
                if (chooser.List(row) == name.arg(item))
                    return true;
            return false;
        };
    }

    // The Structure page's table list lists `name` (its %1 the item).
    static Check tableListLists(const QString &name)
    {
        return [name](TABLEBROWSER &window, const QString &item) {
            return listRowWithText(window.ListBox3(), name.arg(item), 1) >= 0;
        };
    }

    // A click on the window's control `name`.
    static std::function<bool(TABLEBROWSER &, const QString &)> clicking(const QString &name)
    {
        return [name](TABLEBROWSER &window, const QString &) {
            clickControl(window, name);
            return true;
        };
    }

    // The rows: each command after which the window reads a list again.
    std::vector<SlowChoice> listReads()
    {
        const QStringList views{QStringLiteral("Tab"), QStringLiteral("Views")};
        const QStringList content{QStringLiteral("Tab"), QStringLiteral("Content")};
        const QStringList structure{QStringLiteral("Tab"), QStringLiteral("Structure")};
        const QStringList query{QStringLiteral("Tab"), QStringLiteral("SQL Query")};
        const QString view = QStringLiteral("CREATE VIEW %1_%2 AS SELECT 1 AS one;");
        const QString table = QStringLiteral("CREATE TABLE %1_%2 (a);");
        return {
            {"Views > Reload Views", views, clicking(reloadViewsButton()), QStringLiteral("cheap"),
             QStringLiteral("shelves"), sending(kViewList), popupLists(viewChooser(), QStringLiteral("%1_reloaded")),
             QString(), madeBehind(view.arg(QStringLiteral("%1"), QStringLiteral("reloaded")))},
            {"Structure > Refresh tables", structure, clicking(refreshTableListButton()), QStringLiteral("orders"),
             QStringLiteral("items"), sending(kTableList), tableListLists(QStringLiteral("%1_refreshed")), QString(),
             madeBehind(table.arg(QStringLiteral("%1"), QStringLiteral("refreshed")))},
            {"Content > Refresh Tables", content, clicking(refreshTablesButton()), QStringLiteral("orders"),
             QStringLiteral("items"), sending(kTableList), popupLists(tableChooser(), QStringLiteral("%1_fresh")),
             QString(), madeBehind(table.arg(QStringLiteral("%1"), QStringLiteral("fresh")))},
            {"the view list after ROLLBACK", views, pressing(&Toolbar1::RollBackButton), QStringLiteral("cheap"),
             QStringLiteral("shelves"), sending(kViewList), popupLists(viewChooser(), QStringLiteral("%1_rolledback")),
             QString(), madeBehind(view.arg(QStringLiteral("%1"), QStringLiteral("rolledback")), inTransaction)},
            {"the table list after ROLLBACK on the Structure page", structure, pressing(&Toolbar1::RollBackButton),
             QStringLiteral("orders"), QStringLiteral("items"), sending(kTableList),
             tableListLists(QStringLiteral("%1_rolledback")), QString(),
             madeBehind(table.arg(QStringLiteral("%1"), QStringLiteral("rolledback")), inTransaction)},
            // Last: in manual commit mode (the rows above leave it so), the table made holds the
            // file's write lock until the window commits.
            {"the table lists after a table created on the SQL page", query,
             [this](TABLEBROWSER &window, const QString &item) {
                 startQuery(window, QStringLiteral("CREATE TABLE %1_made (a)").arg(item));
                 return true;
             },
             QStringLiteral("orders"), QStringLiteral("items"), sending(kTableList),
             popupLists(tableChooser(), QStringLiteral("%1_made")), QString()},
        };
    }
};

TEST_F(ServerViewsWaitJourney, EachWindowsListIsShownWhenItsOwnReplyArrives)
{
    const auto [first, second] = twoServerWindows();
    expectEachShownWhenItsOwnReplyArrives(first, second, listReads());
}

// In the editors that the Triggers page's Add button offers, a table chosen while the fields of
// the table chosen before are still on their way (the server is slow with the first, slower with
// the second) shows its own fields once they come, never the first table's after them.
TEST_F(ServerViewsWaitJourney, AnEditorShowsTheFieldsOfTheTableChosenLast)
{
    SqlFixture::run(salesPath, QStringLiteral("CREATE TABLE log(x INTEGER PRIMARY KEY);"));
    launch({local});
    TABLEBROWSER *window =
        connectThroughMenu([this](platform::Window &form) { typeForm(form, QStringLiteral("sales")); });
    ASSERT_TRUE(window);
    const auto popupRows = [](const QString &popup) {
        return [popup](platform::Window &editor) {
            QStringList rows;
            const auto &list = editor.ControlAs<platform::PopupMenu>(popup);
            for (int row = 0; row < list.ListCount(); ++row)
                rows << list.List(row);
            return rows;
        };
    };
    const struct {
        const char *editor; // as the Add button's menu names it
        QString tables;     // the editor's table popup
        std::function<QStringList(platform::Window &)> fields;
    } cases[] = {
        {"Trigger", QStringLiteral("PopupMenu1"),
         [](platform::Window &editor) {
             QStringList rows;
             const auto &list = editor.ControlAs<platform::Listbox>(QStringLiteral("Listbox1"));
             for (int row = 0; row < list.ListCount(); ++row)
                 rows << list.Cell(row, 1);
             return rows;
         }},
        {"Foreign Key", QStringLiteral("PopupMenu1"), popupRows(QStringLiteral("PopupMenu2"))},
        {"Foreign Key", QStringLiteral("PopupMenu4"), popupRows(QStringLiteral("PopupMenu5"))},
    };
    activate(*window);
    menu(*window, {QStringLiteral("Tab"), QStringLiteral("Triggers")});
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.editor) + " " + c.tables.toStdString());
        QStringList shown{QStringLiteral("the editor did not open")};
        ui().popupChoices.push_back(QString::fromLatin1(c.editor));
        ui().dialogActions.push_back([&](QDialog *dialog) {
            auto &editor = *dynamic_cast<platform::Window *>(dialog);
            auto &tables = editor.ControlAs<platform::PopupMenu>(c.tables);
            server.delayStatement(platform::tableInfoQuery(QStringLiteral("orders")), kFirstReplyMs);
            server.delayStatement(platform::tableInfoQuery(QStringLiteral("log")), kSecondReplyMs);
            // Once the first table's fields are asked for, the user chooses again a moment later.
            server.clearRequests();
            bool choseAgain = false;
            QTimer watch;
            QObject::connect(&watch, &QTimer::timeout, dialog, [&] {
                if (choseAgain || !server.sqlTexts().contains(platform::tableInfoQuery(QStringLiteral("orders"))))
                    return;
                choseAgain = true;
                QTimer::singleShot(kUserTurnsMs, dialog, [&] { choosePopupRow(tables, QStringLiteral("log"), true); });
            });
            watch.start(10);
            choosePopupRow(tables, QStringLiteral("orders"), true);
            waitFor([&] { return c.fields(editor) == QStringList{QStringLiteral("x")}; }, 15000);
            settle(500); // a reply that came before would have shown by now
            shown = c.fields(editor);
            pressButton(dialog, QStringLiteral("Cancel"));
        });
        clickControl(*window, addTriggerButton());
        EXPECT_TRUE(waitFor([&] { return !modalDialog(); }, 20000));
        EXPECT_EQ(shown, QStringList{QStringLiteral("x")});
    }
}

} // namespace
