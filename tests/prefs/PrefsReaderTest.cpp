// Reading the preferences file back: every setting round-trips through a save and a read, and
// damaged, short, older or newer files are read as far as they can be.
#include "support/PrefsFixture.h"

#include "prefs/DefaultColumn.h"
#include "prefs/PasswordStore.h"
#include "prefs/PrefsFormat.h"

#include <QtCore/QRandomGenerator>

#include <algorithm>
#include <functional>

using namespace Prefsmodule;

namespace {

// The settings are globals, so the tests put them in a known state, write a file by hand or
// through savepreferences, call loadpreferences and compare the globals with what the file said.
// Between a save and a read resetsettings restores the initial values; without it a setting that
// was never stored would still look right. Complaints are observed through ScriptedUI, which
// records messages and beeps, and through the copy of the file kept under the ending .damaged.
// Hand-written files start from currentFile and change single lines by index, so the order of its
// lines matters to many tests below.
QString yes(bool v) { return v ? QStringLiteral("true") : QStringLiteral("false"); }

// Puts all six fields into one string, password included, so that one comparison covers a whole
// connection. Commas inside a field are not escaped: the result is for comparing, not for
// splitting again.
QString describe(const ConnectionClass &c)
{
    return QStringList{c.name, c.Host, c.UserName, c.Password, QString::number(c.Port), c.databasename}.join(u',');
}

// Walks the list from 1 to Ubound, because these arrays count from 1. An empty list has Ubound 0
// and gives an empty string.
template <class T, class F> QString joinList(const platform::Array<T> &list, F text)
{
    QStringList parts;
    for (int64_t i = 1; i <= list.Ubound(); ++i)
        parts << text(list[i]);
    return parts.join(u';');
}

// Takes its arguments in the order of the fields on a Connection line. Each call makes a new
// object, so changing one list entry leaves the others alone.
ConnectionClassRef connection(const char *name, const char *host, const char *user, const char *password, int64_t port,
                              const char *database)
{
    auto c = std::make_shared<ConnectionClass>();
    c->name = QString::fromUtf8(name);
    c->Host = QString::fromUtf8(host);
    c->UserName = QString::fromUtf8(user);
    c->Password = QString::fromUtf8(password);
    c->Port = port;
    c->databasename = QString::fromUtf8(database);
    return c;
}

// A file of the current layout with lines 2 to 26 all present and plain, to damage one by one.
QStringList currentFile(const char *version = "4.1.3")
{
    // Index n holds line n + 1: Decimal Places is at 12, New Table Default Row at 13, Recent Items
    // at 20. A line added or moved here shifts the indexes the tests use. Several values differ
    // from the initial ones on purpose, such as 77 against a query limit of 500 or a row height of
    // 20 against 18, so a value that was read can be told from one that was kept. No line
    // announces escapes, so queries and fields added after these are read in the older form.
    return {
        QStringLiteral("Version: ") + QString::fromLatin1(version),
        QStringLiteral("AutoCommit: NO"),
        QStringLiteral("Winpos: 5|6"),
        QStringLiteral("Present File Browser: NO"),
        QStringLiteral("Encoding: UTF8"),
        QStringLiteral("Default Tab: 2"),
        QStringLiteral("Query limit: 77"),
        QStringLiteral("Content Text Font: Mono"),
        QStringLiteral("Content Text Size: 12"),
        QStringLiteral("Content Row Height: 20"),
        QStringLiteral("Content Double Click Inline Edit: Yes"),
        QStringLiteral("Boolean Field Format: 1,0"),
        QStringLiteral("Decimal Places: 3"),
        QStringLiteral("New Table Default Row: id|integer||||Primary Key|"),
        QStringLiteral("Load Records Immediately: Yes"),
        QStringLiteral("Limit Query Result: Yes"),
        QStringLiteral("Load Most Recent Records: No"),
        QStringLiteral("Auto Manage Column Widths: No"),
        QStringLiteral("Queries to Save: 30"),
        QStringLiteral("Situate window: Yes"),
        QStringLiteral("Recent Items: "),
        QStringLiteral("Ding: Yes"),
        QStringLiteral("Default Content Button: Search"),
        QStringLiteral("Default Comparator: contains"),
        QStringLiteral("Last Directory: /srv"),
        QStringLiteral("Special Query default text size: 13"),
    };
}

} // namespace

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class PrefsReader : public PrefsFixture {};

