// What a broken trigger stops, read from its CREATE TRIGGER text as SQLite stores it: the event
// word after the name, whatever the name, the timing, the line breaks or an UPDATE OF list.
#include "schema/BreakageConsequences.h"

#include <gtest/gtest.h>

namespace {

TEST(BreakageConsequences, ATriggersFiringIsNamedByItsEvent)
{
    const struct {
        const char *create;
        const char *firing;
    } cases[] = {
        {"CREATE TRIGGER books_delete_trg AFTER DELETE ON books\nBEGIN DELETE FROM comments; END",
         "deleting from books"},
        {"CREATE TRIGGER t BEFORE INSERT ON books BEGIN SELECT 1; END", "inserting into books"},
        {"CREATE TRIGGER t AFTER UPDATE OF title, path ON books BEGIN SELECT 1; END", "updating books"},
        {"CREATE TRIGGER \"delete\" INSTEAD OF INSERT ON books BEGIN SELECT 1; END", "inserting into books"},
        {"create temp trigger if not exists [update] update on books begin select 1; end", "updating books"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(BreakageConsequences::firing(QString::fromUtf8(c.create), QStringLiteral("books")),
                  QString::fromUtf8(c.firing))
            << c.create;
}

} // namespace
