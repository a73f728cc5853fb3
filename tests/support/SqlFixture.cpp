/*
 * Gives tests a second way into a SQLite file beside the window under test, and drives the
 * window's own loading code. A script or query opens its own connection and closes it before
 * returning, so these helpers hold no lock between calls. Failures are recorded with GoogleTest
 * and not thrown, so a caller goes on unless it checks what it got back. The window helpers expect
 * a window already open on a file, since they load tables through its ContentPage.
 */
#include "content/ContentPage.h"
#include "contentrows/ContentLoadState.h"
#include "SqlFixture.h"

#include "mainwindow/TableBrowserMenu.h"
#include "core/SQLiteDatabaseClass.h"
#include "mainwindow/TABLEBROWSER.h"
#include "platform/ui/PopupMenu.h"
#include "prefs/Prefsmodule.h"
#include "contentrows/CONTENTCOMPLETIONTIMER.h"

#include <QtTest/QTest>

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace SqlFixture {
namespace {

// Runs the callback with an open connection to the file and closes it afterwards.
template <typename Body> void withConnection(const QString &path, Body body)
{
    sqlite3 *db = nullptr;
    if (sqlite3_open(path.toUtf8().constData(), &db) != SQLITE_OK) {
        ADD_FAILURE() << "cannot open " << path.toStdString() << ": " << sqlite3_errmsg(db);
        // A failed open usually still yields a handle: the message is read from it, so the close
        // has to come after the report. Closing a null handle does nothing.
        sqlite3_close(db);
        return;
    }
    body(db);
    sqlite3_close(db);
}

} // namespace

void run(const QString &path, const QString &sql)
{
    withConnection(path, [&](sqlite3 *db) {
        char *error = nullptr;
        // Execution stops at the first failing statement; what earlier statements committed stays
        // in the file.
        if (sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &error) != SQLITE_OK)
            ADD_FAILURE() << "script failed: " << (error ? error : "") << "\n" << sql.toStdString();
        sqlite3_free(error);
    });
}

QStringList column(const QString &path, const QString &sql)
{
    QStringList values;
    withConnection(path, [&](sqlite3 *db) {
        sqlite3_stmt *stmt = nullptr;
        // Compiles the first statement of the text alone. On failure the statement stays null, so
        // the early return has nothing to finalize.
        if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &stmt, nullptr) != SQLITE_OK) {
            ADD_FAILURE() << "query failed: " << sqlite3_errmsg(db) << "\n" << sql.toStdString();
            return;
        }
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            // The text belongs to SQLite and lasts until the next step, so it is copied at once.
            // Rows 'a', NULL and '' give "a", "<null>" and "".
            const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0));
            values << (text ? QString::fromUtf8(text) : QStringLiteral("<null>"));
        }
        sqlite3_finalize(stmt);
    });
    return values;
}

QString value(const QString &path, const QString &sql)
{
    const QStringList values = column(path, sql);
    return values.isEmpty() ? QStringLiteral("<none>") : values.first();
}

std::unique_ptr<TABLEBROWSER> openWindowOn(const QString &path)
{
    TableBrowserMenu::Shared(); // the Window menu the opening enters
    auto window = std::make_unique<TABLEBROWSER>();
    window->Show();
    if (!window->openthedatabasefile(path, QString())) {
        ADD_FAILURE() << "the window did not open " << path.toStdString();
        return nullptr;
    }
    window->myrealdb->AutoCommit = Prefsmodule::openfilesasautomcommit; // as the opening paths set it
    window->setTitle(path);
    window->opentheconnection();
    return window;
}

bool showTable(TABLEBROWSER &window, const QString &table)
{
    window.ShowPage(0);
    // Opening a file already points the chooser at its first table: choose it anew.
    auto &chooser = window.ControlAs<platform::PopupMenu>(QStringLiteral("PopupMenu1"));
    chooser.setListIndex(0);
    for (int i = 0; i < chooser.ListCount(); ++i)
        if (chooser.List(i) == table)
            chooser.setListIndex(i);
    ContentPage::of(window).loadrecordset(QString(), QString());
    // The wait keeps the event loop turning, which the load's timer needs. The timer is looked up
    // anew at each check, as the load may drop it when it ends.
    const bool ended = QTest::qWaitFor(
        [&] { return !ContentLoadState::of(window).CLTaskTimer || ContentLoadState::of(window).CLTaskTimer->finished; },
        10000);
    EXPECT_TRUE(ended) << "the load of " << table.toStdString() << " did not end";
    return ended;
}

void loadTable(MainWindowBase &window, const QString &table)
{
    ContentPage::of(window).loadnewtablefieldnames(table);
    ContentPage::of(window).loadrecordset(QString(), QString());
}

void loadTableLimited(MainWindowBase &window, const QString &table)
{
    ContentPage::of(window).loadnewtablefieldnames(table);
    ContentPage::of(window).loadlimitedrecordset(QString(), QString(), false);
}

} // namespace SqlFixture
