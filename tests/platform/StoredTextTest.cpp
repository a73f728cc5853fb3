// Text as SQLite stores it: every byte sequence comes back exactly from its text, bytes that
// are no UTF-8 stay apart from each other and from real characters, and a statement holding
// such a name reaches SQLite with the name's own bytes.
#include "platform/sqlite/SQLiteDatabase.h"
#include "platform/text/StoredText.h"
#include "support/QStringPrinting.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <random>

namespace {

using platform::storedBytes;
using platform::storedText;

TEST(StoredText, EveryByteSequenceComesBackExactly)
{
    const QByteArray cases[] = {
        "plain",
        "Gr\xC3\xB6\xC3\x9F"
        "e", // UTF-8
        "Gr\xF6\xDF"
        "e",                                      // Latin-1
        "\xF0\x90\x82\x80\xDC",                   // U+10080 (its low surrogate is DC80) and a lone byte
        "\xC0\x80 \xED\xA0\x80 \xF4\x90\x80\x80", // overlong, a surrogate, past U+10FFFF
        "\xE2\x82",                               // cut short
        "\xEF\xBF\xBD",                           // a real replacement character
    };
    for (const QByteArray &bytes : cases)
        EXPECT_EQ(storedBytes(storedText(bytes)), bytes) << bytes.toHex().toStdString();
    std::mt19937 random(7);
    for (int round = 0; round < 2000; ++round) {
        QByteArray bytes(int(random() % 12), '\0');
        for (char &byte : bytes)
            byte = char(random());
        ASSERT_EQ(storedBytes(storedText(bytes)), bytes) << bytes.toHex().toStdString();
    }
}

TEST(StoredText, NamesThatShowAlikeStayApart)
{
    const QString first = storedText("Gr\xF6\xDF"
                                     "e");
    const QString second = storedText("Gr\xFC\xDF"
                                      "e");
    EXPECT_EQ(platform::shownText(first), platform::shownText(second));
    EXPECT_FALSE(platform::sameName(first, second));
    EXPECT_FALSE(platform::sameName(first, platform::shownText(first)));
    EXPECT_TRUE(platform::holdsUndecodedBytes(first));
    EXPECT_FALSE(platform::holdsUndecodedBytes(storedText("\xF0\x90\x82\x80")));
    EXPECT_EQ(storedText("Gr\xC3\xB6\xC3\x9F"
                         "e"),
              QStringLiteral("Gr\u00F6\u00DFe"));
    // SQLite folds ASCII letters only.
    EXPECT_TRUE(platform::sameName(QStringLiteral("Note"), QStringLiteral("nOTE")));
    EXPECT_FALSE(platform::sameName(QStringLiteral("\u00D6l"), QStringLiteral("\u00F6l")));
}

// A name made part of a file's name: readable letters that save as UTF-8, never a folder.
TEST(StoredText, AFileNameShowsTheNameReadablyAndNamesNoFolder)
{
    const struct {
        QByteArray stored;
        QString fileName;
    } cases[] = {
        {"caf\xE9", QStringLiteral("caf\u00E9")},           // Latin-1: its letter
        {"caf\xC3\xA9", QStringLiteral("caf\u00E9")},       // UTF-8 as it is
        {"x\x85y", QStringLiteral("x\uFFFDy")},             // a Latin-1 control character
        {"\xF0\x90\x82\x80", QStringLiteral("\U00010080")}, // a pair whose low half looks kept
        {"a/b", QStringLiteral("a_b")},
    };
    for (const auto &c : cases) {
        const QString name = platform::fileNameText(storedText(c.stored));
        EXPECT_EQ(name, c.fileName) << c.stored.toHex().toStdString();
        EXPECT_EQ(QString::fromUtf8(name.toUtf8()), name) << "saves as UTF-8";
    }
}

TEST(StoredText, AStatementCarriesTheNamesOwnBytes)
{
    TempDir dir;
    platform::SQLiteDatabase db;
    db.DatabaseFile = dir.path(QStringLiteral("names.sqlite"));
    ASSERT_TRUE(db.CreateDatabaseFile());
    const QString name = storedText("Gr\xF6\xDF"
                                    "e");
    db.SQLExecute(QStringLiteral("CREATE TABLE m(id, \"") + name + QStringLiteral("\" TEXT)"));
    ASSERT_FALSE(db.Error()) << db.ErrorMessage().toStdString();
    const platform::RecordSetRef rs = db.SQLSelect(QStringLiteral("SELECT hex(name) FROM pragma_table_info('m')"));
    ASSERT_TRUE(rs);
    rs->MoveNext();
    EXPECT_EQ(rs->IdxField(1).StringValue(), QStringLiteral("4772F6DF65"));
}

} // namespace
