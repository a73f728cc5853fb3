// A foreign key made with the foreign-key tool and removed with it again, on a file made with
// the sqlite3 program: dropping the key's triggers also takes the REFERENCES ... ON DELETE
// CASCADE clause the tool wrote, so the sqlite3 program's deletes no longer cascade, and the
// child table's text is again byte for byte as it was. A failure on the way leaves all of it.
#include "journeys/FileCheck.h"
#include "journeys/Journey.h"

#include "controls/ViewEditorListbox.h"
#include "mainwindow/TABLEBROWSER.h"
#include "platform/ui/PopupMenu.h"
#include "support/FailingVfs.h"
#include "triggers/CreateForeignKey.h"
#include "support/Sqlite3Program.h"

#include <QtWidgets/QDialog>

namespace {

// An application's library: the child's reference column ends in a "--" comment, and the
// child has an index and a trigger of its own that the key's removal must keep.
const QByteArray kLibrary = "PRAGMA user_version = 7;"
                            "CREATE TABLE authors(id INTEGER PRIMARY KEY, name TEXT);"
                            "CREATE TABLE books(id INTEGER PRIMARY KEY,\n"
                            "  author INTEGER -- who wrote it\n"
                            "  , title TEXT);"
                            "CREATE INDEX books_title ON books(title);"
                            "CREATE TABLE log(what TEXT);"
                            "CREATE TRIGGER books_gone AFTER DELETE ON books BEGIN INSERT INTO log VALUES (old.title); "
                            "END;"
                            "INSERT INTO authors VALUES (1, 'Bob'), (2, 'Ann');"
                            "INSERT INTO books VALUES (1, 1, 'Sea'), (2, 2, 'Sky'), (3, 1, 'Sun');";

const QStringList kKeyTriggers = {QStringLiteral("books_author_fkd"), QStringLiteral("books_author_fki"),
                                  QStringLiteral("books_author_fku")};

class ForeignKeyRemovalJourney : public Journey {
protected:
    TABLEBROWSER &openLibrary()
    {
        file = path(QStringLiteral("library.sqlite"));
        return openOnStructurePage(file, kLibrary);
    }

    // The tool's window filled for books.author -> authors.id with deletes cascading, Okay pressed.
    void addCascadingKey(TABLEBROWSER &window)
    {
        menu(window, {QStringLiteral("Tab"), QStringLiteral("Triggers")});
        settle();
        ui().popupChoices.push_back(QStringLiteral("Foreign Key"));
        ui().dialogActions.push_back([](QDialog *dialog) {
            auto &form = *dynamic_cast<CreateForeignKey *>(dialog);
            choosePopupRow(form.ControlAs<platform::PopupMenu>(primaryKeyTablePopup()), QStringLiteral("authors"));
            choosePopupRow(form.ControlAs<platform::PopupMenu>(primaryKeyFieldPopup()), QStringLiteral("id"));
            choosePopupRow(form.ControlAs<platform::PopupMenu>(foreignKeyTablePopup()), QStringLiteral("books"));
            choosePopupRow(form.ControlAs<platform::PopupMenu>(foreignKeyFieldPopup()), QStringLiteral("author"));
            clickControl(form, QStringLiteral("RadioButton2")); // on delete: cascade
            pressButton(dialog, QStringLiteral("Okay"));
            settle(100);
            if (dialog->isVisible())
                pressButton(dialog, QStringLiteral("Cancel"));
        });
        clickControl(window, addTriggerButton());
        settle(300);
    }

    // Every trigger named in `triggers` selected in the list of all triggers, then the drop pressed.
    void dropTriggers(TABLEBROWSER &window, const QStringList &triggers)
    {
        menu(window, {QStringLiteral("Tab"), QStringLiteral("Triggers")});
        settle();
        choosePopupRow(window.ControlAs<platform::PopupMenu>(triggerTableFilter()), QStringLiteral("View All"));
        settle(100);
        auto &list = window.ControlAs<ViewEditorListbox>(triggerList());
        for (const QString &trigger : triggers) {
            const int row = listRowWithText(list, trigger, 1);
            ASSERT_GE(row, 0) << trigger.toStdString() << " is not listed";
            // The first click selects its row alone, the others add theirs.
            clickListRow(list, row, trigger == triggers.first() ? Qt::NoModifier : Qt::ControlModifier);
        }
        clickControl(window, deleteTriggerButton());
        settle(300);
    }

