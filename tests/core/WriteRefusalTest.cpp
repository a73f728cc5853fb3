/*
 * Passes SQLite's error texts through WriteRefusal::explained and compares what comes back. A
 * message with a known outside cause gains a full stop, the cause and a closing sentence, and
 * other messages return unchanged.
 */
#include "core/WriteRefusal.h"

#include "support/QStringPrinting.h"

#include <gtest/gtest.h>

// Each refusal whose cause lies outside the statement is followed by that cause and that
// nothing was changed; any other message stays SQLite's own.
TEST(WriteRefusalTest, NamesTheCauseOfRefusalsFromOutsideTheStatement)
{
    struct Case {
        const char *message, *cause;
    };
    // The function name in the first cause comes from the message itself. Causes are compared from
    // their beginning, so an entry may be shorter than the full explanation, as the one for the
    // locked file is.
    const Case cases[] = {
        {"no such function: app_slug", "A trigger or view of this file calls app_slug, a function of the application "
                                       "that made the file, which this program does not have."},
        {"database is locked", "Another program holds this file locked"},
        {"attempt to write a readonly database", "The file cannot be written: it or its folder is read-only."},
        {"database or disk is full", "The disk that holds the file is full."},
    };
    for (const Case &c : cases) {
        const QString text = WriteRefusal::explained(QString::fromLatin1(c.message));
        EXPECT_TRUE(
            text.startsWith(QString::fromLatin1(c.message) + QStringLiteral(". ") + QString::fromLatin1(c.cause)))
            << text.toStdString();
        EXPECT_TRUE(text.endsWith(QStringLiteral(" Nothing was changed."))) << text.toStdString();
    }
    // The empty message counts as unknown too and must not gain a sentence.
    for (const char *plain : {"UNIQUE constraint failed: codes.code", "no such table: x", ""})
        EXPECT_EQ(WriteRefusal::explained(QString::fromLatin1(plain)), QString::fromLatin1(plain));
}
