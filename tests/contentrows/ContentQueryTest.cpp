// The content page's pure rules: type words and lengths, numeric and aligned columns, Boolean
// values, the table name in SQL, the row limit and statement of a content load, the
// synchronous loader's limit, the column widths, the row identity and the encoding names.
#include "content/CellFocusFrame.h"
#include "content/ColumnTypes.h"
#include "contentrows/ContentQuery.h"
#include "core/EncodingNames.h"
#include "content/RowIdentity.h"
#include "platform/sqlite/FieldTypes.h"

#include <gtest/gtest.h>

namespace {

// A length counts only when a number follows a closed parenthesis' opening: decimal(10,2) gives 10
// and drops the scale, while char(x) and the unclosed numeric(8 keep their word and give 0. Outer
// spaces go, the space inside double precision stays, and the word keeps its case.
TEST(ColumnTypeWords, TypeWordAndLengthFromTheDeclaredType)
{
    struct Case {
        const char *declared, *word;
        int64_t length;
    } cases[] = {
        {"TEXT", "TEXT", 0},
        {"varchar(20)", "varchar", 20},
        {"decimal(10,2)", "decimal", 10},
        {"varchar (40)", "varchar", 40},
        {"", "", 0},
        {"char(x)", "char", 0},
        {"numeric(8", "numeric", 0},
        {"  INTEGER  ", "INTEGER", 0},
        {"double precision", "double precision", 0},
    };
    for (const Case &c : cases) {
        const ColumnTypes::TypeWord type = ColumnTypes::parse(QString::fromLatin1(c.declared));
        EXPECT_EQ(type.word, QString::fromLatin1(c.word)) << c.declared;
        EXPECT_EQ(type.length, c.length) << c.declared;
    }
}

// Which columns hold numbers on the Content page, and the one rule by which every page draws a
// column from the right: by its declared type, or without one by its first value.
TEST(ColumnTypeWords, NumericAndRightAlignedWords)
{
    using platform::ValueType;
    // The word decides first and the name can veto: integer aligns right, but not in a column
    // named SERIAL. The first value counts only where the word is empty, so real stays left over
    // an Integer and integer stays right over a Text. Numeric and right-aligned are separate
    // answers: real is the first and not the second.
    struct Case {
        const char *word, *name;
        bool numeric, right;
        ValueType first = ValueType::Null; // the column's first value that is not NULL
    } cases[] = {
        {"int", "n", true, true},
        {"INTEGER", "id", true, true},
        {"smallint", "s", true, true},
        {"decimal", "p", true, true},
        {"numeric", "x", true, true},
        {"real", "r", true, false},
        {"float", "f", true, false},
        {"double", "d", true, false},
        {"currency", "c", true, false},
        {"bigint", "b", false, false},
        {"tinyint", "t", false, false},
        {"number", "n", false, false},
        {"double precision", "d", false, false},
        {"text", "t", false, false},
        {"BOOLEAN", "b", false, false},
        {"integer", "SERIAL", true, false},
        {"", "untyped", false, false},
        // Without a declared type (a typeless table column, an expression) the first value says.
        {"", "untyped", false, true, ValueType::Integer},
        {"", "untyped", false, false, ValueType::Real},
        {"", "untyped", false, false, ValueType::Text},
        {"", "untyped", false, false, ValueType::Blob},
        {"", "serial", false, false, ValueType::Integer},
        {"real", "r", true, false, ValueType::Integer},
        {"text", "t", false, false, ValueType::Integer},
        {"integer", "i", true, true, ValueType::Text},
    };
    for (const Case &c : cases) {
        // isNumeric sees the word alone, so an untyped column is not numeric even when its Integer
        // first value aligns it right.
        EXPECT_EQ(ColumnTypes::isNumeric(QString::fromLatin1(c.word)), c.numeric) << c.word;
        EXPECT_EQ(platform::FieldTypes::alignsRight(QString::fromLatin1(c.word), QString::fromLatin1(c.name), c.first),
                  c.right)
            << c.word << " " << c.name << " " << int(c.first);
    }
}

TEST(ColumnTypeWords, BooleanValuesFollowTheFormatSetting)
{
    // The word for true comes first in the setting and in the result. Lower-case t,f comes back in
    // capitals; digits pass unchanged.
    EXPECT_EQ(ColumnTypes::booleanValues(QStringLiteral("TRUE,FALSE")), QStringList({"TRUE", "FALSE"}));
    EXPECT_EQ(ColumnTypes::booleanValues(QStringLiteral("t,f")), QStringList({"T", "F"}));
    EXPECT_EQ(ColumnTypes::booleanValues(QStringLiteral("1,0")), QStringList({"1", "0"}));
}

TEST(ColumnTypeWords, LargeTypesAreNotMeasuredForWidth)
{
    // The match is on the whole word in any case, not on a part of it: text and longblob are left
    // out, yet longtext and tinyblob are measured. For varchar the length decides, with 64 the
    // last one measured.
    struct Case {
        const char *word;
        int64_t length;
        bool measured;
    } cases[] = {
        {"BLOB", 0, false},       {"text", 0, false},    {"TinyText", 0, false},  {"longblob", 0, false},
        {"mediumblob", 0, false}, {"longtext", 0, true}, {"mediumtext", 0, true}, {"tinyblob", 0, true},
        {"integer", 0, true},     {"VARCHAR", 64, true}, {"varchar", 65, false},  {"", 0, true},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ColumnTypes::isMeasuredForWidth(QString::fromLatin1(c.word), c.length), c.measured)
            << c.word << c.length;
}

TEST(ContentStatement, TableNamesAreQuotedWhenTheyAreNotPlain)
{
    EXPECT_EQ(ContentQuery::tableName(QStringLiteral("people")), QStringLiteral("people"));
    // A space would end a bare name in SQL, so the name goes into double quotes.
    EXPECT_EQ(ContentQuery::tableName(QStringLiteral("My Table")), QStringLiteral("\"My Table\""));
    // A quote inside the name is doubled, otherwise it would close the quoted name early.
    EXPECT_EQ(ContentQuery::tableName(QStringLiteral("say \"hi\"")), QStringLiteral("\"say \"\"hi\"\"\""));
    // Unquoted, a.b would mean table b of schema a.
    EXPECT_EQ(ContentQuery::tableName(QStringLiteral("a.b")), QStringLiteral("\"a.b\""));
    // SQL takes no bare name that begins with a digit, and order below is a keyword.
    EXPECT_EQ(ContentQuery::tableName(QStringLiteral("1st")), QStringLiteral("\"1st\""));
    EXPECT_EQ(ContentQuery::tableName(QStringLiteral("order")), QStringLiteral("\"order\""));
}

// One request with the statement it must lead to. An empty rows stands for a count that failed;
// counts tells whether the request needs the table's row count at all.
struct LimitCase {
    const char *what;
    ContentQuery::LimitRequest request;
    std::optional<int64_t> rows;
    bool counts;
    const char *statement;
};

TEST(ContentStatement, LimitFollowsTheRequestAndTheSettings)
{
    using R = ContentQuery::LimitRequest;
    // Fields not named here keep their defaults, and the cases rely on them: a limit of 500 rows
    // and the most recent records first.
    const R autoLimit{.limitqueryresult = true};
    const R oldest{.limitqueryresult = true, .loadmostrecentrecords = false};
    const R lastK{.gettinglastk = true};
    const R lastKOldest{.gettinglastk = true, .loadmostrecentrecords = false};
    const R showAll{
        .gettingall = true, .limitingrows = true, .limitrowstart = 3, .limitrowamount = 4, .limitqueryresult = true};
    // The condition brings its own leading space and the word where, because it is put straight
    // behind the table name.
    const R get{.limitingrows = true, .limitrowstart = 100, .limitrowamount = 50, .condition = " where age > 30"};
    const R searched{.gettinglastk = true, .limitqueryresult = true, .condition = " where age > 30"};
    // SQLite reads LIMIT 700,500 as skip 700, return 500: of 1200 rows the last 500 start at 1200
    // - 500 = 700. Oldest first needs no offset. With 500 rows or fewer nothing would be cut off,
    // so the clause is dropped, as it is when the count failed.
    const LimitCase cases[] = {
        {"limit 500, most recent, 1200 rows", autoLimit, 1200, true, "Select rowid,* from people LIMIT 700,500"},
        {"limit 500, oldest first, 1200 rows", oldest, 1200, true, "Select rowid,* from people LIMIT 500"},
        {"limit 500, exactly 500 rows", autoLimit, 500, true, "Select rowid,* from people"},
        {"count failed", autoLimit, std::nullopt, true, "Select rowid,* from people"},
        {"Last XXX with the setting off", lastK, 1200, true, "Select rowid,* from people LIMIT 700,500"},
        {"Last XXX, oldest first", lastKOldest, 1200, true, "Select rowid,* from people LIMIT 500"},
        {"Last XXX on a small table", lastK, 300, true, "Select rowid,* from people"},
        {"Show All wins over every limit", showAll, 1200, false, "Select rowid,* from people"},
        {"Get with a condition", get, 1200, false, "Select rowid,* from people where age > 30 LIMIT 100,50"},
        {"a condition never counts", searched, 1200, false, "Select rowid,* from people where age > 30"},
        {"nothing asked", R{}, 1200, false, "Select rowid,* from people"},
    };
    for (const LimitCase &c : cases) {
        EXPECT_EQ(ContentQuery::needsRowCount(c.request), c.counts) << c.what;
        // The count is handed over only when the request asked for one, so the 1200 in the cases
        // that do not count never reaches limitClause.
        const QString limit = ContentQuery::limitClause(c.request, c.counts ? c.rows : std::nullopt);
        EXPECT_EQ(ContentQuery::contentStatement(QStringLiteral("rowid"), QStringLiteral("people"), c.request.condition,
                                                 QString(), limit),
                  QString::fromLatin1(c.statement))
            << c.what;
    }
    EXPECT_EQ(ContentQuery::countStatement(QStringLiteral("people")), QStringLiteral("Select count(*) from people"));
}

TEST(ContentStatement, ALimitOfNoRowsLimitsNothing)
{
    // Zero means no limit. Taken literally it would give an offset of 1200 - 0 = 1200 and a count
    // of 0, which returns no rows at all.
    const ContentQuery::LimitRequest request{.limitqueryresult = true, .querylimit = 0};
    EXPECT_EQ(ContentQuery::limitClause(request, 1200), QString());
}

TEST(ContentStatement, SynchronousLoaderLimitFromItsFields)
{
    // Both fields are free text. A start that is no number or is negative counts as 0 and is left
    // out. A start without a count still needs a second number in SQLite's LIMIT, and -1 there
    // means no upper bound.
    struct Case {
        const char *start, *count, *clause;
    } cases[] = {
        {"0", "1000", " LIMIT 1000"}, {"20", "100", " LIMIT 20,100"}, {"0", "0", ""},          {"", "", ""},
        {"5", "", " LIMIT 5,-1"},     {"x", "7", " LIMIT 7"},         {"-3", "9", " LIMIT 9"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ContentQuery::limitedLoaderClause(QString::fromLatin1(c.start), QString::fromLatin1(c.count)),
                  QString::fromLatin1(c.clause))
            << c.start << "/" << c.count;
}

TEST(ContentWidths, CommonWidthOfAGrid1056PixelsWide)
{
    // The columns share the width evenly, rounded down: 1056 / 9 = 117. Ten columns would get 105
    // each and take 125 instead, so the grid becomes wider than its view.
    const std::pair<int64_t, int64_t> cases[] = {{1, 1056}, {4, 264}, {8, 132}, {9, 117}, {10, 125}, {30, 125}};
    for (const auto &[columns, width] : cases)
        EXPECT_EQ(ContentQuery::commonWidth(columns, 1056), width) << columns;
    // The fallback does not depend on the number of columns alone: three columns here would get
    // 250 / 3 = 83 and also take 125.
    EXPECT_EQ(ContentQuery::commonWidth(3, 250), 125);
}

TEST(ContentWidths, WidthListGivesTheRowidColumn75)
{
    // Only the first column can get 75. It does so when it is called rowid in any case, or has the
    // alias given last; a rowid further along is an ordinary column with the common width.
    EXPECT_EQ(ContentQuery::widthList({"rowid", "a", "b", "c"}, 264, "rowid"), QStringLiteral("75,264,264,264"));
    EXPECT_EQ(ContentQuery::widthList({"RowID", "a"}, 100, ""), QStringLiteral("75,100"));
    EXPECT_EQ(ContentQuery::widthList({"_rowid_", "rowid"}, 100, "_rowid_"), QStringLiteral("75,100"));
    EXPECT_EQ(ContentQuery::widthList({"a", "rowid"}, 100, ""), QStringLiteral("100,100"));
    // Reading a list back keeps one entry per item, so later widths stay with their columns: x
    // becomes 0 and 12.7 is cut to 12.
    EXPECT_EQ(ContentQuery::widthsOf(QStringLiteral("75,264,x,12.7")), (std::vector<int64_t>{75, 264, 0, 12}));
}

TEST(ContentWidths, TightenedWidthMargins)
{
    // The larger argument wins, but its margin depends on which one it is: 40 + 21 = 61 when the
    // first is larger or equal, 41 + 15 = 56 when the second is. The result therefore drops as the
    // second passes the first.
    EXPECT_EQ(ContentQuery::tightenedWidth(40, 30), 61);
    EXPECT_EQ(ContentQuery::tightenedWidth(40, 40), 61);
    EXPECT_EQ(ContentQuery::tightenedWidth(40, 41), 56);
    EXPECT_EQ(ContentQuery::tightenedWidth(0, 0), 21);
}

TEST(RowIdentityChoice, AliasesTheTableLeavesFreeAndTheKeyFallback)
{
    using RowIdentity::KeyColumn;
    // In SQLite a real column called rowid, _rowid_ or oid hides the alias of that name. Names are
    // compared without regard to case, and the free ones keep this order.
    EXPECT_EQ(RowIdentity::freeAliases({"a", "b"}), QStringList({"rowid", "_rowid_", "oid"}));
    EXPECT_EQ(RowIdentity::freeAliases({"RowId", "oid"}), QStringList({"_rowid_"}));
    EXPECT_TRUE(RowIdentity::freeAliases({"rowid", "_ROWID_", "OID"}).isEmpty());

    // Each key column is its name, its declared type and whether it is NOT NULL. An empty alias
    // means none is free, and the key must then identify the row.
    struct Case {
        const char *what;
        QString alias;
        std::vector<KeyColumn> keys;
        bool noRowid;
        // quote() yields SQL literals, so two keys joined by a comma can be set against the column
        // list in where. A rowid table may hold NULL in a key that is neither INTEGER nor NOT
        // NULL, so such a key is refused; a WITHOUT ROWID table never does, so b" is accepted.
        const char *select, *where;
    } cases[] = {
        {"plain table", "rowid", {}, false, "rowid", "rowid"},
        {"a column named rowid", "_rowid_", {}, false, "_rowid_ AS _rowid_", "_rowid_"},
        {"WITHOUT ROWID, one key", "", {{"k", "TEXT", true}}, true, "quote(\"k\")", "\"k\""},
        {"WITHOUT ROWID, two keys",
         "",
         {{"a", "TEXT", true}, {"b\"", "", false}},
         true,
         "quote(\"a\")||','||quote(\"b\"\"\")",
         "\"a\",\"b\"\"\""},
        {"all aliases taken, INTEGER key", "", {{"id", "integer", false}}, false, "quote(\"id\")", "\"id\""},
        {"all aliases taken, NOT NULL key", "", {{"code", "TEXT", true}}, false, "quote(\"code\")", "\"code\""},
        {"all aliases taken, two keys", "", {{"a", "TEXT", true}, {"b", "TEXT", true}}, false, "NULL", ""},
        {"all aliases taken, key may be NULL", "", {{"code", "TEXT", false}}, false, "NULL", ""},
        {"all aliases taken, no key", "", {}, false, "NULL", ""},
    };
    for (const Case &c : cases) {
        const RowIdentity::Identity identity = RowIdentity::choose(c.alias, c.keys, c.noRowid);
        EXPECT_EQ(identity.selectExpression(), QString::fromLatin1(c.select)) << c.what;
        EXPECT_EQ(identity.whereExpression(), QString::fromLatin1(c.where)) << c.what;
        // With no expression to find the row again, it cannot be written back, and the identity is
        // read-only.
        EXPECT_EQ(identity.readOnly(), QString::fromLatin1(c.where).isEmpty()) << c.what;
    }
}

TEST(EncodingNameLookup, TheSeventeenNamesAndNothingElse)
{
    // The cases below are one more than the table, since UTF8 is looked up in two spellings.
    ASSERT_EQ(EncodingNames::table().size(), 17u);
    struct Case {
        const char *name, *internetName;
    } cases[] = {
        {"UTF8", "UTF-8"},
        {"utf8", "UTF-8"},
        {"Win Arabic", "windows-1256"},
        {"Win Baltic Rim", "windows-1257"},
        {"Win Cyrillic", "windows-1251"},
        {"Win Greek", "windows-1253"},
        {"Win Korean", "Johab"},
        {"win latin 1", "windows-1252"},
        {"Win Latin 2", "windows-1250"},
        {"Win Vietnamese", "windows-1258"},
        {"K018-R", "KOI8-R"},
        {"Shift-JIS", "Shift_JIS"},
        {"ISO Arabic", "ISO-8859-6"},
        {"ISO Cyrillic", "ISO-8859-5"},
        {"ISO Greek", "ISO-8859-7"},
        {"ISO Hebrew", "ISO-8859-8"},
        {"ISO Latin 1", "ISO-8859-1"},
        {"ISO LATIN 2", "ISO-8859-2"},
    };
    // Case is ignored but the spelling is not: K018-R is found with its digits 0 and 1.
    for (const Case &c : cases) {
        const platform::TextEncoding encoding = EncodingNames::encodingNamed(QString::fromLatin1(c.name));
        EXPECT_TRUE(encoding.IsValid()) << c.name;
        EXPECT_EQ(encoding, platform::TextEncoding(QString::fromLatin1(c.internetName))) << c.name;
    }
    // The internet names are no keys of the table, and spaces are not trimmed. An unknown name
    // gives an invalid encoding, not a default one.
    for (const char *other : {"KOI8-R", "Shift_JIS", "ShiftJIS", "", "-", " UTF8", "UTF-8"})
        EXPECT_FALSE(EncodingNames::encodingNamed(QString::fromLatin1(other)).IsValid()) << other;
}

TEST(EncodingNameLookup, RelabellingKeepsTheBytes)
{
    const QByteArray cyrillic("\xcf\xf0\xe8\xe2\xe5\xf2"); // "Привет" in Windows-1251
    // DefineEncoding changes the label only. A conversion to UTF-8 would turn these six bytes into
    // twelve.
    const platform::EncodedString shown =
        platform::DefineEncoding(cyrillic, EncodingNames::encodingNamed(QStringLiteral("Win Cyrillic")));
    EXPECT_EQ(shown.text(), QString::fromUtf8("Привет"));
    const platform::EncodedString back =
        platform::DefineEncoding(shown, EncodingNames::encodingNamed(QStringLiteral("UTF8")));
    // Only the bytes are compared, because they are not valid UTF-8 and have no sensible text
    // under the new label.
    EXPECT_EQ(back.bytes, cyrillic);
}

TEST(CellFocusFrameLines, FrameAroundTheCell)
{
    // The top is 100 + 16 = 116 when the fifth and sixth arguments are equal. In the last check
    // they are 6 and 4, two rows of 18 further down: 116 + 36 = 152, and x is 20 + 45 = 65.
    const QRect cell = CellFocusFrame::cellRect(20, 100, 0, 80, 4, 4, 18);
    EXPECT_EQ(cell, QRect(20, 116, 80, 18));
    // The lines come in a fixed order and are checked by index, so reordering them breaks these
    // checks.
    const auto lines = CellFocusFrame::lines(cell.x(), cell.y(), cell.width(), cell.height());
    EXPECT_EQ(lines[7].line, QLine(20, 116, 20, 134)); // inner left
    // The outer frame lies two pixels outside the cell: 20 - 2 = 18, 116 - 2 = 114 and 134 + 2 =
    // 136.
    EXPECT_EQ(lines[9].line, QLine(18, 114, 18, 136)); // outer left
    EXPECT_EQ(lines[4].colour, QRgb(0x8FB8DF));
    // One pixel lower than the outer left line ends, at 134 + 3 = 137, and running from 20 - 2 to
    // 100 + 2.
    EXPECT_EQ(lines[6].line, QLine(18, 137, 102, 137)); // the deepest bottom line
    EXPECT_EQ(CellFocusFrame::cellRect(20, 100, 45, 30, 6, 4, 18).topLeft(), QPoint(65, 152));
}

} // namespace
