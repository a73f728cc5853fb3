// Files of every older preferences layout, each written as a small fixture, read through the
// start-up dispatcher: the settings each layout carries land where they belong, lines are
// taken by place, the notices show for the right versions, and passwords found in old files
// end up in the password store and out of the file.
#include "support/PrefsFixture.h"

#include "prefs/PasswordStore.h"
#include "prefs/PrefsFormat.h"

#include <QtCore/QRandomGenerator>

#include <functional>

namespace {

// One old file and what must follow from reading it. The order of lines matters as much as their
// text, because a reader takes a setting from its place in the file. check runs after the load and
// looks straight at the global settings, so these must have been reset beforehand.
struct LegacyCase {
    const char *name;
    QStringList lines;
    QStringList messages; // notices expected, in order
    std::function<void()> check;
};

// Both notices are compared as whole texts. In the cases below the first is expected for 1.4.3 and
// the second for 1.9.6; the other versions must load without a message.
const QString structurenotice = QStringLiteral(
    "Note: The structure screen has changed.  The NULL column attribute has been changed to NOT NULL and therefore "
    "reads differently now.");
const QString autocommitnotice = QStringLiteral(
    "This version is set to run in AUTOCOMMIT mode only.  EXPLICIT transactions are still in the works.  -Tevo");

// The version in a case's first line decides which reader gets the file. recent must name an
// existing file, since entries whose file is missing are dropped from the recent items. The checks
// capture it by value because they run after this function has returned, while the settings are
// globals and need no capture. To cover another layout, add a case with its lines in the exact
// order of that layout.
std::vector<LegacyCase> legacycases(const QString &recent)
{
    using namespace Prefsmodule;
    return {
        {"v143",
         {"Version: 1.4.3", "AutoCommit: NO", "Winpos: 10|20", "Encoding: Win Latin 1", "Default Tab: 2",
          "Query limit: 250", "Small arrows: yes", "Load Records Immediately: yes", "Limit Query Result: no",
          "Queries to Save: 7", "Situate window: yes", "Recent Items: Disk" + QString(recent).replace('/', ':'),
          "Ding: no", "Default Content Button: Show All", "Default Comparator: contains", "Last Directory: /tmp",
          "Connection: a|h|u|secret|1|db", "Custom Query: q|a\\rb"},
         {structurenotice},
         [recent] {
             // This layout's AutoCommit value is honoured, unlike in 1.9.6 and 2.1.8, where NO
             // still leaves the setting on.
             EXPECT_FALSE(openfilesasautomcommit);
             EXPECT_EQ(winleft, 10);
             EXPECT_EQ(wintop, 20);
             EXPECT_EQ(defaultencoding, "Win Latin 1");
             EXPECT_EQ(defaulttab, 2);
             EXPECT_EQ(querylimit, 250);
             EXPECT_TRUE(loadrecsimmediately);
             EXPECT_FALSE(limitqueryresult);
             EXPECT_EQ(numberofqueriestostore, 7);
             EXPECT_TRUE(openwindowtolast);
             ASSERT_EQ(recentitems.Ubound(), 1);
             // The fixture stores the path in the old colon form with a volume name in front. A
             // file /tmp/recent.sqlite is written as "Disk:tmp:recent.sqlite" and has to come back
             // with slashes and without "Disk".
             EXPECT_EQ(recentitems[1].NativePath(), recent);
             // The line asks whether to ding and the variable says not to, so "Ding: no" becomes
             // true.
             EXPECT_TRUE(dontding);
             EXPECT_EQ(defaultcontentbutton, "Show All");
             EXPECT_EQ(defaultcomparator, "contains");
             EXPECT_EQ(lastdirectory, "/tmp");
             EXPECT_EQ(connections.Ubound(), 0); // this layout holds no connections
             ASSERT_EQ(customqueryfavs.Ubound(), 1);
             EXPECT_EQ(customqueryfavs[1], "q|a\\rb"); // kept as written
         }},
        {"v150",
         {"Version: 1.5.0", "AutoCommit: YES", "Winpos: 1|2", "Present File Browser: No", "Encoding: UTF8",
          "Default Tab: 1", "Query limit: 99.9", "Small arrows: no", "Load Records Immediately: no",
          "Limit Query Result: yes", "Queries to Save: 0", "Situate window: no",
          "Recent Items: C:old|" + recent + "|/missing/file", "Ding: yes", "Default Content Button: Search",
          "Default Comparator: =", "Last Directory: /home", "Last 20 Query: select 1\\rfrom t"},
         {},
         [recent] {
             EXPECT_TRUE(openfilesasautomcommit);
             EXPECT_FALSE(openfilenavsheet);
             // A fraction is cut off, not rounded: 99.9 gives 99.
             EXPECT_EQ(querylimit, 99);
             EXPECT_TRUE(limitqueryresult);
             // Zero is a valid number of queries to keep and must not be replaced by the default.
             EXPECT_EQ(numberofqueriestostore, 0);
             // Three entries are in the line, but "C:old" and "/missing/file" do not exist, so the
             // one real file moves up to index 1.
             ASSERT_EQ(recentitems.Ubound(), 1);
             EXPECT_EQ(recentitems[1].NativePath(), recent);
             EXPECT_FALSE(dontding);
             ASSERT_EQ(last20queries.Ubound(), 1);
             // A recent query has its escaped line break turned back into a real one, whereas the
             // favourite in the 1.4.3 case keeps its backslash and r. The expected text calls the
             // same helper as a reader would need, so the test does not fix which line break
             // character that is.
             EXPECT_EQ(last20queries[1], "select 1" + unescapelegacyquery("\\r") + "from t");
         }},
        {"v196",
         {"Version: 1.9.6",
          "AutoCommit: NO",
          "Winpos: 5|6",
          "Present File Browser: yes",
          "Encoding: ISO Greek",
          "Default Tab: 3",
          "Query limit: 42",
          "New Table Default Row: id|TEXT|||||",
          "Load Records Immediately: yes",
          "Limit Query Result: yes",
          "Queries to Save: 9",
          "Situate window: yes",
          "Recent Items: ",
          "Ding: no",
          "Default Content Button: Last XXX",
          "Default Comparator: <>",
          "Last Directory: /var",
          "Special Query default text size: 14",
          "Connection: Office|srv|bob|pw1|4430|main",
          "Connection: Lab|lab"},
         {autocommitnotice},
         [] {
             EXPECT_TRUE(openfilesasautomcommit); // the value is not looked at
             EXPECT_EQ(newtabledefaultrow, "id|TEXT|||||");
             EXPECT_EQ(customquerytextsize, 14);
             // The parts of a connection line are name, host, user, password, port and database.
             // "Lab|lab" ends after the host, and the missing parts must read as port 0 and empty
             // text instead of making the line fail.
             ASSERT_EQ(connections.Ubound(), 2);
             EXPECT_EQ(connections[1]->name, "Office");
             EXPECT_EQ(connections[1]->Host, "srv");
             EXPECT_EQ(connections[1]->UserName, "bob");
             EXPECT_EQ(connections[1]->Password, "pw1");
             EXPECT_EQ(connections[1]->Port, 4430);
             EXPECT_EQ(connections[1]->databasename, "main");
             EXPECT_EQ(connections[2]->Port, 0);
             EXPECT_EQ(connections[2]->databasename, "");
         }},
        {"v217",
         {"Version: 2.1.7", "AutoCommit: NO", "Winpos: 0|0", "Present File Browser: yes",
          "Encoding: ", "Default Tab: 0", "Query limit: 500", "New Table Default Row: a|b|||||",
          "Load Records Immediately: no", "Limit Query Result: no", "Load Most Recent Records: No",
          "Queries to Save: 20", "Situate window: no", "Recent Items: ", "Ding: yes", "Default Content Button: Search",
          "Default Comparator: =", "Last Directory: ", "Special Query default text size: 9"},
         {},
         [] {
             // The line for the most recent records stands between the result limit and the number
             // of queries, so the lines after it sit one place lower than in 1.9.6. The text size
             // at the very end shows that the reader followed the shift.
             EXPECT_FALSE(loadmostrecentrecords);
             EXPECT_EQ(newtabledefaultrow, "a|b|||||");
             EXPECT_EQ(customquerytextsize, 9);
         }},
        {"v218",
         {"Version: 2.1.8",
          "AutoCommit: NO",
          "Winpos: 0|0",
          "Present File Browser: yes",
          "Encoding: ",
          "Default Tab: 4",
          "Query limit: 500",
          "New Table Default Row: n|INTEGER|||||",
          "Load Records Immediately: no",
          "Limit Query Result: no",
          "Load Most Recent Records: yes",
          "Auto Manage Column Widths: no",
          "Queries to Save: 12",
          "Situate window: no",
          "Recent Items: ",
          "Ding: yes",
          "Default Content Button: Search",
          "Default Comparator: =",
          "Last Directory: ",
          "Special Query default text size: 13"},
         {},
         [] {
             // The file says NO, yet the setting stays on, as in 1.9.6; here no notice goes with
             // it.
             EXPECT_TRUE(openfilesasautomcommit);
             EXPECT_EQ(defaulttab, 4);
             // This layout adds the column width line, which again moves the lines behind it. The
             // checks on the query count and the text size after it would fail if the reader kept
             // the places of 2.1.7.
             EXPECT_FALSE(automanageColumnWidths);
             EXPECT_EQ(numberofqueriestostore, 12);
             EXPECT_EQ(customquerytextsize, 13);
             EXPECT_EQ(ContentRowHeight, 18); // not in this layout
         }},
        {"v304",
         {"Version: 3.0.4",
          "AutoCommit: NO",
          "Winpos: 0|0",
          "Present File Browser: yes",
          "Encoding: ",
          "Default Tab: 0",
          "Query limit: 500",
          "Content Text Font: Courier",
          "Content Text Size: 13",
          "Content Row Height: 22",
          "New Table Default Row: x|TEXT|||||",
          "Load Records Immediately: no",
          "Limit Query Result: no",
          "Load Most Recent Records: yes",
          "Auto Manage Column Widths: yes",
          "Queries to Save: 20",
          "Situate window: no",
          "Recent Items: ",
          "Ding: yes",
          "Default Content Button: Search",
          "Default Comparator: =",
          "Last Directory: ",
          "Special Query default text size: 15",
          "Custom Query: has connection\\rin it"},
         {},
         [] {
             // From this case on, the file's AutoCommit value counts again.
             EXPECT_FALSE(openfilesasautomcommit);
             // Three content lines come in before the new table row here, so that row is checked
             // as well: it would receive another line's value if the places were off.
             EXPECT_EQ(ContentTextFont, "Courier");
             EXPECT_EQ(ContentTextSize, 13);
             EXPECT_EQ(ContentRowHeight, 22);
             EXPECT_EQ(newtabledefaultrow, "x|TEXT|||||");
             // The layout has no line for inline editing, so the setting must still have the value
             // given by the reset.
             EXPECT_FALSE(EditTextContentInSepEditor);
             EXPECT_EQ(customquerytextsize, 15);
             EXPECT_EQ(customqueryfavs.Ubound(), 1); // the key decides, not the query text
         }},
        {"v314",
         {"Version: 3.1.4",
          "AutoCommit: YES",
          "Winpos: 0|0",
          "Present File Browser: yes",
          "Encoding: ",
          "Default Tab: 0",
          "Query limit: 500",
          "Content Text Font: ",
          "Content Text Size: 0",
          "Content Row Height: 18",
          "Content Double Click Inline Edit: No",
          "New Table Default Row: y|TEXT|||||",
          "Load Records Immediately: no",
          "Limit Query Result: no",
          "Load Most Recent Records: yes",
          "Auto Manage Column Widths: yes",
          "Queries to Save: 20",
          "Situate window: no",
          "Recent Items: ",
          "Ding: no",
          "Default Content Button: Search",
          "Default Comparator: =",
          "Last Directory: ",
          "Special Query default text size: 16"},
         {},
         [] {
             // The file line and the variable are opposites. "Content Double Click Inline Edit:
             // No" means that the separate editor is used, so it becomes true; the 4.1.1 case
             // checks that Yes becomes false.
             EXPECT_TRUE(EditTextContentInSepEditor);
             EXPECT_EQ(newtabledefaultrow, "y|TEXT|||||");
             // The Boolean format line is not part of this layout, so the default remains. The
             // 4.1.1 case has the line and must read "1,0".
             EXPECT_EQ(BooleanFieldFormat, "TRUE,FALSE");
             EXPECT_TRUE(dontding);
             EXPECT_EQ(customquerytextsize, 16);
         }},
        {"v411",
         {"Version: 4.1.1",
          "AutoCommit: YES",
          "Winpos: 0|0",
          "Present File Browser: yes",
          "Encoding: ",
          "Default Tab: 0",
          "Query limit: 500",
          "Content Text Font: ",
          "Content Text Size: 0",
          "Content Row Height: 18",
          "Content Double Click Inline Edit: Yes",
          "Boolean Field Format: 1,0",
          "New Table Default Row: z|TEXT|||||",
          "Load Records Immediately: no",
          "Limit Query Result: no",
          "Load Most Recent Records: yes",
          "Auto Manage Column Widths: yes",
          "Queries to Save: 20",
          "Situate window: no",
          "Recent Items: ",
          "Ding: yes",
          "Default Content Button: Search",
          "Default Comparator: =",
          "Last Directory: ",
          "Special Query default text size: 17"},
         {},
         [] {
             EXPECT_FALSE(EditTextContentInSepEditor);
             EXPECT_EQ(BooleanFieldFormat, "1,0");
             EXPECT_EQ(newtabledefaultrow, "z|TEXT|||||");
             EXPECT_EQ(customquerytextsize, 17);
         }},
    };
}

// Nothing is added to the fixture; the class gives these tests a suite name of their own.
class LegacyPrefsReadersTest : public PrefsFixture {};

} // namespace

