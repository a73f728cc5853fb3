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

QString otherWindowTitle(MainWindowBase &window)
{
    MainWindowBase *holder = otherWindowInTransaction(window);
    return holder ? holder->Title() : QString();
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
