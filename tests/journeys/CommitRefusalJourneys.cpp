// A COMMIT that SQLite refuses with its transaction kept open (a deferred foreign key that
// still points to no parent row): every door that commits names the tables and the very rows
// that block it and says the transaction is still open; a second connection sees none of the
// transaction's rows, and once the rows are mended the next COMMIT writes every one of them.
#include "journeys/FileCheck.h"
#include "journeys/Journey.h"

#include "core/SQLiteDatabaseClass.h"
#include "mainwindow/TABLEBROWSER.h"
#include "mainwindow/Toolbar1.h"
#include "platform/ui/Label.h"
#include "platform/ui/ToolItem.h"
#include "support/CloseBox.h"
#include "support/SqlFixture.h"

namespace {

const QString kChildren = QStringLiteral("SELECT id, pid FROM child ORDER BY id");
const QString kParents = QStringLiteral("SELECT id FROM parent ORDER BY id");

enum class Door { Toolbar, EditMenu, Close, TypedCommit };

struct CommitDoor {
    const char *name;
    Door door;
};

class CommitRefusalJourney : public Journey, public ::testing::WithParamInterface<CommitDoor> {
protected:
    // A parent with one row and a child whose key is checked at COMMIT, the window switched to
    // manual commit and three rows sent: two children of parents that do not exist, one parent.
    TABLEBROWSER &openWithPendingOrphans()
    {
        file = path(QStringLiteral("family.sqlite"));
        SqlFixture::run(file, QStringLiteral("CREATE TABLE parent(id INTEGER PRIMARY KEY);"
                                             "CREATE TABLE child(id INTEGER PRIMARY KEY, pid INTEGER "
                                             "REFERENCES parent(id) DEFERRABLE INITIALLY DEFERRED);"
                                             "INSERT INTO parent VALUES (1); INSERT INTO child VALUES (1, 1);"));
        launch({file});
        TABLEBROWSER &window = front();
        clickToolItem(window, window.Toolbar11().AutoCommitButton);
        settle(200);
        runBatch(window, QStringLiteral("INSERT INTO child VALUES (2, 9), (3, 8); INSERT INTO parent VALUES (5)"));
        EXPECT_EQ(queryOutcome(window), QStringLiteral("There were no errors"));
        EXPECT_TRUE(window.myrealdb->InTransaction());
        return window;
    }

    void runBatch(TABLEBROWSER &window, const QString &sql)
    {
        startQuery(window, sql);
        settle(100);
        ASSERT_TRUE(waitFor([&] { return window.FindControl(runQueryButton())->isEnabled(); }));
        settle(200);
    }

    static QString queryOutcome(TABLEBROWSER &window)
    {
        return window.ControlAs<platform::Label>(queryErrorLine()).Text();
    }

    // Commits through `door`; what the user was told of it.
    QString commitThrough(TABLEBROWSER &window, Door door)
    {
        ui().messages.clear();
        switch (door) {
        case Door::Toolbar: clickToolItem(window, window.Toolbar11().CommitButton); break;
        case Door::EditMenu:
            // The menu commits from the pages that edit rows.
            menu(window, {QStringLiteral("Tab"), QStringLiteral("Content")});
            settle();
            menu(window, {QStringLiteral("Edit"), QStringLiteral("Commit Transaction")});
            break;
        case Door::Close:
            answerNextDialog(QString(), QStringLiteral("Save"));
            pressCloseBox(&window);
            EXPECT_TRUE(waitFor([&] { return !ui().messages.isEmpty() || !isOpen(&window); }));
            break;
        case Door::TypedCommit: runBatch(window, QStringLiteral("COMMIT")); return queryOutcome(window);
        }
        settle(200);
        return ui().messages.join(QLatin1Char('\n'));
    }

    QString file;
};

// The refusal names the child table, its two rows and the parent they point to, and says the
// transaction is open; the file is untouched, and after the missing parents are added the same
// door commits every row the transaction holds.
TEST_P(CommitRefusalJourney, ARefusedCommitNamesTheRowsAndKeepsTheTransaction)
{
    const Door door = GetParam().door;
    TABLEBROWSER &window = openWithPendingOrphans();
    const QString said = commitThrough(window, door);
    EXPECT_TRUE(said.contains(QStringLiteral("FOREIGN KEY constraint failed"))) << said.toStdString();
    EXPECT_TRUE(said.contains(QStringLiteral("rows 2 and 3 of child (their key to parent)"))) << said.toStdString();
    EXPECT_TRUE(said.contains(QStringLiteral("The transaction is still open"))) << said.toStdString();
    ASSERT_TRUE(isOpen(&window));
    EXPECT_TRUE(window.myrealdb->InTransaction());
    EXPECT_TRUE(window.Toolbar11().CommitButton->Enabled()) << "the toolbar shows no open transaction";
    EXPECT_EQ(FileCheck::rows(file, kChildren), QStringList{QStringLiteral("1|1")}) << "rows were committed";
    EXPECT_EQ(FileCheck::rows(file, kParents), QStringList{QStringLiteral("1")});

    runBatch(window, QStringLiteral("INSERT INTO parent VALUES (8), (9)"));
    ui().messages.clear();
    if (door == Door::Close) {
        answerNextDialog(QString(), QStringLiteral("Save"));
        EXPECT_TRUE(closeByCloseBox(&window));
    } else {
        const QString said = commitThrough(window, door);
        EXPECT_FALSE(window.myrealdb->InTransaction()) << said.toStdString();
    }
    EXPECT_EQ(ui().messages, QStringList());
    EXPECT_EQ(FileCheck::rows(file, kChildren),
              (QStringList{QStringLiteral("1|1"), QStringLiteral("2|9"), QStringLiteral("3|8")}))
        << "the transaction's rows were lost";
    EXPECT_EQ(FileCheck::rows(file, kParents),
              (QStringList{QStringLiteral("1"), QStringLiteral("5"), QStringLiteral("8"), QStringLiteral("9")}));
    EXPECT_FILE_SOUND(file);
}

INSTANTIATE_TEST_SUITE_P(EveryDoor, CommitRefusalJourney,
                         ::testing::Values(CommitDoor{"Toolbar", Door::Toolbar}, CommitDoor{"EditMenu", Door::EditMenu},
                                           CommitDoor{"Close", Door::Close},
                                           CommitDoor{"TypedCommit", Door::TypedCommit}),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