TEST_F(LegacyPrefsReadersTest, EachLayoutSetsItsSettings)
{
    // The file has to exist on disk before the cases are loaded, or the recent items in them would
    // be dropped and the checks on them would fail.
    const QString recent = makeFile(QStringLiteral("recent.sqlite"));
    for (const LegacyCase &c : legacycases(recent)) {
        SCOPED_TRACE(c.name);
        // Settings are globals, so without the reset a value from the previous layout could pass
        // for one that this layout had read.
        Prefsmodule::resetsettings();
        ScriptedUI::instance().reset();
        writeFile(c.lines);
        Prefsmodule::loadpreferences();
        EXPECT_EQ(ScriptedUI::instance().messages, c.messages);
        c.check();
    }
}

TEST_F(LegacyPrefsReadersTest, PasswordInOldFileMovesToStoreAndLeavesTheFile)
{
    writeFile({"Version: 2.0.6",
               "AutoCommit: YES",
               "Winpos: 0|0",
               "Present File Browser: yes",
               "Encoding: ",
               "Default Tab: 0",
               "Query limit: 500",
               "New Table Default Row: a|INTEGER|||||",
               "Load Records Immediately: no",
               "Limit Query Result: no",
               "Load Most Recent Records: yes",
               "Queries to Save: 20",
               "Situate window: no",
               "Recent Items: ",
               "Ding: yes",
               "Default Content Button: Search",
               "Default Comparator: =",
               "Last Directory: ",
               "Special Query default text size: 11",
               "Connection: Office|srv|bob|s3cret|4430|db"});
    // Loading alone has to do the whole move. The test does not save, so the file read back
    // further down is the one that the load itself wrote.
    Prefsmodule::loadpreferences();
    ASSERT_EQ(Prefsmodule::connections.Ubound(), 1);
    // The connection in memory keeps its password and can be used at once; it is the file that
    // loses it.
    EXPECT_EQ(Prefsmodule::connections[1]->Password, "s3cret");
    // The key is derived from the loaded connection, the same way the program finds the password
    // again at a later start.
    EXPECT_EQ(Prefsmodule::passwordstore().readPassword(PasswordStore::keyFor(*Prefsmodule::connections[1])),
              std::optional<QString>(QStringLiteral("s3cret")));
    const QStringList lines = fileLines();
    EXPECT_FALSE(lines.join('\n').contains("s3cret"));
    // The password's place stays as an empty part between two bars. Without it, 4430 would slide
    // into the password's position at the next read.
    EXPECT_TRUE(lines.contains("Connection: Office|srv|bob||4430|db"));
    // Masking the permissions with the two read flags and comparing with an empty set demands that
    // neither the group nor others can read the rewritten file.
    EXPECT_EQ(QFile(filePath()).permissions() & (QFile::ReadGroup | QFile::ReadOther), QFileDevice::Permissions());
}

