// The preferences file writer: the current layout built from the settings, handed to the
// file's one writer (PrefsFileWriter), which writes it atomically (a complete file replaces the
// old one, or the old one stays) and owner-only.
#include "prefs/Prefsmodule.h"
#include "prefs/DefaultColumn.h"
#include "prefs/FavouriteQuery.h"
#include "prefs/PasswordStore.h"
#include "prefs/PrefsFileWriter.h"
#include "prefs/PrefsFormat.h"
#include "prefs/PrefsLayout.h"

#include "platform/ui/UI.h"

#include <cstdio>

namespace Prefsmodule {

namespace {

QString yesno(bool value) { return value ? QStringLiteral("Yes") : QStringLiteral("No"); }
QString YESNO(bool value) { return value ? QStringLiteral("YES") : QStringLiteral("NO"); }
QString number(int64_t value) { return QString::number(value); }

QString recentitemsvalue()
{
    QStringList paths;
    for (int64_t i = 1; i <= recentitems.Ubound(); ++i)
        paths << recentitems[i].ShellPath();
    return singleline(paths.join(QLatin1Char('|')));
}

// The first save writes the default row in its own spelling; a row the user set before it (in
// the Preferences window of a first run) is written as set, never dropped for the default.
bool untouchedDefaultRow()
{
    return newtabledefaultrow.compare(QStringLiteral("serial|integer||||Primary Key|Autoincrement"),
                                      Qt::CaseInsensitive) == 0;
}

// Lines 1 to 26, in their fixed order.
QStringList positionallines(bool firstsave)
{
    return {
        QStringLiteral("Version: ") + longversion(),
        QStringLiteral("AutoCommit: ") + YESNO(openfilesasautomcommit),
        QStringLiteral("Winpos: ") + number(lastwinleft) + QLatin1Char('|') + number(lastwintop),
        QStringLiteral("Present File Browser: ") + YESNO(openfilenavsheet),
        QStringLiteral("Encoding: ") + singleline(defaultencoding),
        QStringLiteral("Default Tab: ") + number(defaulttab),
        QStringLiteral("Query limit: ") + number(querylimit),
        QStringLiteral("Content Text Font: ") + singleline(ContentTextFont),
        QStringLiteral("Content Text Size: ") + number(ContentTextSize),
        QStringLiteral("Content Row Height: ") + number(ContentRowHeight),
        QStringLiteral("Content Double Click Inline Edit: ") + yesno(!EditTextContentInSepEditor),
        QStringLiteral("Boolean Field Format: ") + singleline(BooleanFieldFormat),
        QStringLiteral("Decimal Places: NA"),
        firstsave && untouchedDefaultRow()
            ? QStringLiteral("New Table Default Row: serial|integer||||PRIMARY KEY|AUTOINCREMENT")
            : QStringLiteral("New Table Default Row: ") + singleline(newtabledefaultrow),
        QStringLiteral("Load Records Immediately: ") + yesno(loadrecsimmediately),
        QStringLiteral("Limit Query Result: ") + yesno(limitqueryresult),
        QStringLiteral("Load Most Recent Records: ") + yesno(loadmostrecentrecords),
        QStringLiteral("Auto Manage Column Widths: ") + yesno(automanageColumnWidths),
        QStringLiteral("Queries to Save: ") + number(numberofqueriestostore),
        QStringLiteral("Situate window: ") + yesno(openwindowtolast),
        QStringLiteral("Recent Items: ") + recentitemsvalue(),
        QStringLiteral("Ding: ") + yesno(!dontding),
        QStringLiteral("Default Content Button: ") + singleline(defaultcontentbutton),
        QStringLiteral("Default Comparator: ") + singleline(defaultcomparator),
        QStringLiteral("Last Directory: ") + singleline(lastdirectory),
        QStringLiteral("Special Query default text size: ") + number(customquerytextsize),
    };
}

QString connectionline(const ConnectionClass &c)
{
    return QStringLiteral("Connection: ") +
           joinfields({c.name, c.Host, c.UserName, QString(), number(c.Port), c.databasename});
}

// No key reaches the file, whichever door put the query into the list.
void appendqueries(QStringList &lines, const char *key, const platform::Array<QString> &queries,
                   QString (*kept)(const QString &))
{
    for (int64_t i = 1; i <= queries.Ubound(); ++i)
        lines << QLatin1String(key) + escapequery(kept(queries[i]));
}

// Stores the password of every saved connection; each entry replaces what it held. Returns
// the names of the connections whose password the store refused and that the user has not
// been told about yet: their passwords live for this session only.
QStringList storepasswords()
{
    QStringList refused;
    PasswordStore &store = passwordstore();
    for (int64_t i = 1; i <= connections.Ubound(); ++i) {
        const ConnectionClass &connection = platform::deref(connections[i]);
        const QString key = PasswordStore::keyFor(connection);
        if (storepassword(connection) || connection.Password.isEmpty()) {
            store.refusalsTold.remove(key);
        } else if (!store.refusalsTold.contains(key)) {
            store.refusalsTold.insert(key);
            refused << connection.name;
        }
    }
    return refused;
}

// True while the program's last save runs: nobody is left to answer a box, and a box nobody
// answers would keep the program from ending.
bool savingatquit = false;

// A failure of a save told to the user, or written to the standard error stream at the quit.
void tell(const QString &text)
{
    if (!savingatquit) {
        platform::ui().MsgBox(text);
        return;
    }
    std::fprintf(stderr, "QuorSQLite: %s\n", text.toLocal8Bit().constData());
    std::fflush(stderr);
}

// The one writer of the file, made at the first save.
PrefsFileWriter &writer()
{
    static PrefsFileWriter shared(tell);
    return shared;
}

void tellrefusedpasswords(const QStringList &names)
{
    if (names.isEmpty())
        return;
    tell(QStringLiteral("The password of the saved connection \"%1\" could not be stored, because no keychain is "
                        "available. The connection was saved without its password; the password is kept only until "
                        "you quit.")
             .arg(names.join(QStringLiteral("\", \""))));
}

} // namespace

QStringList preferenceslines(bool firstsave)
{
    QStringList lines = positionallines(firstsave);
    for (int64_t i = 1; i <= connections.Ubound(); ++i)
        lines << connectionline(platform::deref(connections[i]));
    // The connections and the default column are written with escaped fields; files without
    // this line are read the earlier way, which gives the same values as long as no field
    // needed an escape. A default column read from a file may hold a field that needed one
    // without any backslash (a raw control character, a blank at its edge): the earlier way
    // would escape it, so the line is written whenever that way reads the column otherwise.
    if (connections.Ubound() > 0 || DefaultColumn::fromunescaped(newtabledefaultrow) != newtabledefaultrow)
        lines << QLatin1String(fieldescapesline);
    // The queries below are written with exact escapes; files without this line are read the
    // earlier way.
    if (customqueryfavs.Ubound() > 0 || last20queries.Ubound() > 0)
        lines << QLatin1String(queryescapesline);
    appendqueries(lines, "Custom Query: ", customqueryfavs, FavouriteQuery::kept);
    appendqueries(lines, "Last 20 Query: ", last20queries, SqlKeyMask::masked);
    return lines;
}

void savepreferences()
{
    const platform::FolderItem folder = prefsfolder();
    const bool firstsave = folder.IsValid() && !folder.Exists();
    // A new account may lack every folder of the data path: all of it is made, owner-only.
    if (!folder.IsValid() || (firstsave && !folder.CreateAsFolderPath())) {
        tell(QStringLiteral("Failed to create your prefs file."));
        return;
    }
    const platform::FolderItem file = prefsfile();
    if (!file.IsValid())
        return;
    // The disk's part goes to the writer's thread: here only the text is taken.
    writer().hand({file, preferenceslines(firstsave)});
    if (menuhooks().setDontDingChecked)
        menuhooks().setDontDingChecked(dontding);
    tellrefusedpasswords(storepasswords());
}

void finishsavingpreferences() { writer().finish(); }

void savepreferencesatquit()
{
    savingatquit = true;
    savepreferences();
    finishsavingpreferences();
    savingatquit = false;
}

} // namespace Prefsmodule
