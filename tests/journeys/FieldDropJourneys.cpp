// Dropping a field that other objects of the file use: the question names the view, the
// full-text table and the triggers that SQLite finds using it, and no other; a press on Okay
// then gets SQLite's refusal naming the same objects, and the file stays as it was. A field
// nothing uses is asked about plainly and dropped.
#include "journeys/FileCheck.h"
#include "journeys/Journey.h"

#include "controls/FooterBarCanvas.h"
#include "grid/listboxcanvasClass.h"
#include "mainwindow/TABLEBROWSER.h"
#include "support/FailingVfs.h"

namespace {

// An e-book library as such applications keep it: an external-content full-text index kept by
// triggers, a view, triggers that work on other fields, and one that writes a table whose own
// trigger reads a field it does not name itself.
const QByteArray kLibrary =
    "CREATE TABLE docs(id INTEGER PRIMARY KEY, title TEXT, body TEXT, tag TEXT, note TEXT, pages INTEGER);"
    "CREATE VIEW v_body AS SELECT id, body FROM docs;"
    "CREATE VIRTUAL TABLE idx USING fts5(title, body, content='docs', content_rowid='id');"
    "CREATE TRIGGER docs_ai AFTER INSERT ON docs BEGIN "
    "INSERT INTO idx(rowid, title, body) VALUES (new.id, new.title, new.body); END;"
    "CREATE TRIGGER docs_ad AFTER DELETE ON docs BEGIN "
    "INSERT INTO idx(idx, rowid, title, body) VALUES ('delete', old.id, old.title, old.body);"
    " END;"
    "CREATE TRIGGER docs_tag AFTER UPDATE OF tag ON docs WHEN new.tag IS NOT NULL BEGIN "
    "UPDATE docs SET note = 'tagged' WHERE id = new.id; END;"
    "CREATE TRIGGER docs_count AFTER UPDATE OF note ON docs BEGIN "
    "SELECT count(*) FROM docs WHERE note IS NULL; END;"
    "CREATE TABLE log(doc INTEGER);"
    "CREATE TRIGGER docs_log AFTER UPDATE OF pages ON docs BEGIN "
    "INSERT INTO log VALUES (new.id); END;"
    "CREATE TRIGGER log_ai AFTER INSERT ON log BEGIN SELECT body FROM docs WHERE id = new.doc; END;"
    "INSERT INTO docs VALUES (1, 'Emma', 'It was', 'novel', NULL, 474), (2, 'Odes', 'Thou', NULL, 'x', 9);";

struct DropCase {
    const char *name;
    int row;              // the field's row in the field grid
    const char *question; // what the question asks, whole
    QStringList refused;  // the objects the refusal names; none: the field is dropped
    QStringList unnamed;  // objects neither the question nor the refusal names
};

class FieldDropJourney : public Journey, public ::testing::WithParamInterface<DropCase> {
protected:
    // Asks about the drop of the field body, as Remove Field does, and cancels the question.
    void askAndCancel(TABLEBROWSER &window)
    {
        dialogTexts.clear();
        clickCell(window.Listbox4(), 2, 0);
        settle();
        answerNextDialog(QString(), QStringLiteral("Cancel"));
        click(&window.ControlAs<FooterBarCanvas>(deleteFieldButton()));
        EXPECT_TRUE(waitFor([&] { return !dialogTexts.isEmpty(); }));
        settle(200);
    }
};

QStringList fileState(const QString &file)
{
    return FileCheck::schemaTexts(file) + FileCheck::typedRows(file, QStringLiteral("docs")) +
           FileCheck::rows(file, QStringLiteral("INSERT INTO idx(idx, rank) VALUES ('integrity-check', 1)"));
}

TEST_P(FieldDropJourney, TheQuestionAndTheRefusalNameWhatSQLiteFindsUsingTheField)
{
    const DropCase &c = GetParam();
    const QString file = path(QStringLiteral("library.sqlite"));
    TABLEBROWSER &window = openOnStructurePage(file, kLibrary, QStringLiteral("docs"));
    const QStringList before = fileState(file);
    clickCell(window.Listbox4(), c.row, 0);
    settle();
    answerNextDialog(QString(), QStringLiteral("Okay"));
    click(&window.ControlAs<FooterBarCanvas>(deleteFieldButton()));
    ASSERT_TRUE(waitFor([&] { return !dialogTexts.isEmpty(); })) << ui().messages.join(u'|').toStdString();
    const QString question = dialogTexts.front();
    EXPECT_TRUE(question.contains(QString::fromUtf8(c.question))) << question.toStdString();
    settle(300);
    const QString refusal = ui().messages.join(u'|');
    if (c.refused.isEmpty()) {
        EXPECT_TRUE(waitFor([&] { return fileState(file) != before; })) << refusal.toStdString();
        EXPECT_EQ(refusal, QString());
    } else {
        ASSERT_TRUE(waitFor([&] { return !ui().messages.isEmpty(); }));
        settle(300);
        for (const QString &object : c.refused)
            EXPECT_TRUE(ui().messages.join(u'|').contains(object))
                << object.toStdString() << " in " << ui().messages.join(u'|').toStdString();
        EXPECT_EQ(fileState(file), before) << "a refused drop changed the file";
    }
    for (const QString &object : c.unnamed) {
        EXPECT_FALSE(question.contains(object)) << object.toStdString() << " in " << question.toStdString();
        EXPECT_FALSE(ui().messages.join(u'|').contains(object)) << object.toStdString();
    }
    EXPECT_FILE_SOUND(file);
}

// What stops the drop is found on an empty copy of the schema: the question writes nothing to
// the file, however many rows the table holds.
TEST_F(FieldDropJourney, TheQuestionWritesNothingToTheFile)
{
    const QString file = path(QStringLiteral("library.sqlite"));
    FailingVfs vfs;
    TABLEBROWSER &window = openOnStructurePage(file, kLibrary, QStringLiteral("docs"));
    const QStringList before = fileState(file);
    vfs.countOnly();
    askAndCancel(window);
    EXPECT_TRUE(dialogTexts.join(u'|').contains(QStringLiteral("The view v_body")))
        << dialogTexts.join(u'|').toStdString();
    EXPECT_EQ(vfs.calls(), 0);
    EXPECT_EQ(fileState(file), before);
}

// Where no copy can stand for the file (a virtual table whose module only the program that made
// it had), the drop is tried in the file itself, and that leaves nothing behind whichever of its
// writes fails: the question is cancelled after each run, and once the disk works again the file
// is as it was and sound.
TEST_F(FieldDropJourney, TheTriedDropLeavesTheFileAsItWasWhicheverWriteFails)
{
    const QString file = path(QStringLiteral("library.sqlite"));
    FailingVfs vfs;
    TABLEBROWSER &window =
        openOnStructurePage(file,
                            kLibrary + "PRAGMA writable_schema = ON; INSERT INTO sqlite_master VALUES "
                                       "('table', 'vx', 'vx', 0, 'CREATE VIRTUAL TABLE vx USING nosuch(a)');",
                            QStringLiteral("docs"));
    const QStringList before = fileState(file);
    vfs.countOnly();
    askAndCancel(window);
    const int writes = vfs.calls();
    ASSERT_GT(writes, 0) << "the drop was not tried";
    for (int n = 1; n <= writes; ++n) {
        SCOPED_TRACE(n);
        vfs.failFrom(n);
        askAndCancel(window);
        // Once the disk works again, the next try ends what a failed rollback left open.
        vfs.countOnly();
        askAndCancel(window);
        EXPECT_EQ(fileState(file), before);
        EXPECT_FILE_SOUND(file);
    }
}

INSTANTIATE_TEST_SUITE_P(
    EveryUse, FieldDropJourney,
    ::testing::Values(
        DropCase{"ViewIndexAndTriggers",
                 2,
                 "Permanently remove the field: body?  The view v_body, the table idx and the triggers docs_ai, "
                 "docs_ad, log_ai use it",
                 {QStringLiteral("v_body"), QStringLiteral("idx"), QStringLiteral("docs_ai"), QStringLiteral("docs_ad"),
                  QStringLiteral("log_ai")},
                 {QStringLiteral("docs_tag"), QStringLiteral("docs_count"), QStringLiteral("docs_log")}},
        DropCase{"OneTrigger",
                 3,
                 "Permanently remove the field: tag?  The trigger docs_tag uses it",
                 {QStringLiteral("docs_tag")},
                 {QStringLiteral("v_body"), QStringLiteral("docs_ai"), QStringLiteral("docs_count")}},
        DropCase{
            "TriggersOfOtherFields",
            4,
            "Permanently remove the field: note?  The triggers docs_count, docs_tag use it",
            {QStringLiteral("docs_tag"), QStringLiteral("docs_count")},
            {QStringLiteral("v_body"), QStringLiteral("idx"), QStringLiteral("docs_ai"), QStringLiteral("docs_ad")}},
        DropCase{"NothingUsesIt", 5, "Permanently remove the field: pages?\n", {}, {QStringLiteral("docs_")}}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