TEST_F(LegacyPrefsReadersTest, LinesWithoutColonKeepTheirPlaceAndShortFilesStopEarly)
{
    // Line 4 lacks its colon (its setting keeps its value, the next line still comes from
    // place 5); the file ends after line 7.
    writeFile({"Version: 2.0.6", "AutoCommit: NO", "Winpos: 3|4", "Present File Browser no", "Encoding: UTF8",
               "Default Tab:3", "Query limit: 77"});
    Prefsmodule::loadpreferences();
    // The damaged line leaves the setting at its initial value of true, even though the text after
    // the missing colon says "no".
    EXPECT_TRUE(Prefsmodule::openfilenavsheet);
    EXPECT_EQ(Prefsmodule::defaultencoding, "UTF8");
    // A value starts two characters after the colon, past an expected blank. For "Default Tab:3"
    // the 3 is skipped as if it were that blank, which leaves an empty value, read as 0.
    EXPECT_EQ(Prefsmodule::defaulttab, 0); // no blank after the colon loses the first character
    EXPECT_EQ(Prefsmodule::querylimit, 77);
    EXPECT_EQ(Prefsmodule::customquerytextsize, 11);
    EXPECT_EQ(Prefsmodule::connections.Ubound(), 0);
}

namespace {

// The bytes of a legacy case's file with the line of `key` given `value` (and the query limit
// at 77, to see that the fields around a damaged one are read); empty when the layout lacks it.
QByteArray withfield(const LegacyCase &c, const QString &key, const QString &value)
{
    // The case is passed as const and used again for the next damage, so the change is made on a
    // copy.
    QStringList lines = c.lines;
    bool found = false;
    for (QString &line : lines) {
        // This replacement must come before the comparison with the key. When the query limit is
        // itself the damaged field, the later assignment overwrites the 77 with the damaged value;
        // in the other order the damage would be lost.
        if (line.startsWith(QStringLiteral("Query limit")))
            line = QStringLiteral("Query limit: 77");
        // The text before the first colon is compared as a whole, so "Default Tab" cannot match
        // another key that merely starts or ends alike, and colons inside the value do no harm.
        if (line.section(u':', 0, 0) == key) {
            line = key + QStringLiteral(": ") + value;
            found = true;
        }
    }
    // Empty bytes tell the caller that the layout has no such line, so the combination is skipped
    // instead of testing an undamaged file.
    return found ? (lines.join(u'\n') + u'\n').toUtf8() : QByteArray();
}

} // namespace

