// The SQL vocabulary lists, the quoting test for identifiers and the colouring of SQL text.
#include "core/RichTextModule.h"

#include "platform/ui/TextArea.h"

#include <gtest/gtest.h>

#include <thread>

using namespace RichTextModule;

namespace {

// ---- word lists ------------------------------------------------------------------------

struct ListRow {
    // Held as a function, so the list is fetched when the row is checked and not when the table is
    // built.
    WordListRef (*list)();
    int64_t index;
    // Read as Latin-1. The type words carry a leading blank that belongs to the entry.
    const char *entry;
};

// Counts and positions are checked together. The highest row of each list is its count less one
// (118, 14, 50 and 14), so an entry added, dropped or moved shows up at one end or the other.
TEST(RichTextModuleLists, EntriesStandInTheOrderOfTheirLiterals)
{
    // Each list is built afresh before it is read, so the counts below describe one build. A
    // builder that added to an existing list would give too high a count on a second call.
    Createfieldtypes();
    Createkeylist();
    Createfunctions();
    createspecialchars();
    // Repeated words count separately: JOIN and ORDER each stand in two neighbouring places.
    // Removing the repeats would lower this count and shift all later positions.
    EXPECT_EQ(keywords()->Count(), 119);
    EXPECT_EQ(datatypes()->Count(), 15);
    EXPECT_EQ(sqlitefxns()->Count(), 51);
    EXPECT_EQ(sqlspecialchars()->Count(), 15);

    const ListRow rows[] = {
        {keywords, 0, "ABORT"},      {keywords, 28, "CURRENT_TIMESTAMP"},
        {keywords, 68, "JOIN"},      {keywords, 69, "JOIN"},
        {keywords, 83, "ORDER"},     {keywords, 84, "ORDER"},
        {keywords, 118, "WHERE"},    {datatypes, 0, " Smallint"},
        {datatypes, 8, " Text"},     {datatypes, 14, " Timestamp"},
        {sqlitefxns, 0, "avg"},      {sqlitefxns, 11, "group_concat"},
        {sqlitefxns, 44, "replace"}, {sqlitefxns, 50, "strfilter"},
        {sqlspecialchars, 0, "#"},   {sqlspecialchars, 5, "'"},
        {sqlspecialchars, 8, "/"},   {sqlspecialchars, 9, "`"},
        {sqlspecialchars, 11, "."},  {sqlspecialchars, 12, " "},
        {sqlspecialchars, 14, "@"},
    };
    for (const ListRow &row : rows)
        EXPECT_EQ(row.list()->at(row.index), QString::fromLatin1(row.entry)) << "index " << row.index;
}

// One thread keeps asking nameiscomplex while the other rebuilds the lists. WHERE is the last
// keyword, at index 118, and has letters only, so it is complex just because the list holds it. A
// list seen while still being filled would lack it and give a wrong answer. The name "orders"
// checks the opposite error.
TEST(RichTextModuleLists, ReadersNeverSeeAPartlyBuiltList)
{
    // Both threads use this flag and the counter below, so they are atomic; plain variables would
    // be a data race.
    std::atomic<bool> stop = false;
    std::atomic<int> wrongAnswers = 0;
    std::thread reader([&] {
        while (!stop)
            if (!nameiscomplex(QStringLiteral("WHERE")) || nameiscomplex(QStringLiteral("orders")))
                ++wrongAnswers;
    });
    // The rebuilding has to overlap the reader's loop to test anything, hence the many rounds. The
    // keywords and the function names are the two word lists that decide whether a whole name is
    // complex.
    for (int i = 0; i < 2000; ++i) {
        Createkeylist();
        Createfunctions();
    }
    // Set before the join, because the reader loops until it sees the flag and the join would
    // otherwise never return. After the join the counter can no longer change.
    stop = true;
    reader.join();
    EXPECT_EQ(wrongAnswers, 0);
}

// ---- identifier quoting ------------------------------------------------------------------

struct NameCase {
    const char16_t *name;
    bool complex;
};

// A name is complex when it equals a keyword or function name in any case, or holds a character
// outside ASCII letters, digits, "_" and ".". The full stop is an entry of sqlspecialchars (index
// 11) and yet "main.items" is not complex, so that list cannot be applied without this exception.
// "my.table name" is complex for its blank. An empty name is not complex.
TEST(RichTextModuleNames, NameiscomplexAnswers)
{
    const NameCase cases[] = {
        // keywords and function names, whole name only, any case
        {u"ORDER", true},
        {u"order", true},
        {u"Order", true},
        {u"orders", false},
        {u"count", true},
        {u"COUNT", true},
        {u"counter", false},
        {u"replace", true},
        {u"CURRENT_TIMESTAMP", true},
        // type words take no part
        {u"Text", false},
        {u"Integer", false},
        {u"Date", false},
        {u"Timestamp", false},
        // blanks anywhere
        {u"first name", true},
        {u" name", true},
        {u"name ", true},
        // the full stop alone is allowed
        {u"main.items", false},
        {u"my.table name", true},
        // special characters
        {u"a$b", true},
        {u"100%", true},
        {u"a/b", true},
        {u"it's", true},
        {u"R&D", true},
        {u"wow!", true},
        {u"#n", true},
        {u"a*b", true},
        {u"a<b", true},
        {u"a>b", true},
        {u"a`b", true},
        {u"me@home", true},
        // any other character outside letters, digits, "_" and "."
        {u"my_table", false},
        {u"Table2", false},
        {u"_x9", false},
        {u"my-table", true},
        {u"a;b", true},
        {u"a,b", true},
        {u"f(x)", true},
        {u"a\tb", true},
        {u"a\nb", true},
        {u"a\"b", true},
        {u"caf\u00e9", true},
        {u"[name]", true},
        {u"", false},
    };
    // The expectations don't stop the loop, so one run reports all wrong names, each printed with
    // its failure.
    for (const NameCase &c : cases)
        EXPECT_EQ(nameiscomplex(QString::fromUtf16(c.name)), c.complex) << QString::fromUtf16(c.name).toStdString();
}

// ---- colouring -----------------------------------------------------------------------------

constexpr QRgb plain = 0x123456;
// Short names for the module's own colours, which keep the tables narrow and follow a change
// there. `plain` must differ from all four, since the tests derive the expected boldness from
// whether a colour is `plain`.
constexpr QRgb K = keywordColour, T = fieldTypeColour, P = primaryKeyColour, F = functionColour;

// The style one character ends up with after all runs have been applied.
struct CharStyle {
    QRgb colour = 0;
    bool bold = false;
};

// Applies the runs to a blank text the way a text area does: in order, later runs winning.
std::vector<CharStyle> applyRuns(const QString &text, const StyledRuns &runs)
{
    // The starting style is white and bold, which no run for plain text gives. A character that no
    // run covers therefore fails a check for `plain` instead of passing by accident.
    std::vector<CharStyle> styles(size_t(text.size()), CharStyle{0xFFFFFF, true});
    // A run that reaches beyond the text makes at() throw, so a wrong start or length fails the
    // test rather than writing outside the vector.
    for (const StyledRun &run : runs)
        for (int i = run.start; i < run.start + run.length; ++i)
            styles.at(size_t(i)) = {run.colour, run.bold};
    return styles;
}

struct ColourCase {
    const char16_t *text;
    const char16_t *fragment; // a part of the text; its first occurrence is checked
    QRgb colour;              // `plain` means: not bold, in the area's own colour
};

// The whole text is styled, then each character of the fragment is compared. A fragment such as "
// Integer" thus also proves that the blank before the word takes the colour.
TEST(RichTextModuleColouring, FragmentsGetTheirPassColour)
{
    // The passes differ in what they accept around a word. "SELECT" alone stays plain because
    // nothing follows it, while "SELECT " is coloured. In "x REPLACE," the comma satisfies the
    // keyword test but not the function test, so the keyword colour remains. At the start of a
    // text " PRIMARY KEY" lacks its blank, so the two words are coloured as keywords and the blank
    // between them stays plain. The phrase has no test for what follows it: "x primary keys" is
    // coloured up to the "y".
    const ColourCase cases[] = {
        // keywords: start, blank or CR before; ) ( blank , or CR after
        {u"select * from t", u"select", K},
        {u"select * from t", u"from", K},
        {u"SELECT", u"SELECT", plain},
        {u"SELECT ", u"SELECT", K},
        {u"(SELECT x)", u"SELECT", plain},
        {u"a,NULL b", u"NULL", plain},
        {u"x NULL,b", u"NULL", K},
        {u"x\rWHERE(", u"WHERE", K},
        {u"select orders from t", u"orders", plain},
        {u"x CURRENT_TIMESTAMP)", u"CURRENT_TIMESTAMP", K},
        // only the carriage return counts as a line break
        {u"select\t* from t", u"select", plain},
        {u"select\n* from t", u"select", plain},
        {u"select\r* from t", u"select", K},
        {u"x\nfrom t", u"from", plain},
        // type words, coloured with their blank
        {u"(id Integer, name Text)", u" Integer", T},
        {u"(id Integer, name Text)", u" Text", T},
        {u"(Integer)", u"Integer", plain},
        {u"a\rInteger)", u"Integer", plain},
        {u"(a integer)", u" integer", T},
        {u"(a Integers)", u" Integers", plain},
        // primary-key phrases win over keywords and need their blank
        {u"x INTEGER PRIMARY KEY AUTOINCREMENT", u" INTEGER", T},
        {u"x INTEGER PRIMARY KEY AUTOINCREMENT", u" PRIMARY KEY", P},
        {u"x INTEGER PRIMARY KEY AUTOINCREMENT", u" AUTOINCREMENT", P},
        {u"PRIMARY KEY (id)", u"PRIMARY", K},
        {u"PRIMARY KEY (id)", u"KEY", K},
        {u"PRIMARY KEY (id)", u" ", plain},
        {u"x primary keys", u" primary key", P},
        // function names: blank, CR or comma before (not the start); ( blank or CR after
        {u"select count(*)", u"count", F},
        {u"count(*)", u"count", plain},
        {u"a,max(b)", u"max", F},
        {u"select max)", u"max", plain},
        {u"select max,b", u"max", plain},
        {u"select COUNT(x)", u"COUNT", F},
        {u"select\rsum (x)", u"sum", F},
        // REPLACE is both: the function colour wins where its test holds
        {u"INSERT OR REPLACE INTO t", u"REPLACE", F},
        {u"REPLACE INTO t", u"REPLACE", K},
        {u"x REPLACE,", u"REPLACE", K},
        // nothing of the vocabulary
        {u"hello world", u"hello world", plain},
    };
    for (const ColourCase &c : cases) {
        const QString text = QString::fromUtf16(c.text);
        const QString fragment = QString::fromUtf16(c.fragment);
        // No line break is passed, so the default applies, and the rows with \n and \r show it to
        // be the carriage return.
        const auto styles = applyRuns(text, stylizeruns(text, plain));
        const qsizetype at = text.indexOf(fragment);
        // Must stop the test here: an index of -1 would turn into a huge one in the loop below.
        ASSERT_GE(at, 0) << fragment.toStdString();
        for (qsizetype i = at; i < at + fragment.size(); ++i) {
            EXPECT_EQ(styles[size_t(i)].colour, c.colour)
                << "'" << text.toStdString() << "' at " << i << " in '" << fragment.toStdString() << "'";
            // Bold and colour go together: coloured text is bold, plain text is not.
            EXPECT_EQ(styles[size_t(i)].bold, c.colour != plain) << text.toStdString() << " at " << i;
        }
    }
}

TEST(RichTextModuleColouring, EveryOccurrenceIsColoured)
{
    // The second CREATE follows a carriage return and not a blank, so colouring it depends on the
    // line break test.
    const QString text = QStringLiteral("CREATE TABLE a (id INTEGER PRIMARY KEY, b Text)\r"
                                        "CREATE TABLE c (id INTEGER PRIMARY KEY AUTOINCREMENT)\r");
    const auto styles = applyRuns(text, stylizeruns(text, plain));
    // Counts the phrases visited. Without the check for 2, a search that found nothing would pass,
    // as the loop would compare nothing.
    int redPhrases = 0;
    for (qsizetype at = text.indexOf(QLatin1String(" PRIMARY KEY")); at >= 0;
         at = text.indexOf(QLatin1String(" PRIMARY KEY"), at + 1), ++redPhrases)
        EXPECT_EQ(styles[size_t(at)].colour, P);
    EXPECT_EQ(redPhrases, 2);
    EXPECT_EQ(styles[size_t(text.lastIndexOf(QLatin1String("CREATE")))].colour, K); // after the CR
}

// The leading run clears colours and boldness left from an earlier styling, which is why it must
// come before the coloured ones. A text without vocabulary gets this run alone, and an empty text
// still gets it, with length 0.
TEST(RichTextModuleColouring, FirstRunResetsTheWholeTextToPlain)
{
    const QString text = QStringLiteral("hello");
    EXPECT_EQ(stylizeruns(text, plain), (StyledRuns{{0, 5, plain, false}}));
    const StyledRuns empty = stylizeruns(QString(), plain);
    // Stops before empty[0] is read if there is no run.
    ASSERT_EQ(empty.size(), 1u);
    EXPECT_EQ(empty[0].length, 0);
}

// With the line feed passed as line break, "from" at index 9 is coloured because index 8 is a line
// feed. With the default, the same situation in "x\nfrom t" stays plain.
TEST(RichTextModuleColouring, TheAreasOwnLineBreakCountsAsALineBreak)
{
    const QString text = QStringLiteral("select *\nfrom t\rwhere");
    const auto styles = applyRuns(text, stylizeruns(text, plain, QChar(u'\n')));
    EXPECT_EQ(styles[0].colour, K);                                           // select, before the LF
    EXPECT_EQ(styles[size_t(text.indexOf(QLatin1String("from")))].colour, K); // after the LF
    EXPECT_EQ(styles[size_t(text.indexOf(QLatin1String("t\r")))].colour, plain);
}

// The handler styles the area from within its own change event. If styling raised TextChange
// again, the handler would call itself without end, so exactly one change, the one from setText,
// is expected even after the second styling below.
TEST(RichTextModuleColouring, StylizetextColoursATextAreaAndLeavesItsSelection)
{
    platform::TextArea area;
    // The area's own colour is what text outside the vocabulary must keep.
    area.setTextColor(QColor::fromRgb(plain));
    int changes = 0;
    area.TextChange = [&](platform::TextArea &sender) {
        ++changes;
        stylizetext(sender); // as the SQL editors do; must not call itself again
    };
    area.setText(QStringLiteral("select max(a)\nfrom t"));
    // Set after the text and before the next styling, so that there is a selection the styling
    // could disturb.
    area.setSelection(2, 5);
    stylizetext(area);

    EXPECT_EQ(changes, 1);
    EXPECT_EQ(area.Text(), QStringLiteral("select max(a)\nfrom t"));
    EXPECT_EQ(area.SelStart(), 2);
    EXPECT_EQ(area.SelLength(), 5);
    // Neighbouring characters of equal style form one run, so "(a)" and the line feed after it
    // belong together. The parts joined in order give the whole text.
    struct Expected {
        const char *text;
        QRgb colour;
    } expected[] = {{"select", K}, {" ", plain}, {"max", F}, {"(a)\n", plain}, {"from", K}, {" t", plain}};
    const auto runs = area.StyledRuns();
    // The sizes must agree before the loop, which indexes both lists.
    ASSERT_EQ(runs.size(), std::size(expected));
    for (size_t i = 0; i < runs.size(); ++i) {
        EXPECT_EQ(runs[i].text, QString::fromLatin1(expected[i].text)) << i;
        // QColor::rgb() sets the alpha byte to 255, while the colour constants have none, so it is
        // masked off.
        EXPECT_EQ(runs[i].color.rgb() & 0xFFFFFF, expected[i].colour) << i;
        EXPECT_EQ(runs[i].bold, expected[i].colour != plain) << i;
    }
}

} // namespace