TEST_F(PrefsReader, EverySettingRoundTripsThroughSaveAndRead)
{
    // Both files must really exist, because reading drops recent items that do not. The second
    // name holds a bar, which is also what separates the items on their line.
    const QString plain = makeFile(QStringLiteral("plain.db"));
    const QString odd = makeFile(QStringLiteral("my db|2 (copy).sqlite"));
    // All the set functions run before one single save and all the get functions after one single
    // read, so the rows also show that no setting disturbs another. Where expected differs from
    // what was set, the file does not carry the value: 7 decimal places are written as NA and come
    // back as 0.
    struct Row {
        const char *setting;
        std::function<void()> set;
        std::function<QString()> get;
        QString expected; // after the save and the read
    } rows[] = {
        {"openfilesasautomcommit", [] { openfilesasautomcommit = false; }, [] { return yes(openfilesasautomcommit); },
         "false"},
        {"winpos (written from the last closed window)",
         [] {
             // The save takes the position from this pair and the read puts it into winleft and
             // wintop, so the setter and the getter name different variables. The negative left
             // edge shows that the sign survives.
             lastwinleft = -1280;
             lastwintop = 22;
         },
         [] { return QStringLiteral("%1|%2").arg(winleft).arg(wintop); }, "-1280|22"},
        {"openfilenavsheet", [] { openfilenavsheet = false; }, [] { return yes(openfilenavsheet); }, "false"},
        {"defaultencoding", [] { defaultencoding = QStringLiteral("Shift-JIS"); }, [] { return defaultencoding; },
         "Shift-JIS"},
        {"defaulttab", [] { defaulttab = 3; }, [] { return QString::number(defaulttab); }, "3"},
        {"querylimit", [] { querylimit = 1234; }, [] { return QString::number(querylimit); }, "1234"},
        {"ContentTextFont", [] { ContentTextFont = QStringLiteral("DejaVu Sans Mono"); },
         [] { return ContentTextFont; }, "DejaVu Sans Mono"},
        {"ContentTextSize", [] { ContentTextSize = 13; }, [] { return QString::number(ContentTextSize); }, "13"},
        {"ContentRowHeight", [] { ContentRowHeight = 24; }, [] { return QString::number(ContentRowHeight); }, "24"},
        {"EditTextContentInSepEditor", [] { EditTextContentInSepEditor = true; },
         [] { return yes(EditTextContentInSepEditor); }, "true"},
        {"BooleanFieldFormat", [] { BooleanFieldFormat = QStringLiteral("1,0"); }, [] { return BooleanFieldFormat; },
         "1,0"},
        {"decimal places (written as NA)", [] { decimalPlacesForNonmonetaryNumbers = 7; },
         [] { return QString::number(decimalPlacesForNonmonetaryNumbers) + u'|' + decimalPlacesFormat; }, "0|0"},
        {"newtabledefaultrow", [] { newtabledefaultrow = QStringLiteral("id|text|10|NOT NULL|x|Primary Key|"); },
         [] { return newtabledefaultrow; }, "id|text|10|NOT NULL|x|Primary Key|"},
        {"loadrecsimmediately", [] { loadrecsimmediately = true; }, [] { return yes(loadrecsimmediately); }, "true"},
        {"limitqueryresult", [] { limitqueryresult = true; }, [] { return yes(limitqueryresult); }, "true"},
        {"loadmostrecentrecords", [] { loadmostrecentrecords = false; }, [] { return yes(loadmostrecentrecords); },
         "false"},
        {"automanageColumnWidths", [] { automanageColumnWidths = false; }, [] { return yes(automanageColumnWidths); },
         "false"},
        {"numberofqueriestostore", [] { numberofqueriestostore = 35; },
         [] { return QString::number(numberofqueriestostore); }, "35"},
        {"openwindowtolast", [] { openwindowtolast = true; }, [] { return yes(openwindowtolast); }, "true"},
        {"recentitems",
         [&] {
             // The item with the bar comes first: if its name were split at the bar, both the
             // names and the order of the list would be wrong.
             recentitems.Append(platform::FolderItem(odd));
             recentitems.Append(platform::FolderItem(plain));
         },
         [] { return joinList(recentitems, [](const platform::FolderItem &f) { return f.NativePath(); }); },
         odd + u';' + plain},
        {"dontding", [] { dontding = true; }, [] { return yes(dontding); }, "true"},
        {"defaultcontentbutton", [] { defaultcontentbutton = QStringLiteral("Last XXX"); },
         [] { return defaultcontentbutton; }, "Last XXX"},
        {"defaultcomparator", [] { defaultcomparator = QStringLiteral("does not contain"); },
         [] { return defaultcomparator; }, "does not contain"},
        {"lastdirectory", [] { lastdirectory = QStringLiteral("/home/anna/db files"); }, [] { return lastdirectory; },
         "/home/anna/db files"},
        {"customquerytextsize", [] { customquerytextsize = 14; }, [] { return QString::number(customquerytextsize); },
         "14"},
        {"connections",
         [] {
             // The first password is expected back although the file does not hold it: saving puts
             // it in the password store and reading fetches it from there. The second connection
             // has empty fields, which must keep their places so that 9000 is still read as the
             // port.
             connections.Append(connection("Office", "db1", "anna", "pw1", 4430, "sales"));
             connections.Append(connection("Lab", "10.0.0.7", "", "", 9000, ""));
         },
         [] { return joinList(connections, [](const ConnectionClassRef &c) { return describe(*c); }); },
         "Office,db1,anna,pw1,4430,sales;Lab,10.0.0.7,,,9000,"},
        {"customqueryfavs", [] { customqueryfavs.Append(QStringLiteral("two|select 1;\nselect 2;")); },
         [] { return joinList(customqueryfavs, [](const QString &q) { return q; }); }, "two|select 1;\nselect 2;"},
        {"last20queries (backslashes, both line ends, tabs, blanks at the ends)",
         [] {
             last20queries.Append(QStringLiteral("select 9"));
             // The quoted backslash and r are two ordinary characters and must not come back as a
             // line break, while the real line end before them must come back as one.
             last20queries.Append(QStringLiteral(" select 'C:\\reports\\new' as p,\r\n\t'\\r' "));
         },
         [] { return joinList(last20queries, [](const QString &q) { return q; }); },
         QStringLiteral("select 9; select 'C:\\reports\\new' as p,\r\n\t'\\r' ")},
        {"defaultconnection (not stored)", [] { defaultconnection = QStringLiteral("Office"); },
         [] { return defaultconnection; }, ""},
        {"openfirstwindowtofavorite (not stored)", [] { openfirstwindowtofavorite = true; },
         [] { return yes(openfirstwindowtofavorite); }, "false"},
    };
    QDir().mkpath(folderPath()); // not a first save: every line carries its setting
    for (Row &row : rows)
        row.set();
    savepreferences();
    // From here on only the file and the password store know the values that were set. The last
    // two rows depend on this: they are not stored, so they must show their initial values.
    resetsettings();
    loadpreferences();
    for (const Row &row : rows)
        EXPECT_EQ(row.get(), row.expected) << row.setting;
    // The save writes the current version, 4.1.3, which reads as 413.
    EXPECT_EQ(prefsversion, 413);
    EXPECT_EQ(dontDingChecks, (std::vector<bool>{true, true})); // set by the save, then by the read
    EXPECT_TRUE(ScriptedUI::instance().messages.isEmpty());
    EXPECT_EQ(ScriptedUI::instance().beeps, 0);
}