TEST_F(LegacyPrefsReadersTest, DamagedFieldsOfEveryOlderLayoutAreKeptAsideToldAndTheOthersRead)
{
    using namespace Prefsmodule;
    const auto yes = [](bool flag) { return QString::fromLatin1(flag ? "yes" : "no"); };
    // Each entry pairs a key with a value that its setting must refuse: "15" has one number where
    // a position needs two, and "a|b" has two of the seven parts of a column row. get returns the
    // setting as text, so flags, numbers and strings go through the same comparison.
    struct Damage {
        const char *key;
        const char *value;
        std::function<QString()> get;
    } damages[] = {
        {"Limit Query Result", "maybe", [&] { return yes(limitqueryresult); }},
        {"Present File Browser", "maybe", [&] { return yes(openfilenavsheet); }},
        {"Ding", "", [&] { return yes(dontding); }},
        {"Boolean Field Format", "maybe", [] { return BooleanFieldFormat; }},
        {"Queries to Save", "lots", [] { return QString::number(numberofqueriestostore); }},
        {"Default Tab", "lots", [] { return QString::number(defaulttab); }},
        {"Query limit", "lots", [] { return QString::number(querylimit); }},
        {"Content Row Height", "-4", [] { return QString::number(ContentRowHeight); }},
        {"Special Query default text size", "word", [] { return QString::number(customquerytextsize); }},
        {"Winpos", "15", [] { return QStringLiteral("%1|%2").arg(winleft).arg(wintop); }},
        {"Encoding", "Klingon", [] { return defaultencoding; }},
        {"Default Comparator", "-", [] { return defaultcomparator; }},
        {"Last Directory", "srv/data", [] { return lastdirectory; }},
        {"New Table Default Row", "a|b", [] { return newtabledefaultrow; }},
        {"Content Text Font", "Mono\x01", [] { return ContentTextFont; }},
    };
    const QString kept = filePath() + QStringLiteral(".damaged");
    // Combinations that a layout lacks are skipped without a word. The count, checked at the end,
    // keeps the test from passing when a misspelt key or a changed fixture causes every one to be
    // skipped.
    int tried = 0;
    for (const LegacyCase &c : legacycases(makeFile(QStringLiteral("recent.sqlite")))) {
        for (const Damage &d : damages) {
            const QByteArray bytes = withfield(c, QLatin1String(d.key), QString::fromUtf8(d.value));
            if (bytes.isEmpty())
                continue; // not in this layout
            ++tried;
            SCOPED_TRACE(std::string(c.name) + " " + d.key);
            resetsettings();
            ScriptedUI::instance().reset();
            // A damaged copy from an earlier round is not overwritten; the next one would get a
            // dated name. Without this removal, the message and the bytes compared below would
            // belong to another file.
            QFile::remove(kept);
            // The value is taken after the reset and before the load, so it is the default that a
            // damaged field has to leave alone.
            const QString initial = d.get();
            writeBytes(bytes);
            loadpreferences();
            EXPECT_EQ(d.get(), initial) << "a damaged field keeps its setting";
            // When the limit is the damaged field it cannot be 77, so this check is left out. The
            // key is wrapped in a string_view because comparing two plain char pointers would
            // compare addresses, not text.
            if (std::string_view(d.key) != "Query limit") {
                EXPECT_EQ(querylimit, 77) << "the other fields are read";
            }
            // The layout's own notices come first, followed by exactly one about the damage. For
            // 1.4.3 that makes two messages, for 1.5.0 one. The assertion stops the test here,
            // since last() on an empty list would be invalid.
            ASSERT_EQ(ScriptedUI::instance().messages.size(), c.messages.size() + 1);
            EXPECT_TRUE(ScriptedUI::instance().messages.last().contains(kept));
            // The message has to name the field as well as the kept file, so that the user knows
            // which setting to enter again.
            EXPECT_TRUE(ScriptedUI::instance().messages.last().contains(QLatin1String(d.key)));
            QFile keptFile(kept);
            ASSERT_TRUE(keptFile.open(QIODevice::ReadOnly));
            EXPECT_EQ(keptFile.readAll(), bytes);
            // What was read is in the file written in its place, which reads back untold.
            EXPECT_EQ(fileLines().contains(QStringLiteral("Query limit: 77")),
                      std::string_view(d.key) != "Query limit");
            // The second start reads the rewritten file. No message at all may appear, which
            // includes the notice tied to the old version.
            ScriptedUI::instance().reset();
            loadpreferences();
            EXPECT_EQ(ScriptedUI::instance().messages, QStringList());
        }
    }
    EXPECT_GT(tried, 0);
}

