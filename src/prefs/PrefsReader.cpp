// The preferences reader: the dispatcher that picks a reader by the file's version, and the
// reader of the current layout. Every line is matched to its setting by its name, never by its
// place.
#include "prefs/Prefsmodule.h"
#include "prefs/DamagedPrefsFile.h"
#include "prefs/DefaultColumn.h"
#include "prefs/FavouriteQuery.h"
#include "prefs/PasswordStore.h"
#include "prefs/PrefsFieldChecks.h"
#include "prefs/PrefsFormat.h"
#include "prefs/PrefsLayout.h"

#include "platform/text/Text.h"
#include "platform/text/TextInputStream.h"
#include "platform/ui/UI.h"

#include <QtCore/QFileInfo>

#include <algorithm>
#include <vector>

namespace Prefsmodule {

namespace {

// One positional line: the setting's name as the file writes it, what its value may hold, and
// how a value that holds it sets the setting.
using LineReader = void (*)(const QString &value);
using FieldCheck = bool (*)(const QString &value);
struct PositionalField {
    const char *name;
    FieldCheck holds;
    LineReader read;
};

// The names of the fields of the file being read that did not hold what they may hold, once
// each, in file order.
QStringList damagedfields;

void markdamaged(const char *name)
{
    if (!damagedfields.contains(QLatin1String(name)))
        damagedfields << QLatin1String(name);
}

// Set when the file carries the marker of escaped fields (anywhere: it is looked for before
// any line is read); files without it keep their earlier reading.
bool fieldsescaped = false;

// The fields of a "|"-joined value, as this file writes them.
QStringList fieldsof(const QString &value)
{
    return fieldsescaped ? splitfields(value) : value.split(QLatin1Char('|'));
}

void readwinpos(const QString &value)
{
    winleft = numbervalue(value.section(QLatin1Char('|'), 0, 0));
    wintop = numbervalue(value.section(QLatin1Char('|'), 1, 1));
}

// Entries of the older Mac form (with a colon) are passed over, as are those of files gone.
bool isrecententry(const QString &entry)
{
    return entry.isEmpty() ||
           (FieldChecks::isplaintext(entry) && (entry.contains(QLatin1Char(':')) || pathfromshellpath(entry)));
}

// Every entry in a form that names a file is read; a damaged entry beeps and is passed over,
// and the field is told as damaged.
void readrecentitems(const QString &value)
{
    for (const QString &entry : splitrecentitems(value)) {
        if (!isrecententry(entry)) {
            platform::ui().Beep();
            markdamaged("Recent Items");
            continue;
        }
        if (entry.isEmpty() || entry.contains(QLatin1Char(':')))
            continue;
        const platform::FolderItem file(*pathfromshellpath(entry));
        if (file.Exists())
            recentitems.Append(file);
    }
}

bool holdsentries(const QString &) { return true; }

void readding(const QString &value)
{
    dontding = isword(value, "no");
    if (dontding && menuhooks().setDontDingChecked)
        menuhooks().setDontDingChecked(true);
}

using namespace FieldChecks;
bool holdsdefaultrow(const QString &v) { return isdefaultrow(fieldsof(v)); }

// The settings in the order the file writes them, from line 2 (older files of this layout lack
// line 13).
constexpr PositionalField positionalfields[] = {
    {"AutoCommit", isyesno, [](const QString &v) { openfilesasautomcommit = isword(v, "yes"); }},            // 2
    {"Winpos", iswindowposition, readwinpos},                                                                // 3
    {"Present File Browser", isyesno, [](const QString &v) { openfilenavsheet = isword(v, "yes"); }},        // 4
    {"Encoding", isencoding, [](const QString &v) { defaultencoding = v; }},                                 // 5
    {"Default Tab", isdefaulttab, [](const QString &v) { defaulttab = numbervalue(v); }},                    // 6
    {"Query limit", isquerylimit, [](const QString &v) { querylimit = numbervalue(v); }},                    // 7
    {"Content Text Font", isplaintext, [](const QString &v) { ContentTextFont = v; }},                       // 8
    {"Content Text Size", iscontenttextsize, [](const QString &v) { ContentTextSize = numbervalue(v); }},    // 9
    {"Content Row Height", iscontentrowheight, [](const QString &v) { ContentRowHeight = numbervalue(v); }}, // 10
    {"Content Double Click Inline Edit", isyesno,
     [](const QString &v) { EditTextContentInSepEditor = !isword(v, "yes"); }},                  // 11
    {"Boolean Field Format", isbooleanformat, [](const QString &v) { BooleanFieldFormat = v; }}, // 12
    {"Decimal Places", isdecimalplaces,
     [](const QString &v) { decimalPlacesForNonmonetaryNumbers = numbervalue(v); }},                             // 13
    {"New Table Default Row", holdsdefaultrow, [](const QString &v) { newtabledefaultrow = v; }},                // 14
    {"Load Records Immediately", isyesno, [](const QString &v) { loadrecsimmediately = isword(v, "yes"); }},     // 15
    {"Limit Query Result", isyesno, [](const QString &v) { limitqueryresult = isword(v, "yes"); }},              // 16
    {"Load Most Recent Records", isyesno, [](const QString &v) { loadmostrecentrecords = isword(v, "yes"); }},   // 17
    {"Auto Manage Column Widths", isyesno, [](const QString &v) { automanageColumnWidths = isword(v, "yes"); }}, // 18
    {"Queries to Save", isqueriestosave, [](const QString &v) { numberofqueriestostore = numbervalue(v); }},     // 19
    {"Situate window", isyesno, [](const QString &v) { openwindowtolast = isword(v, "yes"); }},                  // 20
    {"Recent Items", holdsentries, readrecentitems},                                                             // 21
    {"Ding", isyesno, readding},                                                                                 // 22
    {"Default Content Button", iscontentbutton, [](const QString &v) { defaultcontentbutton = v; }},             // 23
    {"Default Comparator", iscomparator, [](const QString &v) { defaultcomparator = v; }},                       // 24
    {"Last Directory", ispath, [](const QString &v) { lastdirectory = v; }},                                     // 25
    {"Special Query default text size", isquerytextsize,
     [](const QString &v) { customquerytextsize = numbervalue(v); }}, // 26
};
constexpr int decimalplacesline = 13;

void readconnection(const QString &value)
{
    const QStringList fields = fieldsof(value);
    if (!isconnection(fields)) {
        markdamaged("Connection");
        return;
    }
    const auto field = [&](int n) { return n <= fields.size() ? fields.at(n - 1) : QString(); };
    auto connection = std::make_shared<ConnectionClass>();
    connection->name = field(1);
    connection->Host = field(2);
    connection->UserName = field(3);
    connection->Port = numbervalue(field(5));
    connection->databasename = field(6);
    // A password in the file comes from an earlier version; the next save moves it to the store.
    connection->Password = field(4).isEmpty() ? savedpassword(*connection) : field(4);
    connections.Append(connection);
}

// Set by the marker line that files with exactly round-tripping query texts carry before their
// queries; files without it keep their earlier reading.
bool queriesescaped = false;

QString readquery(const QString &value) { return queriesescaped ? unescapequery(value) : unescapelegacyquery(value); }

// The history holds what the setting asks for (within sane bounds); a file with more entries
// (a damaged or hand-made one) must not make every start slow.
int64_t historybound() { return std::clamp<int64_t>(numberofqueriestostore, 20, maxlistentries); }

// A query whose bytes were not UTF-8 is not one the program wrote. A key an earlier version
// kept is masked as it is read.
void readqueryinto(platform::Array<QString> &list, int64_t bound, const QString &value, const char *name,
                   QString (*kept)(const QString &))
{
    if (!value.contains(QChar::ReplacementCharacter)) {
        if (list.Ubound() < bound)
            list.Append(kept(readquery(value)));
    } else {
        markdamaged(name);
    }
}

void readtailline(const QString &name, const QString &value)
{
    if (name.compare(QLatin1String("Connection"), Qt::CaseInsensitive) == 0) {
        if (connections.Ubound() < maxlistentries)
            readconnection(value);
    } else if (name.compare(QLatin1String("Custom Query"), Qt::CaseInsensitive) == 0)
        readqueryinto(customqueryfavs, maxlistentries, value, "Custom Query", FavouriteQuery::kept);
    else if (name.compare(QLatin1String("Last 20 Query"), Qt::CaseInsensitive) == 0)
        readqueryinto(last20queries, historybound(), value, "Last 20 Query", SqlKeyMask::masked);
    else if (!isplaintext(name) || !isplaintext(value))
        markdamaged("other lines");
}

bool ismarkerline(const QString &line, const char *marker)
{
    return line.trimmed().compare(QLatin1String(marker), Qt::CaseInsensitive) == 0;
}

// A line's name: the text before its first colon.
QString linename(const QString &line) { return line.left(line.indexOf(u':')).trimmed(); }

int fieldnamed(const QString &name)
{
    for (size_t i = 0; i < std::size(positionalfields); ++i)
        if (name.compare(QLatin1String(positionalfields[i].name), Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

// Each setting is read from the line that bears its name, wherever it stands: a line missing or
// written twice moves no value into a neighbouring setting. A setting whose line is missing, is
// there twice or holds no value it may hold is damaged and keeps what it had. The lists and other
// lines are read after the settings (the history's bound is one of them).
void readnamedlines(const QStringList &lines)
{
    std::vector<QStringList> values(std::size(positionalfields));
    std::vector<std::pair<QString, QString>> others;
    for (qsizetype n = 1; n < lines.size(); ++n) {
        const QString &line = lines.at(n);
        const std::optional<QString> value = linevalue(line);
        if (!value) {
            if (!isplaintext(line))
                markdamaged("other lines");
        } else if (ismarkerline(line, queryescapesline) || ismarkerline(line, fieldescapesline)) {
            continue;
        } else if (const int field = fieldnamed(linename(line)); field >= 0) {
            values[size_t(field)] << *value;
        } else {
            others.emplace_back(linename(line), *value);
        }
    }
    for (size_t i = 0; i < std::size(positionalfields); ++i) {
        const PositionalField &field = positionalfields[i];
        const bool decimalplaces = i + 2 == decimalplacesline;
        if (decimalplaces && prefsversion < 413)
            continue; // older files of this layout have no such line
        if (values[i].size() == 1 && field.holds(values[i].front()))
            field.read(values[i].front());
        else
            markdamaged(field.name);
        if (decimalplaces)
            decimalPlacesFormat = decimalplacesformat(decimalPlacesForNonmonetaryNumbers);
    }
    for (const auto &[name, value] : others)
        readtailline(name, value);
}

// Every line of the preferences file, or none when it cannot be read.
QStringList readalllines()
{
    QStringList lines;
    platform::TextInputStream stream;
    if (!stream.Open(prefsfile()))
        return lines;
    while (!stream.EOF_())
        lines << stream.ReadLine();
    stream.Close();
    return lines;
}

// Reports a fault that ended the reading by its kind, as the reader's catch-all handler does.
void reportfault(const std::exception_ptr &fault)
{
    try {
        std::rethrow_exception(fault);
    } catch (const platform::NilObjectException &) {
        platform::ui().MsgBox(QStringLiteral("OpenWindow1 Nil Object"));
    } catch (const platform::OutOfBoundsException &) {
        platform::ui().MsgBox(QStringLiteral("OpenWindow1 Out Of Bounds"));
    } catch (const platform::TypeMismatchException &) {
        platform::ui().MsgBox(QStringLiteral("OpenWindow1 Type Mismatch"));
    } catch (const platform::IllegalCastException &) {
        platform::ui().MsgBox(QStringLiteral("OpenWindow1 Illegal Cast"));
    } catch (const platform::UnsupportedFormatException &) {
        platform::ui().Beep();
    } catch (...) {
        // Any other fault ends the reading without a sign; start-up goes on.
    }
}

struct VersionRange {
    int64_t upto; // highest version number the reader handles
    PrefsReader reader;
};
constexpr VersionRange readers[] = {
    {145, loadpreferences145}, {195, loadpreferences146}, {205, loadpreferences196}, {217, loadpreferences206},
    {218, loadpreferences218}, {313, loadpreferences304}, {410, loadpreferences314}, {411, loadpreferences411},
};

} // namespace

QStringList applycurrentlayout(const QStringList &lines)
{
    damagedfields.clear();
    if (lines.isEmpty())
        return damagedfields;
    if (const std::optional<QString> version = linevalue(lines.first()))
        prefsversion = versionnumber(*version);
    queriesescaped = false;
    fieldsescaped = false;
    for (const QString &line : lines) {
        fieldsescaped = fieldsescaped || ismarkerline(line, fieldescapesline);
        queriesescaped = queriesescaped || ismarkerline(line, queryescapesline);
    }
    readnamedlines(lines);
    if (!fieldsescaped)
        newtabledefaultrow = DefaultColumn::fromunescaped(newtabledefaultrow);
    return damagedfields;
}

PrefsReader readerforversion(int64_t version)
{
    for (const VersionRange &range : readers)
        if (version <= range.upto)
            return range.reader;
    return loadpreferences413;
}

// A file with damaged fields is kept aside and told, as a wholly damaged one is; the fields
// that were read are written into a new file at once, so they outlast the run.
void loadpreferences413()
{
    try {
        const QStringList damaged = applycurrentlayout(readalllines());
        if (!damaged.isEmpty() && !keeppartlydamagedfile(prefsfile(), damaged).isEmpty())
            savepreferences();
    } catch (...) {
        reportfault(std::current_exception());
    }
}

void loadpreferences()
{
    finishsavingpreferences(); // the file as the last save left it
    const platform::FolderItem file = prefsfile();
    if (!file.IsValid() || !QFileInfo(file.NativePath()).exists())
        return;
    // Only a regular file within the size cap is read: a pipe or a device (a link to /dev/zero)
    // never ends, and a folder or a file that cannot be opened holds no settings. Each is put
    // aside and told, as a damaged file is, and the start goes on with the defaults.
    const QFileInfo info(file.NativePath());
    platform::TextInputStream stream;
    if (!info.isFile() || info.size() > maxprefsbytes || !stream.Open(file)) {
        keepdamagedfile(file);
        return;
    }
    const QString first = stream.ReadLine();
    stream.Close();
    const std::optional<QString> version = linevalue(first);
    if (!first.contains(QLatin1String("version"), Qt::CaseInsensitive) || !version || file.Length() > maxprefsbytes) {
        keepdamagedfile(file);
        return;
    }
    prefsversion = versionnumber(*version);
    readerforversion(prefsversion)();
}

} // namespace Prefsmodule
