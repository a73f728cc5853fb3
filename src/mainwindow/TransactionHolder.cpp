#include "mainwindow/TransactionHolder.h"

#include "core/SQLiteDatabaseClass.h"
#include "mainwindow/MainWindowBase.h"
#include "mainwindow/MainWindowPage.h"
#include "mainwindow/MainWindowShell.h"
#include "mainwindow/WindowPart.h"
#include "core/SuperDatabaseClass.h"
#include "platform/cubesql/CubeSQLServer.h"
#include "platform/ui/UI.h"

#include <QtCore/QFileInfo>
#include <QtCore/QPointer>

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

// The files a window's connection has attached besides its own (ATTACH on the SQL page), by
// their canonical paths, as last read when a statement of its ran there.
class AttachedFiles : public WindowPart {
public:
    explicit AttachedFiles(MainWindowBase &) {}
    static AttachedFiles &of(MainWindowBase &window) { return WindowPart::of<AttachedFiles>(window); }
    QStringList files;
};

// Whether `window` reaches the database `database` names: it is the window's own, or (a file)
// one its connection has attached.
bool reaches(MainWindowBase &window, const QString &database)
{
    return databaseOf(window) == database ||
           (!window.AMConnectedtoServer && AttachedFiles::of(window).files.contains(database));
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
        if (other != &window && other->INTRANSACTION() && reaches(*other, database))
            return other;
    return nullptr;
}

void noteAttachedFiles(MainWindowBase &window)
{
    if (window.AMConnectedtoServer || !window.mySuperDb)
        return;
    QStringList files;
    const platform::RecordSetRef list = window.mySuperDb->SQLSelect(QStringLiteral("PRAGMA database_list"));
    for (; list && !list->EOF_(); list->MoveNext()) {
        const QString name = list->IdxField(2).StringValue();
        const QString path = list->IdxField(3).StringValue();
        if (name.compare(QLatin1String("main"), Qt::CaseInsensitive) != 0 && !path.isEmpty())
            files << QFileInfo(path).canonicalFilePath();
    }
    AttachedFiles::of(window).files = files;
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
    // A holder on another file reaches this one through ATTACH: the user finds it by its own file.
    const QString through =
        databaseOf(*holder) == databaseOf(window) ? QString() : QStringLiteral(", which has this file attached");
    return QStringLiteral("\"%1\" (the %2 window on %3%4)")
        .arg(holder->Title(), ordinal(place), placeOf(*holder), through);
}

void bringToFront(MainWindowBase &holder)
{
    if (holder.isMinimized())
        holder.showNormal();
    holder.raise();
    holder.activateWindow();
}

void tellLockHeldBy(MainWindowBase *holder, const QString &text)
{
    if (!holder) {
        platform::ui().MsgBox(text);
        return;
    }
    const QPointer<MainWindowBase> held(holder);
    if (platform::ui().MsgBoxWithAction(text, QStringLiteral("&Show That Window")) && held && !held->windowclosing)
        bringToFront(*held);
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