TEST_F(LegacyPrefsReadersTest, RandomBytesAfterAnIntactFirstLineOfEveryOlderLayoutBecomeNoSetting)
{
    using namespace Prefsmodule;
    const QString kept = filePath() + QStringLiteral(".damaged");
    for (const LegacyCase &c : legacycases(makeFile(QStringLiteral("recent.sqlite")))) {
        SCOPED_TRACE(c.name);
        resetsettings();
        ScriptedUI::instance().reset();
        QFile::remove(kept);
        // The intact version line sends the bytes to that layout's reader. Without it the whole
        // file would be rejected before a reader saw the noise.
        QByteArray bytes = c.lines.first().toUtf8() + '\n';
        // The fixed seed makes a failure repeatable. Because the generator is created inside the
        // loop, each layout is given the same noise.
        QRandomGenerator generator(81);
        for (int i = 0; i < 4096; ++i)
            bytes += char(generator.bounded(256));
        writeBytes(bytes);

        loadpreferences();
        // The expected values are the defaults written out. They stand for a pair of choices, a
        // row with parts, a path, a flag and a number, each of which has its own way of refusing a
        // value.
        EXPECT_EQ(BooleanFieldFormat, QStringLiteral("TRUE,FALSE"));
        EXPECT_EQ(newtabledefaultrow, QStringLiteral("serial|integer||||Primary Key|Autoincrement"));
        EXPECT_TRUE(lastdirectory.isEmpty());
        EXPECT_FALSE(EditTextContentInSepEditor);
        EXPECT_EQ(querylimit, 500);
        // However many lines the noise damages, the user gets a single message on top of the
        // layout's own notices.
        ASSERT_EQ(ScriptedUI::instance().messages.size(), c.messages.size() + 1);
        EXPECT_TRUE(ScriptedUI::instance().messages.last().contains(kept));
        QFile keptFile(kept);
        ASSERT_TRUE(keptFile.open(QIODevice::ReadOnly));
        // The kept copy must equal the original byte for byte, so a conversion to text on the way,
        // which would alter invalid bytes, shows up here.
        EXPECT_EQ(keptFile.readAll(), bytes);
    }
}
