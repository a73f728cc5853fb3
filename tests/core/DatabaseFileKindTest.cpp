// What a file SQLite calls "not a database" is taken for: text, archives, pictures and files of
// odd size are named; SQLite's own files and random bytes in whole pages (an encrypted
// database) are left to the key prompt.
#include "core/DatabaseFileKind.h"

#include <gtest/gtest.h>

#include <random>

namespace {

QByteArray randomBytes(qsizetype size)
{
    std::mt19937 generator(7);
    QByteArray bytes(size, '\0');
    for (char &byte : bytes)
        byte = char(generator() & 0xff);
    return bytes;
}

TEST(DatabaseFileKind, NamesWhatCannotBeADatabase)
{
    struct Case {
        const char *what;
        QByteArray head;
        qint64 size;
        const char *kind; // "" when a key is worth asking for
    };
    const QByteArray pages = randomBytes(4096);
    const QByteArray longText = QByteArray(4095, 'a') + "\xC3"; // a character cut at the head's end
    const Case cases[] = {
        {"SQL dump", "PRAGMA foreign_keys=OFF;\nBEGIN TRANSACTION;\n", 40,
         "a text file of SQL statements (a dump of a database, perhaps)"},
        {"dump behind comments", "/* made */\n-- by hand\n  create table t(a);", 8192,
         "a text file of SQL statements (a dump of a database, perhaps)"},
        {"dump whose lines a form feed parts", "-- page 1\n\fCREATE TABLE t(a);\n", 8192,
         "a text file of SQL statements (a dump of a database, perhaps)"},
        {"a word that only begins as SQL", "Selection of songs\n", 19, "a text file"},
        {"plain text", "shopping: milk, bread\n", 22, "a text file"},
        {"UTF-8 text cut in a character", longText, 9000, "a text file"},
        {"zip", QByteArray("PK\x03\x04", 4) + pages.left(100), 4096, "a ZIP archive"},
        {"png", QByteArray("\x89PNG\r\n\x1a\n", 8) + pages.left(100), 1024, "a PNG picture"},
        {"odd size", pages.left(700), 700, "a file of 700 bytes, which no database file can be"},
        {"encrypted pages", pages, 8192, ""},
        {"SQLite's own header", QByteArray("SQLite format 3\0", 16) + pages.left(100), 4096, ""},
        {"empty file", "", 0, ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(DatabaseFileKind::describe(c.head, c.size), QString::fromLatin1(c.kind)) << c.what;
}

} // namespace
