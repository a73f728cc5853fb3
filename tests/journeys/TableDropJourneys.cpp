// Dropping tables of files that other applications made, through the table list's footer: a
// note store whose folders cascade to notes and tags (ON DELETE CASCADE, foreign keys on) and
// whose notes keep an FTS5 index by triggers, made with the sqlite3 program as such
// applications make their files. The question names every table that loses rows; a question
// that names many objects shows them all above its buttons; the trial and the drop run on a
// task with the busy wheel. The file is read back from a second connection.
#include "journeys/FileCheck.h"
#include "journeys/Journey.h"

#include "controls/FooterBarCanvas.h"
#include "mainwindow/TABLEBROWSER.h"
#include "platform/ui/Label.h"
#include "platform/ui/ProgressWheel.h"
#include "platform/ui/PushButton.h"
#include "support/Screenshot.h"

#include <QtWidgets/QDialog>
#include <QtWidgets/QLabel>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>

namespace {

// A note store as a notes application writes it: its own user_version and application_id,
// folders that own notes, notes that own tags, an external-content FTS5 index kept by triggers.
const QString kNoteStore = QStringLiteral(
    "PRAGMA user_version = 12; PRAGMA application_id = 1313820229;"
    "CREATE TABLE folders(id INTEGER PRIMARY KEY, name TEXT NOT NULL);"
    "CREATE TABLE notes(id INTEGER PRIMARY KEY, folder INTEGER REFERENCES folders(id) ON DELETE CASCADE,"
    " title TEXT, body TEXT);"
    "CREATE TABLE tags(note INTEGER NOT NULL REFERENCES notes(id) ON DELETE CASCADE, tag TEXT);"
    "CREATE TABLE settings(k TEXT PRIMARY KEY, v);"
    "CREATE VIRTUAL TABLE notes_fts USING fts5(title, body, content='notes', content_rowid='id');"
    "CREATE TRIGGER notes_ai AFTER INSERT ON notes BEGIN"
    " INSERT INTO notes_fts(rowid, title, body) VALUES (new.id, new.title, new.body); END;"
    "CREATE TRIGGER notes_ad AFTER DELETE ON notes BEGIN"
    " INSERT INTO notes_fts(notes_fts, rowid, title, body) VALUES ('delete', old.id, old.title, old.body); END;"
    "CREATE TRIGGER notes_au AFTER UPDATE ON notes BEGIN"
    " INSERT INTO notes_fts(notes_fts, rowid, title, body) VALUES ('delete', old.id, old.title, old.body);"
    " INSERT INTO notes_fts(rowid, title, body) VALUES (new.id, new.title, new.body); END;"
    "INSERT INTO folders VALUES (1, 'work'), (2, 'home');"
    "INSERT INTO notes VALUES (1, 1, 'budget', 'quarterly numbers'), (2, 1, 'meeting', 'agenda items'),"
    " (3, 2, 'garden', 'plant tulips'), (4, NULL, 'errand', 'buy bulbs');"
    "INSERT INTO tags VALUES (1, 'money'), (1, 'q3'), (2, 'team'), (3, 'spring'), (4, 'todo');"
    "INSERT INTO settings VALUES ('theme', 'dark');");

class TableDropJourney : public Journey {
protected:
    // Makes the file with the sqlite3 program from `script`, opens it and shows `table` on
    // the Structure page.
    TABLEBROWSER &openOnStructurePage(const QString &script, const QString &table)
    {
        file = path(QStringLiteral("notes.sqlite"));
        return Journey::openOnStructurePage(file, script.toUtf8(), table);
    }

    QStringList schemaTexts() const { return FileCheck::schemaTexts(file); }
    QStringList matches(const QString &words) const
    {
        return FileCheck::rows(file, QStringLiteral("SELECT rowid FROM notes_fts WHERE notes_fts MATCH '") + words +
                                         QStringLiteral("' ORDER BY rowid"));
    }