TEST_F(PrefsReader, NoFileOrNoVersionLineReadsNothing)
{
    loadpreferences(); // no folder, no file
    EXPECT_EQ(prefsversion, 0);
    // 500 is the initial limit, so nothing was assigned.
    EXPECT_EQ(querylimit, 500);

    // Three ways to lack a version: another setting stands first, the colon is absent, or the line
    // is empty. The rest of the file is intact and says 77, so a limit of 500 proves that reading
    // stopped at the first line.
    for (const char *first : {"AutoCommit: YES", "Version 4.1.3", ""}) {
        QStringList lines = currentFile();
        lines[0] = QString::fromLatin1(first);
        writeFile(lines);
        loadpreferences();
        EXPECT_EQ(prefsversion, 0) << first;
        EXPECT_EQ(querylimit, 500) << first;
    }
    // A file that exists but cannot be opened gives the defaults, without a fault, and is told.
    ScriptedUI::instance().reset();
    QFile::remove(filePath());
    // A folder under the file's own name exists but cannot be opened for reading as a file,
    // whatever rights the test runs with.
    QDir().mkpath(filePath());
    EXPECT_NO_THROW(loadpreferences());
    EXPECT_EQ(querylimit, 500);
    EXPECT_EQ(ScriptedUI::instance().messages.size(), 1);
}

TEST_F(PrefsReader, DecimalPlacesLineIsReadFrom413OnAndSkippedIn412)
{
    writeFile(currentFile("4.1.3"));
    loadpreferences();
    EXPECT_EQ(decimalPlacesForNonmonetaryNumbers, 3);
    // Three places give three # marks. The default row checked next stands on the following line
    // and shows that the reader is still in step.
    EXPECT_EQ(decimalPlacesFormat, QStringLiteral("0.###"));
    EXPECT_EQ(newtabledefaultrow, QStringLiteral("id|integer||||Primary Key|"));
    EXPECT_EQ(customquerytextsize, 13);

    resetsettings();
    QStringList old = currentFile("4.1.2");
    old.removeAt(12); // files of 4.1.2 have no decimal-places line
    writeFile(old);
    loadpreferences();
    EXPECT_EQ(prefsversion, 412);
    // The initial 4 places stay and no format is built from them, unlike with the 4.1.3 reader,
    // which builds one even when the line is absent.
    EXPECT_EQ(decimalPlacesForNonmonetaryNumbers, 4);
    EXPECT_EQ(decimalPlacesFormat, QString());
    // This setting and the two after it stood below the removed line, so they show that the older
    // layout is read without a gap.
    EXPECT_EQ(newtabledefaultrow, QStringLiteral("id|integer||||Primary Key|"));
    EXPECT_EQ(lastdirectory, QStringLiteral("/srv"));
    EXPECT_EQ(customquerytextsize, 13);
}

TEST_F(PrefsReader, AFileOfANewerVersionIsReadByTheCurrentReader)
{
    // The three reach the current reader by different ways: 4.2 would be 42 and is raised to 413,
    // while 5.0.1 gives 501 and 4.1.10 gives 4110, both above the last limit.
    for (const char *version : {"4.2", "5.0.1", "4.1.10"}) {
        resetsettings();
        writeFile(currentFile(version));
        loadpreferences();
        EXPECT_EQ(querylimit, 77) << version;
        EXPECT_EQ(decimalPlacesFormat, QStringLiteral("0.###")) << version;
        EXPECT_EQ(customquerytextsize, 13) << version;
    }
}

