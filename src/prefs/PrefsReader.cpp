// The preferences reader: the dispatcher that picks a reader by the file's version, and the
// reader of the current layout. Lines 2 to 26 are taken by position (their keys are not
// looked at), then a tail of lines told apart by how they begin.
#include "prefs/Prefsmodule.h"
#include "prefs/DamagedPrefsFile.h"
#include "prefs/DefaultColumn.h"
#include "prefs/PasswordStore.h"
#include "prefs/PrefsFormat.h"
#include "prefs/PrefsLayout.h"

#include "platform/Text.h"
#include "platform/TextInputStream.h"
#include "platform/UI.h"

#include <algorithm>

namespace Prefsmodule {

namespace {

// One positional line: how its value sets its setting. Lines without a colon are skipped.
using LineReader = void (*)(const QString &value);

void readwinpos(const QString &value)
{
    winleft = numbervalue(value.section(QLatin1Char('|'), 0, 0));
    wintop = numbervalue(value.section(QLatin1Char('|'), 1, 1));
}

void readrecentitems(const QString &value)
{
    for (const QString &entry : splitrecentitems(value)) {
        if (entry.isEmpty() || entry.contains(QLatin1Char(':')))
            continue;
        const std::optional<QString> path = pathfromshellpath(entry);
        if (!path) {
            platform::ui().Beep();
            continue;
        }
        const platform::FolderItem file(*path);
        if (file.Exists())
            recentitems.Append(file);
    }
}

void readding(const QString &value)
{
    dontding = isword(value, "no");
    if (dontding && menuhooks().setDontDingChecked)
        menuhooks().setDontDingChecked(true);
}

// Lines 2 to 26 in file order (line 13 is handled apart: older files of this layout lack it).
constexpr LineReader positionalreaders[] = {
    [](const QString &v) { openfilesasautomcommit = isword(v, "yes"); },           // 2
    readwinpos,                                                                    // 3
    [](const QString &v) { openfilenavsheet = isword(v, "yes"); },                 // 4
    [](const QString &v) { defaultencoding = v; },                                 // 5
    [](const QString &v) { defaulttab = numbervalue(v); },                         // 6
    [](const QString &v) { querylimit = numbervalue(v); },                         // 7
    [](const QString &v) { ContentTextFont = v; },                                 // 8
    [](const QString &v) { ContentTextSize = numbervalue(v); },                    // 9
    [](const QString &v) { ContentRowHeight = numbervalue(v); },                   // 10
    [](const QString &v) { EditTextContentInSepEditor = !isword(v, "yes"); },      // 11
    [](const QString &v) { BooleanFieldFormat = v; },                              // 12
    [](const QString &v) { decimalPlacesForNonmonetaryNumbers = numbervalue(v); }, // 13
    [](const QString &v) { newtabledefaultrow = v; },                              // 14
    [](const QString &v) { loadrecsimmediately = isword(v, "yes"); },              // 15
    [](const QString &v) { limitqueryresult = isword(v, "yes"); },                 // 16
    [](const QString &v) { loadmostrecentrecords = isword(v, "yes"); },            // 17
    [](const QString &v) { automanageColumnWidths = isword(v, "yes"); },           // 18
    [](const QString &v) { numberofqueriestostore = numbervalue(v); },             // 19
    [](const QString &v) { openwindowtolast = isword(v, "yes"); },                 // 20
    readrecentitems,                                                               // 21
    readding,                                                                      // 22
    [](const QString &v) { defaultcontentbutton = v; },                            // 23
    [](const QString &v) { defaultcomparator = v; },                               // 24
    [](const QString &v) { lastdirectory = v; },                                   // 25
    [](const QString &v) { customquerytextsize = numbervalue(v); },                // 26
};
constexpr int decimalplacesline = 13;

// Set when the file carries the marker of escaped fields (anywhere: it is looked for before
// any line is read); files without it keep their earlier reading.
bool fieldsescaped = false;

void readconnection(const QString &value)
{
    const QStringList fields = fieldsescaped ? splitfields(value) : value.split(QLatin1Char('|'));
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

void readtailline(const QString &line)
{
    const std::optional<QString> value = linevalue(line);
    if (!value)
        return;
    if (line.trimmed().compare(QLatin1String(queryescapesline), Qt::CaseInsensitive) == 0)
        queriesescaped = true;
    else if (line.startsWith(QLatin1String("connection"), Qt::CaseInsensitive)) {
        if (connections.Ubound() < maxlistentries)
            readconnection(*value);
    } else if (line.startsWith(QLatin1String("custom query"), Qt::CaseInsensitive)) {
        if (customqueryfavs.Ubound() < maxlistentries)
            customqueryfavs.Append(readquery(*value));
    } else if (line.startsWith(QLatin1String("Last 20"), Qt::CaseInsensitive)) {
        if (last20queries.Ubound() < historybound())
            last20queries.Append(readquery(*value));
    }
}

void readpositionallines(const QStringList &lines, qsizetype &next)
{
    const bool hasdecimalplaces = prefsversion >= 413;
    int lineno = 2;
    for (LineReader reader : positionalreaders) {
        const int thisline = lineno++;
        if (thisline == decimalplacesline && !hasdecimalplaces)
            continue;
        const QString line = next < lines.size() ? lines.at(next) : QString();
        ++next;
        if (const std::optional<QString> value = linevalue(line))
            reader(*value);
        if (thisline == decimalplacesline)
            decimalPlacesFormat = decimalplacesformat(decimalPlacesForNonmonetaryNumbers);
    }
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

void applycurrentlayout(const QStringList &lines)
{
    if (lines.isEmpty())
        return;
    if (const std::optional<QString> version = linevalue(lines.first()))
        prefsversion = versionnumber(*version);
    qsizetype next = 1;
    queriesescaped = false;
    fieldsescaped = false;
    for (const QString &line : lines)
        if (line.trimmed().compare(QLatin1String(fieldescapesline), Qt::CaseInsensitive) == 0)
            fieldsescaped = true;
    readpositionallines(lines, next);
    if (!fieldsescaped)
        newtabledefaultrow = DefaultColumn::fromunescaped(newtabledefaultrow);
    for (; next < lines.size(); ++next)
        readtailline(lines.at(next));
}

PrefsReader readerforversion(int64_t version)
{
    for (const VersionRange &range : readers)
        if (version <= range.upto)
            return range.reader;
    return loadpreferences413;
}

void loadpreferences413()
{
    try {
        applycurrentlayout(readalllines());
    } catch (...) {
        reportfault(std::current_exception());
    }
}

void loadpreferences()
{
    const platform::FolderItem file = prefsfile();
    if (!file.IsValid() || !file.Exists())
        return;
    // A file that exists but cannot be opened is read as no file: failing here would end the
    // application's start-up steps that follow (the Open Recent menu among them).
    platform::TextInputStream stream;
    if (!stream.Open(file))
        return;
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