    QString file;
};

// Dropping folders deletes the notes in folders and their tags by the cascade: the question says
// so, with how many rows each table loses, before anything is dropped. Cancel leaves the file
// as it was; Okay drops the folders and the rows named, the index answering for what is left.
TEST_F(TableDropJourney, TheQuestionNamesEachTableThatLosesRowsByACascade)
{
    TABLEBROWSER &window = openOnStructurePage(kNoteStore, QStringLiteral("folders"));
    const QStringList schemaBefore = schemaTexts();

    dialogTexts.clear();
    answerNextDialog(QString(), QStringLiteral("Cancel"));
    click(&window.ControlAs<FooterBarCanvas>(dropTableButton()));
    ASSERT_TRUE(waitFor([&] { return !dialogTexts.isEmpty(); }, 10000)) << ui().messages.join(u'|').toStdString();
    settle(300);
    const QString question = dialogTexts.first();
    EXPECT_TRUE(question.contains(QStringLiteral("Are you sure you want to delete table: folders")))
        << question.toStdString();
    EXPECT_TRUE(question.contains(QStringLiteral("This would also delete the rows that refer to it in other tables: "
                                                 "3 rows of notes, 4 rows of tags.")))
        << question.toStdString();
    EXPECT_FALSE(question.contains(QStringLiteral("settings"))) << question.toStdString();
    EXPECT_EQ(schemaTexts(), schemaBefore);
    EXPECT_EQ(FileCheck::rows(file, QStringLiteral("SELECT count(*) FROM notes")), QStringList{QStringLiteral("4")});

    answerNextDialog(QString(), QStringLiteral("Okay"));
    click(&window.ControlAs<FooterBarCanvas>(dropTableButton()));
    ASSERT_TRUE(waitFor(
        [&] { return FileCheck::createText(file, QStringLiteral("folders")) == QStringLiteral("<none>"); }, 10000))
        << ui().messages.join(u'|').toStdString();
    settle(300);
    EXPECT_EQ(ui().messages, QStringList());
    EXPECT_EQ(FileCheck::rows(file, QStringLiteral("SELECT id, title FROM notes")),
              QStringList{QStringLiteral("4|errand")});
    EXPECT_EQ(FileCheck::rows(file, QStringLiteral("SELECT tag FROM tags")), QStringList{QStringLiteral("todo")});
    EXPECT_EQ(matches(QStringLiteral("budget OR meeting OR tulips")), QStringList());
    EXPECT_EQ(matches(QStringLiteral("bulbs")), QStringList{QStringLiteral("4")});
    EXPECT_EQ(FileCheck::rows(file, QStringLiteral("INSERT INTO notes_fts(notes_fts) VALUES ('integrity-check')")),
              QStringList());
    EXPECT_EQ(FileCheck::rows(file, QStringLiteral("PRAGMA user_version")), QStringList{QStringLiteral("12")});
    EXPECT_EQ(FileCheck::rows(file, QStringLiteral("PRAGMA application_id")),
              QStringList{QStringLiteral("1313820229")});
    EXPECT_EQ(FileCheck::integrity(file), QStringLiteral("ok"));
    QStringList schemaAfter = schemaBefore;
    schemaAfter.removeIf([](const QString &text) { return text.startsWith(QStringLiteral("table folders:")); });
    EXPECT_EQ(schemaTexts(), schemaAfter);
}

// A drop that breaks sixty views asks a question naming every one of them: the dialog grows to
// show it, or scrolls it, and its buttons stay below the text, never over it. The trial runs on
// a task, the busy wheel turning meanwhile.
TEST_F(TableDropJourney, AQuestionNamingManyObjectsShowsThemAllAboveItsButtons)
{
    QString script = kNoteStore;
    for (int view = 1; view <= 60; ++view)
        script += QStringLiteral("CREATE VIEW settings_report_%1 AS SELECT k, v FROM settings;").arg(view);
    TABLEBROWSER &window = openOnStructurePage(script, QStringLiteral("settings"));
    const QStringList schemaBefore = schemaTexts();

    bool wheelTurned = false;
    QString question;
    QString fault;
    ui().dialogActions.push_back([&](QDialog *dialog) {
        saveScreenshot(dialog, QStringLiteral("table_drop_long_question"));
        auto *label = dialog->findChild<platform::Label *>(QStringLiteral("StaticText1"));
        auto *okay = dialog->findChild<platform::PushButton *>(QStringLiteral("PushButton1"));
        if (!label || !okay) {
            fault = QStringLiteral("no question or button");
        } else {
            question = label->label()->text();
            const QRect text = label->geometry();
            const QRect button = okay->geometry();
            if (text.bottom() >= button.top())
                fault = QStringLiteral("the text reaches below the buttons' top");
            if (text.bottom() > dialog->height())
                fault = QStringLiteral("the text runs out of the dialog");
            if (!label->label()->isVisibleTo(dialog))
                fault = QStringLiteral("the text is not shown");
            auto *scroll = label->findChild<QScrollArea *>();
            // The whole text is shown, or the rest is reached by scrolling.
            if (label->label()->height() > text.height() && !(scroll && scroll->verticalScrollBar()->maximum() > 0))
                fault = QStringLiteral("the text is cut off with no way to scroll to its end");
        }
        pressButton(dialog, QStringLiteral("Cancel"));
    });
    click(&window.ControlAs<FooterBarCanvas>(dropTableButton()));
    ASSERT_TRUE(waitFor(
        [&] {
            wheelTurned = wheelTurned ||
                          window.ControlAs<platform::ProgressWheel>(QStringLiteral("ProgressWheel2")).isVisible();
            return !question.isEmpty() || !fault.isEmpty();
        },
        10000));
    settle(300);
    EXPECT_EQ(fault, QString());
    EXPECT_TRUE(question.contains(QStringLiteral("error in view settings_report_1: no such table: main.settings")));
    EXPECT_TRUE(question.contains(QStringLiteral("error in view settings_report_60: no such table: main.settings")));
    EXPECT_TRUE(wheelTurned);
    EXPECT_EQ(schemaTexts(), schemaBefore);
}

// Every ON DELETE action of a table that refers to the dropped one, beside a cascading child, a
// child set to NULL and one whose key is empty: the question names each table whose rows the
// drop deletes or changes, with counts; a refused drop names only the rows that hold it back.
struct ActionCase {
    const char *action;
    const char *deletes; // the question's rows deleted; empty: the drop is refused
    const char *changes; // the question's rows changed
    const char *leftInC; // the rows of c after Okay (id|pid)
};

void PrintTo(const ActionCase &c, std::ostream *out) { *out << c.action; }

class ForeignKeyActionDrop : public TableDropJourney, public ::testing::WithParamInterface<ActionCase> {};

TEST_P(ForeignKeyActionDrop, TheQuestionNamesEveryTableWhoseRowsTheDropTakesOrChanges)
{
    const ActionCase c = GetParam();
    TABLEBROWSER &window = openOnStructurePage(
        QStringLiteral("CREATE TABLE p(id INTEGER PRIMARY KEY, name TEXT);"
                       "CREATE TABLE c(id INTEGER PRIMARY KEY, pid INTEGER REFERENCES p(id) ON DELETE %1);"
                       "CREATE TABLE quiet(pid INTEGER REFERENCES p(id));"
                       "CREATE TABLE gone(pid INTEGER REFERENCES p(id) ON DELETE CASCADE);"
                       "CREATE TABLE nulled(pid INTEGER REFERENCES p(id) ON DELETE SET NULL);"
                       "INSERT INTO p VALUES (1, 'a'), (2, 'b');"
                       "INSERT INTO c VALUES (1, 1), (2, 1), (3, 2), (4, NULL);"
                       "INSERT INTO quiet VALUES (NULL); INSERT INTO gone VALUES (1); INSERT INTO nulled VALUES (2);")
            .arg(QLatin1String(c.action)),
        QStringLiteral("p"));
    const QStringList schemaBefore = schemaTexts();
    const bool refused = !*c.deletes;
    if (!refused)
        answerNextDialog(QString(), QStringLiteral("Okay"));
    click(&window.ControlAs<FooterBarCanvas>(dropTableButton()));

    if (refused) {
        ASSERT_TRUE(waitFor([&] { return !ui().messages.isEmpty(); }, 10000));
        EXPECT_EQ(
            ui().messages,
            QStringList{QStringLiteral("The table cannot be deleted: p: FOREIGN KEY constraint failed (3 rows of c "
                                       "refer to it by pid, ON DELETE %1).  Delete or change the rows that refer "
                                       "to it first; nothing was deleted.")
                            .arg(QString::fromLatin1(c.action).remove(QStringLiteral(" DEFAULT 9")))});
        EXPECT_TRUE(dialogTexts.isEmpty());
        EXPECT_EQ(schemaTexts(), schemaBefore);
        EXPECT_EQ(FileCheck::rows(file, QStringLiteral("SELECT count(*) FROM nulled WHERE pid IS NOT NULL")),
                  QStringList{QStringLiteral("1")});
        return;
    }
    ASSERT_TRUE(
        waitFor([&] { return FileCheck::createText(file, QStringLiteral("p")) == QStringLiteral("<none>"); }, 10000))
        << ui().messages.join(u'|').toStdString();
    ASSERT_EQ(dialogTexts.size(), 1);
    const QString question = dialogTexts.first();
    EXPECT_TRUE(question.contains(QStringLiteral("This would also delete the rows that refer to it in other tables: ") +
                                  QLatin1String(c.deletes) + u'.'))
        << question.toStdString();
    EXPECT_TRUE(question.contains(QStringLiteral("This would also change the rows that refer to it in other tables: ") +
                                  QLatin1String(c.changes) + u'.'))
        << question.toStdString();
    EXPECT_EQ(ui().messages, QStringList());
    EXPECT_EQ(
        FileCheck::rows(file, QStringLiteral("SELECT id || '|' || ifnull(pid, 'NULL') FROM c ORDER BY id")).join(u','),
        QLatin1String(c.leftInC));
    EXPECT_EQ(FileCheck::rows(file, QStringLiteral("SELECT count(*) FROM gone")), QStringList{QStringLiteral("0")});
    EXPECT_EQ(FileCheck::integrity(file), QStringLiteral("ok"));
}

INSTANTIATE_TEST_SUITE_P(
    EveryAction, ForeignKeyActionDrop,
    ::testing::Values(
        ActionCase{"CASCADE", "3 rows of c, 1 row of gone", "1 row of nulled (pid set to NULL)", "4|NULL"},
        ActionCase{"SET NULL", "1 row of gone", "3 rows of c (pid set to NULL), 1 row of nulled (pid set to NULL)",
                   "1|NULL,2|NULL,3|NULL,4|NULL"},
        ActionCase{"SET DEFAULT", "1 row of gone",
                   "3 rows of c (pid set to the default), 1 row of nulled (pid set to NULL)",
                   "1|NULL,2|NULL,3|NULL,4|NULL"},
        // A default with no parent row left: SQLite refuses the drop, and the child is named.
        ActionCase{"SET DEFAULT DEFAULT 9", "", "", ""}, ActionCase{"RESTRICT", "", "", ""},
        ActionCase{"NO ACTION", "", "", ""}),
    [](const ::testing::TestParamInfo<ActionCase> &info) {
        return QString::fromLatin1(info.param.action).remove(u' ').toStdString();
    });

} // namespace
