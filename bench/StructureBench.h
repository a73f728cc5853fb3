#pragma once
// What the Structure page's benchmarks share: a big table with three indexes made in the file
// (not timed), and the window driven as a user drives it (a table chosen in the table list, a
// question answered Okay, the structural tasks let end).
#include "BenchSummary.h"
#include "BenchWindow.h"
#include "app/PageFactories.h"
#include "mainwindow/TABLEBROWSER.h"
#include "mainwindow/TableBrowserMenu.h"
#include "prefs/Prefsmodule.h"
#include "platform/ui/Listbox.h"
#include "support/ScriptedUI.h"
#include "schema/StructuralTasks.h"

#include <sqlite3.h>

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtTest/QTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QDialog>

#include <cstdio>

namespace bench {

// Runs `sql` on the file through a connection of its own (not timed).
inline void runSql(const QString &path, const QByteArray &sql)
{
    sqlite3 *db = nullptr;
    sqlite3_open(path.toUtf8().constData(), &db);
    char *error = nullptr;
    if (sqlite3_exec(db, sql.constData(), nullptr, nullptr, &error) != SQLITE_OK)
        std::printf("sql: %s\n", error ? error : "?");
    sqlite3_free(error);
    sqlite3_close(db);
}

// A table of `rows` rows as the other benchmarks' people table, with indexes on three of its
// columns.
inline void makeBigTable(const QString &path, const QByteArray &name, int rows)
{
    runSql(path, "CREATE TABLE " + name +
                     "(name TEXT, city TEXT, age INTEGER, height REAL, active BOOLEAN, joined TEXT, note TEXT, "
                     "score INTEGER);"
                     "BEGIN;"
                     "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " +
                     QByteArray::number(rows) + ") INSERT INTO " + name +
                     " SELECT 'Person ' || i, 'City ' || (i % 97), i % 90, 150 + (i % 50) / 2.0, i % 2, "
                     "'2020-01-' || (10 + i % 18), CASE WHEN i % 5 = 0 THEN NULL ELSE 'note ' || i END, i * 7 "
                     "FROM n;"
                     "CREATE INDEX " +
                     name + "_city ON " + name + "(city);CREATE INDEX " + name + "_age ON " + name +
                     "(age);CREATE INDEX " + name + "_joined ON " + name + "(joined, name);COMMIT;");
}

// A shown window on `path`, a file made with a small table, on its Structure page, the scripted
// UI service answering its dialogs; null (after a message) when the file did not open.
inline std::unique_ptr<TABLEBROWSER> openStructurePage(const QString &path)
{
    runSql(path, "CREATE TABLE small(id INTEGER PRIMARY KEY, v TEXT); INSERT INTO small VALUES (1, 'one');");
    Prefsmodule::dontding = true;
    platform::installUI(std::make_unique<ScriptedUI>());
    installPageFactories();
    TableBrowserMenu::Shared();
    auto window = openWindow(path);
    if (!window) {
        std::printf("the file did not open\n");
        return nullptr;
    }
    window->ShowPage(3);
    return window;
}

inline bool idle(TABLEBROWSER &window)
{
    return !StructuralTasks::of(window).structuraltaskrunning() && window.runningtasks == 0;
}

// The next question answered with a click on Okay.
inline void answerOkay()
{
    ScriptedUI::instance().dialogActions.push_back([](QDialog *dialog) {
        for (QAbstractButton *button : dialog->findChildren<QAbstractButton *>())
            if (button->text().remove(QLatin1Char('&')) == QLatin1String("Okay"))
                QTest::mouseClick(button, Qt::LeftButton);
    });
}

inline void chooseTable(TABLEBROWSER &window, const QString &table)
{
    platform::Listbox &list = window.ListBox3();
    list.setListIndex(-1);
    for (int row = 0; row < list.ListCount(); ++row)
        if (list.Cell(row, 1) == table)
            list.setListIndex(row);
}

} // namespace bench
