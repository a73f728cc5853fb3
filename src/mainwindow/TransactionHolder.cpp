#include "mainwindow/TransactionHolder.h"

#include "core/SQLiteDatabaseClass.h"
#include "mainwindow/MainWindowBase.h"
#include "mainwindow/MainWindowPage.h"
#include "mainwindow/MainWindowShell.h"
#include "platform/cubesql/CubeSQLServer.h"

#include <QtCore/QFileInfo>

namespace {

// What names a window's database: its file's canonical path, or the server, its port and the
// database chosen there; empty while the window has none.
QString databaseOf(const MainWindowBase &window)
{
    if (window.AMConnectedtoServer) {
        const platform::CubeSQLServer *server = window.myServerdb.get();
        if (!server || server->DatabaseName().isEmpty())
            return QString();
        return QStringLiteral("server:%1:%2/%3")
            .arg(server->Host.toLower())
            .arg(server->Port)
            .arg(server->DatabaseName());
    }
    if (!window.myrealdb || window.myrealdb->DatabaseFile.isEmpty())
        return QString();
    return QFileInfo(window.myrealdb->DatabaseFile).canonicalFilePath();
}

// Where the user finds the window's database: database@host and its user, or the file's path.
QString placeOf(const MainWindowBase &window)
{
    if (window.AMConnectedtoServer && window.myServerdb) {
        const platform::CubeSQLServer &server = *window.myServerdb;
        return QStringLiteral("%1@%2, user %3").arg(server.DatabaseName(), server.Host, server.UserName);
    }
    return window.myrealdb ? window.myrealdb->DatabaseFile : QString();
}

} // namespace

namespace TransactionHolder {

MainWindowBase *otherWindowInTransaction(MainWindowBase &window)
{
    const QString database = databaseOf(window);
    if (database.isEmpty())
        return nullptr;
    for (MainWindowBase *other : MainWindowShell::mainWindows())
        if (other != &window && other->INTRANSACTION() && databaseOf(*other) == database)
            return other;
    return nullptr;
}

QString ordinal(int n)
{
    const int lastTwo = n % 100;
    const char *suffix = "th";
    if (lastTwo < 11 || lastTwo > 13) {
        switch (n % 10) {
        case 1: suffix = "st"; break;
        case 2: suffix = "nd"; break;
        case 3: suffix = "rd"; break;
        default: break;
        }
    }
    return QString::number(n) + QLatin1String(suffix);
}

QString otherWindowTitle(MainWindowBase &window)
{
    MainWindowBase *holder = otherWindowInTransaction(window);
    if (!holder)
        return QString();
    const QString database = databaseOf(*holder);
    int place = 0;
    for (MainWindowBase *other : MainWindowShell::mainWindows()) {
        if (databaseOf(*other) == database)
            ++place;
        if (other == holder)
            break;
    }
    return QStringLiteral("\"%1\" (the %2 window on %3)").arg(holder->Title(), ordinal(place), placeOf(*holder));
}

std::vector<MainWindowBase *> otherWindowsOnTheSameDatabase(MainWindowBase &window)
{
    std::vector<MainWindowBase *> others;
    const QString database = databaseOf(window);
    if (database.isEmpty())
        return others;
    for (MainWindowBase *other : MainWindowShell::mainWindows())
        if (other != &window && !other->windowclosing && databaseOf(*other) == database)
            others.push_back(other);
    return others;
}

void schemaChangedIn(MainWindowBase &window)
{
    for (MainWindowBase *other : otherWindowsOnTheSameDatabase(window))
        for (int tab = 0; tab < MainWindowPage::TabCount; ++tab)
            if (MainWindowPage *page = other->pageAt(tab))
                page->schemaChangedElsewhere();
}

} // namespace TransactionHolder