    // The authors deleted by the sqlite3 program with foreign keys enforced; its error output.
    QString deleteAuthorWithSqlite3(int id) const
    {
        const Sqlite3Run run = runSqlite3(
            {file}, QStringLiteral("PRAGMA foreign_keys = ON; DELETE FROM authors WHERE id = %1;").arg(id).toUtf8());
        EXPECT_TRUE(run.finished);
        return run.err.trimmed();
    }

    QStringList triggersInFile() const
    {
        return FileCheck::rows(file,
                               QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'trigger' ORDER BY name"));
    }

    QString file;
};

const QString kBooksQuery = QStringLiteral("SELECT * FROM books ORDER BY id");
const QStringList kBooks = {QStringLiteral("1|1|Sea"), QStringLiteral("2|2|Sky"), QStringLiteral("3|1|Sun")};

TEST_F(ForeignKeyRemovalJourney, RemovingTheToolsKeyTakesItsClauseSoDeletesNoLongerCascade)
{
    TABLEBROWSER &window = openLibrary();
    const QStringList before = FileCheck::schemaTexts(file);
    addCascadingKey(window);
    ASSERT_EQ(ui().messages, QStringList());
    ASSERT_TRUE(FileCheck::createText(file, QStringLiteral("books")).contains(QStringLiteral("ON DELETE CASCADE")))
        << FileCheck::createText(file, QStringLiteral("books")).toStdString();
    ASSERT_EQ(triggersInFile(), kKeyTriggers + QStringList{QStringLiteral("books_gone")});

    ASSERT_NO_FATAL_FAILURE(dropTriggers(window, kKeyTriggers));
    EXPECT_EQ(ui().messages, QStringList());
    EXPECT_EQ(FileCheck::schemaTexts(file), before);
    EXPECT_EQ(FileCheck::rows(file, QStringLiteral("PRAGMA user_version")), QStringList{QStringLiteral("7")});
    EXPECT_EQ(listRowWithText(window.ControlAs<ViewEditorListbox>(triggerList()), kKeyTriggers[0], 1), -1);

    // Author 1 has two books: with the clause gone they stay, and only the file's own trigger ran.
    EXPECT_EQ(deleteAuthorWithSqlite3(1), QString());
    EXPECT_EQ(FileCheck::rows(file, kBooksQuery), kBooks);
    EXPECT_EQ(FileCheck::rows(file, QStringLiteral("SELECT * FROM log")), QStringList());
    EXPECT_EQ(FileCheck::integrity(file), QStringLiteral("ok"));
}

// An I/O error when the removal is written leaves the key whole (clause and triggers) and says so;
// once the disk works again the same removal goes through.
TEST_F(ForeignKeyRemovalJourney, AFailedRemovalLeavesTheKeyWholeAndCanBeRetried)
{
    FailingVfs vfs;
    TABLEBROWSER &window = openLibrary();
    const QStringList before = FileCheck::schemaTexts(file);
    addCascadingKey(window);
    ASSERT_EQ(ui().messages, QStringList());
    const QStringList withKey = FileCheck::schemaTexts(file);

    vfs.failFrom(1);
    ASSERT_NO_FATAL_FAILURE(dropTriggers(window, kKeyTriggers));
    EXPECT_TRUE(vfs.injected());
    vfs.countOnly();
    ASSERT_EQ(ui().messages.size(), 1) << ui().messages.join(u'|').toStdString();
    EXPECT_TRUE(ui().messages.first().contains(QStringLiteral("No trigger was dropped.")))
        << ui().messages.first().toStdString();
    EXPECT_EQ(FileCheck::schemaTexts(file), withKey);
    EXPECT_EQ(FileCheck::integrity(file), QStringLiteral("ok"));

    ui().messages.clear();
    ASSERT_NO_FATAL_FAILURE(dropTriggers(window, kKeyTriggers));
    EXPECT_EQ(ui().messages, QStringList());
    EXPECT_EQ(FileCheck::schemaTexts(file), before);
    EXPECT_EQ(deleteAuthorWithSqlite3(1), QString());
    EXPECT_EQ(FileCheck::rows(file, kBooksQuery), kBooks);
}

} // namespace