TEST_F(PrefsReader, AFileEndingEarlyLeavesTheRestAsItWas)
{
    writeFile(currentFile().mid(0, 10)); // lines 1 to 10
    querylimit = 1;
    customquerytextsize = 30;
    loadpreferences();
    EXPECT_EQ(querylimit, 77);
    EXPECT_EQ(ContentRowHeight, 20);
    EXPECT_EQ(EditTextContentInSepEditor, false); // line 11 missing: unchanged
    EXPECT_EQ(customquerytextsize, 30);
    EXPECT_EQ(decimalPlacesFormat, QStringLiteral("0.####")); // built from the initial 4 places
    EXPECT_EQ(connections.Ubound(), 0);
}

// A value its field may hold is read as the file format says; one it may not hold (a word
// that is no Boolean, a number out of range or none, an unknown format word, a relative path,
// bytes that are not UTF-8, a line without its colon) leaves the setting as it was, and the
// file is kept aside with that field named.
TEST_F(PrefsReader, EachFieldIsReadAgainstWhatItMayHold)
{
    // Each case damages or varies one line of an otherwise plain file. Some values are accepted in
    // a changed form: 10.9|-3.7 is cut to 10|-3, and NA means 0 places. Limits belong to the
    // field: 0 is allowed for the text size but not for the row height. Two settings hold the
    // opposite of their line, so "Ding: no" makes dontding true and YES for inline editing makes
    // EditTextContentInSepEditor false.
    struct Case {
        int line; // 1-based line number replaced
        // Bytes and not a QString, since some cases hold sequences that are not valid UTF-8, such
        // as c3 followed by 28, and a QString could not carry them into the file unchanged.
        QByteArray text;
        std::function<QString()> get;
        // For a rejected value this is the initial value of the setting: 500 for the limit, 18 for
        // the row height, 0.#### for the decimal format.
        const char *expected;
        // Decides two checks: whether a copy of the file is kept and which name the message must
        // give.
        const char *damaged; // the field named as damaged, or null
    } cases[] = {
        {2, "AutoCommit: yes", [] { return yes(openfilesasautomcommit); }, "true", nullptr},
        {2, "AutoCommit: maybe", [] { return yes(openfilesasautomcommit); }, "true", "AutoCommit"},
        {3, "Winpos: 15", [] { return QStringLiteral("%1|%2").arg(winleft).arg(wintop); }, "0|0", "Winpos"},
        {3, "Winpos: 10.9|-3.7", [] { return QStringLiteral("%1|%2").arg(winleft).arg(wintop); }, "10|-3", nullptr},
        {5, "Encoding: Win Latin 1", [] { return defaultencoding; }, "Win Latin 1", nullptr},
        {5, "Encoding: Klingon", [] { return defaultencoding; }, "", "Encoding"},
        {6, "Default Tab: 9", [] { return QString::number(defaulttab); }, "0", "Default Tab"},
        {7, "Query limit: lots", [] { return QString::number(querylimit); }, "500", "Query limit"},
        {7, "Query limit 900", [] { return QString::number(querylimit); }, "500", "Query limit"},
        {8, "Content Text Font: Mono\x01\xff", [] { return ContentTextFont; }, "", "Content Text Font"},
        {10, "Content Row Height: -4", [] { return QString::number(ContentRowHeight); }, "18", "Content Row Height"},
        // The ranges the Preferences window takes.
        {10, "Content Row Height: 0", [] { return QString::number(ContentRowHeight); }, "18", "Content Row Height"},
        {9, "Content Text Size: 1000", [] { return QString::number(ContentTextSize); }, "0", "Content Text Size"},
        {9, "Content Text Size: 0", [] { return QString::number(ContentTextSize); }, "0", nullptr},
        {26, "Special Query default text size: 2", [] { return QString::number(customquerytextsize); }, "11",
         "Special Query default text size"},
        {11, "Content Double Click Inline Edit: ", [] { return yes(EditTextContentInSepEditor); }, "false",
         "Content Double Click Inline Edit"},
        {11, "Content Double Click Inline Edit: YES", [] { return yes(EditTextContentInSepEditor); }, "false", nullptr},
        {12, "Boolean Field Format: T,F", [] { return BooleanFieldFormat; }, "T,F", nullptr},
        {12, "Boolean Field Format: \xc3\x28", [] { return BooleanFieldFormat; }, "TRUE,FALSE", "Boolean Field Format"},
        {13, "Decimal Places: NA",
         [] { return QString::number(decimalPlacesForNonmonetaryNumbers) + u'|' + decimalPlacesFormat; }, "0|0",
         nullptr},
        {13, "Decimal Places: -2", [] { return decimalPlacesFormat; }, "0.", nullptr},
        {13, "Decimal Places -1", [] { return decimalPlacesFormat; }, "0.####", "Decimal Places"},
        {14, "New Table Default Row: id|integer", [] { return newtabledefaultrow; },
         "serial|integer||||Primary Key|Autoincrement", "New Table Default Row"},
        {19, "Queries to Save: 99999999", [] { return QString::number(numberofqueriestostore); }, "20",
         "Queries to Save"},
        {22, "Ding: no", [] { return yes(dontding); }, "true", nullptr},
        {22, "Ding: ", [] { return yes(dontding); }, "false", "Ding"},
        {23, "Default Content Button: Show All", [] { return defaultcontentbutton; }, "Show All", nullptr},
        {23, "Default Content Button: Press", [] { return defaultcontentbutton; }, "", "Default Content Button"},
        {24, "Default Comparator: -", [] { return defaultcomparator; }, "", "Default Comparator"},
        {25, "Last Directory: srv/data", [] { return lastdirectory; }, "", "Last Directory"},
        {26, "Special Query default text size: 1e9", [] { return QString::number(customquerytextsize); }, "11",
         "Special Query default text size"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        // The cases share the globals, so without this a value accepted in one case could pass for
        // the value kept in the next.
        resetsettings();
        ScriptedUI::instance().reset();
        // A copy left by the case before would make the existence check below succeed or fail for
        // the wrong reason.
        QFile::remove(filePath() + QStringLiteral(".damaged"));
        QByteArray bytes;
        QStringList lines = currentFile();
        // Only the chosen line goes in as raw bytes; the others are encoded as UTF-8. The case
        // counts lines from 1 and the list from 0, hence the minus one.
        for (int i = 0; i < lines.size(); ++i)
            bytes += (i == c.line - 1 ? c.text : lines.at(i).toUtf8()) + '\n';
        writeBytes(bytes);
        loadpreferences();
        EXPECT_EQ(c.get(), QString::fromLatin1(c.expected));
        EXPECT_EQ(querylimit, c.line == 7 ? 500 : 77) << "the other fields are read";
        EXPECT_EQ(QFile::exists(filePath() + QStringLiteral(".damaged")), c.damaged != nullptr);
        if (!c.damaged) {
            EXPECT_EQ(ScriptedUI::instance().messages, QStringList());
            continue;
        }
        // Must stop the test when it fails, because the next check takes the first message of the
        // list.
        ASSERT_EQ(ScriptedUI::instance().messages.size(), 1);
        // The brackets are part of the search: they close around this one name, so a message that
        // listed a second field with it would not match.
        EXPECT_TRUE(
            ScriptedUI::instance().messages.first().contains(QStringLiteral("(%1)").arg(QLatin1String(c.damaged))))
            << ScriptedUI::instance().messages.first().toStdString();
    }
}

// Each setting is read from the line that bears its name: a line written twice, a line missing or
// the lines in another order move no value into a neighbouring setting. A line written twice or
// missing is a damaged field, named, and its setting keeps its initial value.
TEST_F(PrefsReader, EachSettingIsReadByItsNameWhereverItStands)
{
    // Each change would shift values if lines were read by position. Inserting at 7 puts a second
    // limit where the font stands, and removing index 9 moves each later line up by one. With the
    // limit written twice neither 77 nor 777 is taken; the setting keeps 500. The reversal starts
    // after the first line, because the version has to stay on top to be found.
    const struct {
        const char *name;
        std::function<void(QStringList &)> change;
        const char *damaged; // null: none
    } cases[] = {
        {"Query limit written twice", [](QStringList &l) { l.insert(7, QStringLiteral("Query limit: 777")); },
         "Query limit"},
        {"a line deleted", [](QStringList &l) { l.removeAt(9); }, "Content Row Height"},
        {"the last setting deleted", [](QStringList &l) { l.removeAt(25); }, "Special Query default text size"},
        {"the lines in reverse order", [](QStringList &l) { std::reverse(l.begin() + 1, l.end()); }, nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        resetsettings();
        ScriptedUI::instance().reset();
        QFile::remove(filePath() + QStringLiteral(".damaged"));
        QStringList lines = currentFile();
        // Added before the change is applied, so the reversal moves these two as well. The query
        // then stands above the line that announces the escapes; its text holds none, so it reads
        // the same either way.
        lines << QLatin1String(queryescapesline) << QStringLiteral("Custom Query: two|SELECT 2");
        c.change(lines);
        writeFile(lines);
        loadpreferences();
        const QString damaged = c.damaged ? QString::fromLatin1(c.damaged) : QString();
        EXPECT_EQ(querylimit, damaged == "Query limit" ? 500 : 77);
        // Font and size stand right behind the doubled line and right before the deleted one, so
        // they would be the first to receive a neighbour's value.
        EXPECT_EQ(ContentTextFont, QStringLiteral("Mono"));
        EXPECT_EQ(ContentTextSize, 12);
        EXPECT_EQ(ContentRowHeight, damaged == "Content Row Height" ? 18 : 20);
        EXPECT_FALSE(loadmostrecentrecords);
        EXPECT_EQ(customquerytextsize, damaged == "Special Query default text size" ? 11 : 13);
        EXPECT_EQ(lastdirectory, QStringLiteral("/srv"));
        // The query lines follow the settings, so one entry here shows that a damaged setting does
        // not end the reading early.
        ASSERT_EQ(customqueryfavs.Ubound(), 1);
        EXPECT_EQ(customqueryfavs[1], QStringLiteral("two|SELECT 2"));
        if (!c.damaged) {
            EXPECT_EQ(ScriptedUI::instance().messages, QStringList());
            continue;
        }
        ASSERT_EQ(ScriptedUI::instance().messages.size(), 1);
        EXPECT_TRUE(ScriptedUI::instance().messages.first().contains(QStringLiteral("(%1)").arg(damaged)))
            << ScriptedUI::instance().messages.first().toStdString();
    }
}

// A key kept in the file by an earlier version is masked as it is read, and never written again.
TEST_F(PrefsReader, NoKeyOfAQueryIsReadOrWritten)
{
    QStringList lines = currentFile();
    // Two spellings are tried, a quoted name with a quoted value and a bracketed name with a bare
    // value, one in each list.
    lines << QLatin1String(queryescapesline) << QStringLiteral("Custom Query: k|PRAGMA \"key\" = 'Fav9'")
          << QStringLiteral("Last 20 Query: PRAGMA [textkey] = Hist9");
    writeFile(lines);
    loadpreferences();
    // The entry itself must remain: the key is masked inside the query and the query is not
    // dropped.
    ASSERT_EQ(customqueryfavs.Ubound(), 1);
    EXPECT_FALSE(customqueryfavs[1].contains(QStringLiteral("Fav9")));
    ASSERT_EQ(last20queries.Ubound(), 1);
    EXPECT_FALSE(last20queries[1].contains(QStringLiteral("Hist9")));
    // Whatever door put a key into a list, the file never holds it.
    customqueryfavs.Append(QStringLiteral("door|EXPLAIN PRAGMA rekey = 'Door9'"));
    last20queries.Append(QStringLiteral("PRAGMA key = 'Door10'"));
    savepreferences();
    // The file is written on another thread. Without this wait the check could read the file from
    // before the save and pass without proving anything.
    finishsavingpreferences();
    // All lines are joined so that a key is found wherever it might have been written.
    const QString written = fileLines().join(u'\n');
    for (const char *secret : {"Fav9", "Hist9", "Door9", "Door10"})
        EXPECT_FALSE(written.contains(QLatin1String(secret))) << secret;
}

// The first line intact and the rest random bytes: nothing of the bytes becomes a setting,
// the file is kept aside and told, and the new file written at once holds no byte of them.
TEST_F(PrefsReader, RandomBytesAfterAnIntactFirstLineBecomeNoSetting)
{
    QByteArray bytes = "Version: 4.1.3\n";
    // A fixed seed gives the same bytes on each run, so a failure can be repeated.
    QRandomGenerator generator(81);
    // The full range of 0 to 255 includes line ends, so the noise falls into many lines of chance
    // length, and bytes that are not valid UTF-8.
    for (int i = 0; i < 4096; ++i)
        bytes += char(generator.bounded(256));
    // A few lines that happen to hold a colon, where the format fields stand.
    bytes.replace(40, 12, "\nBoolean: \x9c\n");
    writeBytes(bytes);

    // This one call reads, sets the damaged file aside and writes a fresh one, so the checks below
    // need no save of their own.
    loadpreferences();
    EXPECT_EQ(BooleanFieldFormat, QStringLiteral("TRUE,FALSE"));
    EXPECT_EQ(newtabledefaultrow, QStringLiteral("serial|integer||||Primary Key|Autoincrement"));
    EXPECT_TRUE(lastdirectory.isEmpty());
    EXPECT_FALSE(EditTextContentInSepEditor) << "Double Click Inline Edit turned to No";
    EXPECT_EQ(querylimit, 500);
    ASSERT_EQ(ScriptedUI::instance().messages.size(), 1);
    const QString kept = filePath() + QStringLiteral(".damaged");
    EXPECT_TRUE(ScriptedUI::instance().messages.first().contains(kept));
    QFile keptFile(kept);
    ASSERT_TRUE(keptFile.open(QIODevice::ReadOnly));
    // The kept copy must equal the original byte for byte; one that had passed through text
    // decoding would have lost the invalid bytes.
    EXPECT_EQ(keptFile.readAll(), bytes);

    // The file written in its place reads back without a message: only the defaults are in it.
    const QStringList written = fileLines();
    ASSERT_FALSE(written.isEmpty());
    EXPECT_TRUE(written.contains(QStringLiteral("Boolean Field Format: TRUE,FALSE")));
    // Clears the message of the first read, so that an empty list afterwards speaks for the second
    // read alone.
    ScriptedUI::instance().reset();
    loadpreferences();
    EXPECT_EQ(ScriptedUI::instance().messages, QStringList());
}

TEST_F(PrefsReader, RecentItemsKeepExistingFilesInOrder)
{
    const QString a = makeFile(QStringLiteral("a.db"));
    const QString c = makeFile(QStringLiteral("c.db"));
    // Only a path: no file is made there, so this entry has to disappear from the list.
    const QString gone = temp.path(QStringLiteral("b.db"));
    QStringList lines = currentFile();
    // Four absolute paths, two of them without a file. The colon in the third must not cut the
    // value short, as only the first colon of a line separates the name. What remains is a and c,
    // at 1 and 2, and a file that is merely gone causes no beep.
    lines[20] = QStringLiteral("Recent Items: ") +
                QStringList{a, gone, QStringLiteral("/x/with:colon.db"), c}.join(u'|');
    writeFile(lines);
    loadpreferences();
    ASSERT_EQ(recentitems.Ubound(), 2);
    EXPECT_EQ(recentitems[1].NativePath(), a);
    EXPECT_EQ(recentitems[2].NativePath(), c);
    EXPECT_EQ(ScriptedUI::instance().beeps, 0);

    // A path in a form that names no absolute file: one beep, the entry skipped, reading goes on.
    resetsettings();
    // The good path comes second, so it is found only if the reader carries on after the bad one.
    lines[20] = QStringLiteral("Recent Items: relative/x.db|") + a;
    writeFile(lines);
    loadpreferences();
    // The count was 0 at the check above, so this beep belongs to the second read.
    EXPECT_EQ(ScriptedUI::instance().beeps, 1);
    ASSERT_EQ(recentitems.Ubound(), 1);
    // Last Directory stands below Recent Items, so reading went on past the bad entry to the later
    // lines.
    EXPECT_EQ(lastdirectory, QStringLiteral("/srv"));
}

TEST_F(PrefsReader, TailLinesAreToldByHowTheyBegin)
{
    QStringList lines = currentFile();
    // The kind of a line is decided by its start, in upper or lower case alike. The first custom
    // query mentions connections and the history line mentions a custom query, yet neither may
    // land in the wrong list. Lines with an unknown start, empty lines and a Connection without
    // its colon add no entry.
    lines << QStringLiteral("Connection: Office|db1|anna||4430|sales") << QStringLiteral("Connection: Five|h5|u5||7")
          << QStringLiteral("Custom Query: conns|select * from connections") << QStringLiteral("garbage line: ignored")
          << QString() << QStringLiteral("Connection without colon") << QStringLiteral("connection: Letters|h|u||abc|d")
          << QStringLiteral("Last 20 Query: select 'custom query'\\rfrom t")
          << QStringLiteral("CONNECTION: Fraction|h|u|inline-pw|4430.7|d");
    writeFile(lines);
    loadpreferences();
    // A port that is no number is no connection's: that line is told as damaged.
    ASSERT_EQ(connections.Ubound(), 3);
    EXPECT_EQ(describe(*connections[1]), QStringLiteral("Office,db1,anna,,4430,sales"));
    // This line ends after the port, so the database name is empty and the connection is still
    // accepted.
    EXPECT_EQ(describe(*connections[2]), QStringLiteral("Five,h5,u5,,7,"));
    // The port 4430.7 is cut to 4430, and the password written in the file is taken over. It is
    // third because the line with the port abc, which stands before it, is left out.
    EXPECT_EQ(describe(*connections[3]), QStringLiteral("Fraction,h,u,inline-pw,4430,d"));
    ASSERT_EQ(ScriptedUI::instance().messages.size(), 1);
    EXPECT_TRUE(ScriptedUI::instance().messages.first().contains(QStringLiteral("(Connection)")));
    ASSERT_EQ(customqueryfavs.Ubound(), 1);
    EXPECT_EQ(customqueryfavs[1], QStringLiteral("conns|select * from connections"));
    ASSERT_EQ(last20queries.Ubound(), 1);
    // The file does not announce escapes, so the backslash and r on the line are read in the old
    // way, as a line break.
    EXPECT_EQ(last20queries[1], QStringLiteral("select 'custom query'\nfrom t"));
}

TEST_F(PrefsReader, PasswordsComeFromTheStoreAndAnOldFilesPasswordMovesThere)
{
    // Own entry first; the older shared entry (host, port, user) as a fallback.
    ConnectionClass office;
    // Only a key to look up entries with: it repeats the name, host, user and port of the first
    // line below and is never put into the list.
    office.name = QStringLiteral("Office");
    office.Host = QStringLiteral("db1");
    office.UserName = QStringLiteral("anna");
    office.Port = 4430;
    // At this point only the shared entry exists, so the first read has to fall back to it.
    passwords->writePassword(PasswordStore::legacyKeyFor(office), QStringLiteral("shared-pw"));
    QStringList lines = currentFile();
    lines << QStringLiteral("Connection: Office|db1|anna||4430|sales")
          << QStringLiteral("Connection: Legacy|old|bob|plain-pw|4430|");
    writeFile(lines);
    loadpreferences();
    EXPECT_EQ(connections[1]->Password, QStringLiteral("shared-pw"));
    // Nothing was stored for this connection, so the password can only have come from the file.
    EXPECT_EQ(connections[2]->Password, QStringLiteral("plain-pw"));

    // With both entries present the connection's own one must win over the shared one.
    passwords->writePassword(PasswordStore::keyFor(office), QStringLiteral("own-pw"));
    EXPECT_EQ(savedpassword(office), QStringLiteral("own-pw"));

    // The next save empties the file's field and keeps the password in the store.
    savepreferences();
    const QStringList saved = fileLines();
    // Index 27 is the second connection, behind 26 setting lines and Office. The password's place
    // stays, now empty between two bars, so the port is still the fifth field.
    EXPECT_EQ(saved.at(27), QStringLiteral("Connection: Legacy|old|bob||4430|"));
    EXPECT_EQ(savedpassword(*connections[2]), QStringLiteral("plain-pw"));
    // Drops the password held in memory. As the file no longer has it either, the last check can
    // succeed only through the store.
    resetsettings();
    loadpreferences();
    EXPECT_EQ(connections[2]->Password, QStringLiteral("plain-pw"));
}

// Any text in a saved connection's fields and in the default column's fields comes back
// exactly after a save and a start: "|", "\\", line ends, blanks at the ends, text that looks
// like an escape; and the password still comes from the store under the same connection.
TEST_F(PrefsReader, FieldsWithBarsBackslashesAndLineEndsComeBackExactly)
{
    // The fifth text spells out what could be the code for a bar. It comes back intact only if its
    // own backslashes are escaped as well. The bars alone and the empty string test where fields
    // begin and end.
    const QStringList texts{
        QStringLiteral("a|b"),
        QStringLiteral("back\\slash\\"),
        QStringLiteral("line\nend\r\nand\rcr"),
        QStringLiteral(" edge\t"),
        QStringLiteral("\\u007c \\n|"),
        QStringLiteral("|"),
        QStringLiteral("||x||"),
        QString(),
    };
    QDir().mkpath(folderPath()); // not a first save, which writes a fixed default column
    for (const QString &text : texts) {
        SCOPED_TRACE(text.toStdString());
        resetsettings();
        connections.Append(connection("name", "host", "user", "pw", 4430, "db"));
        // A plain neighbour: if a line end or a bar broke out of the first connection, this one
        // would be damaged or counted wrongly.
        connections.Append(connection("plain", "h", "u", "", 1, "d"));
        // Refers to an object held by the list, so it may be used only until the reset below; what
        // is needed later is copied into before.
        ConnectionClass &c = *connections[1];
        // The text is placed at the end of one field, at the start of another, alone, and doubled.
        // For "|" this gives "n |", "| h", "|" and "||", so bars meet the separators from either
        // side.
        c.name = QStringLiteral("n ") + text;
        c.Host = text + QStringLiteral(" h");
        c.UserName = text;
        c.databasename = text + text;
        // In order: name, type, length, not null, default value, primary key, autoincrement. The
        // flags are true, false, true, so two neighbouring flags that changed places would be
        // noticed.
        DefaultColumn::Fields column{
            text, QStringLiteral("Varchar") + text, text, true, text + QStringLiteral("'"), false, true};
        newtabledefaultrow = DefaultColumn::join(column);
        // Taken before the save, and with the password in it, so the comparison also proves that
        // the store finds the entry again under a host and user full of special characters.
        const QString before = describe(c) + QStringLiteral(" / ") + describe(*connections[2]);
        savepreferences();
        resetsettings();
        loadpreferences();
        ASSERT_EQ(connections.Ubound(), 2);
        EXPECT_EQ(describe(*connections[1]) + QStringLiteral(" / ") + describe(*connections[2]), before);
        const std::optional<DefaultColumn::Fields> read = DefaultColumn::split(newtabledefaultrow);
        // split gives nothing when the text does not divide into the fields of a column, and the
        // checks below need its result.
        ASSERT_TRUE(read);
        EXPECT_EQ(QStringList({read->name, read->type, read->length, read->defaultvalue}),
                  QStringList({column.name, column.type, column.length, column.defaultvalue}));
        EXPECT_TRUE(read->notnull && !read->primarykey && read->autoincrement);
    }
}

// Files written before fields were escaped read as they always did: a backslash in a field is
// a backslash, and the default column keeps its seven fields.
TEST_F(PrefsReader, FilesWithoutEscapedFieldsReadAsBefore)
{
    QStringList lines = currentFile();
    // The default value ends in a backslash and an n, two characters. If they were taken for an
    // escape, the path would end in a line break.
    lines[13] = QStringLiteral("New Table Default Row: id|integer|||C:\\temp\\n|Primary Key|");
    // Backslashes stand in the host, user and database fields. They stay as they are, although the
    // same old files turn a backslash and r inside a query into a line break.
    lines << QStringLiteral("Connection: Office|db\\1|DOMAIN\\anna||4430|sales\\n");
    writeFile(lines);
    loadpreferences();
    ASSERT_EQ(connections.Ubound(), 1);
    EXPECT_EQ(describe(*connections[1]), QStringLiteral("Office,db\\1,DOMAIN\\anna,,4430,sales\\n"));
    const std::optional<DefaultColumn::Fields> column = DefaultColumn::split(newtabledefaultrow);
    ASSERT_TRUE(column);
    EXPECT_EQ(column->name, QStringLiteral("id"));
    EXPECT_EQ(column->defaultvalue, QStringLiteral("C:\\temp\\n"));
    EXPECT_TRUE(column->primarykey);

    // Saved again, the same settings come back.
    savepreferences();
    resetsettings();
    loadpreferences();
    EXPECT_EQ(describe(*connections[1]), QStringLiteral("Office,db\\1,DOMAIN\\anna,,4430,sales\\n"));
    EXPECT_EQ(DefaultColumn::split(newtabledefaultrow)->defaultvalue, QStringLiteral("C:\\temp\\n"));
}
