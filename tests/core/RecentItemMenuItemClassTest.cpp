// Choosing an Open Recent entry: which main window gets the file, and what happens when the
// file cannot be connected.
#include "app/RecentItemMenuItemClass.h"

#include "core/Module1.h"
#include "core/SQLiteDatabaseClass.h"
#include "mainwindow/TABLEBROWSER.h"
#include "platform/system/FolderItem.h"
#include "prefs/Prefsmodule.h"
#include "support/ScriptedUI.h"
#include "support/TempDir.h"

#include <QtCore/QFile>
#include <QtWidgets/QApplication>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

// Puts two hooks in place of the entry's links to the program: one lists the test's own windows,
// the other notes which window was readied instead of readying it. The tests then run the entry
// and look at the windows, the notes and the list of recent files.
class RecentItemMenuItemClassTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ScriptedUI::instance().reset();
        // Leaves just the placeholder at index 0, so the list counts as empty.
        Prefsmodule::recentitems.Redim(0);
        // A file handed over in an earlier test would otherwise be taken by the next window made.
        Module1::resetHandOvers();
        RecentItemMenuItemClass::hooks().tbrowsers = [this] {
            // The list starts with a null placeholder, so the windows sit at index 1 and up, in
            // the order they were added.
            platform::Array<TABLEBROWSER *> list{nullptr};
            for (auto &window : windows)
                list.Append(window.get());
            return list;
        };
        RecentItemMenuItemClass::hooks().opentheconnection = [this](TABLEBROWSER &window) {
            // The title is copied at the moment of the call, which lets a test prove that it was
            // set before the window was readied.
            readied.push_back({&window, window.Title()});
        };
    }
    void TearDown() override
    {
        // Both hooks hold a pointer to this fixture, so they must go before it does.
        RecentItemMenuItemClass::hooks() = {};
        // Windows made by the entry have no owner in the test. They are told apart by comparison
        // with the test's own, which are still alive here; newWindows returns a separate vector,
        // so deleting is no danger to the loop.
        for (TABLEBROWSER *window : newWindows())
            delete window;
    }

    // A main window; `holdsDatabase` gives it a local database as an open file would.
    TABLEBROWSER &addWindow(bool holdsDatabase)
    {
        // The vector holds pointers, so a reference returned for one window stays valid when more
        // are added.
        windows.push_back(std::make_unique<TABLEBROWSER>());
        if (holdsDatabase)
            windows.back()->myrealdb = std::make_shared<SQLiteDatabaseClass>();
        return *windows.back();
    }

    // The table is what gives the file its content: SQLite writes nothing to a new file on opening
    // alone, and an empty file would not test an existing database.
    QString makeDatabase(const QString &name)
    {
        const QString path = dir.path(name);
        sqlite3 *db = nullptr;
        sqlite3_open(path.toUtf8().constData(), &db);
        sqlite3_exec(db, "CREATE TABLE t(a)", nullptr, nullptr, nullptr);
        sqlite3_close(db);
        return path;
    }

    static std::unique_ptr<RecentItemMenuItemClass> entryFor(const QString &path)
    {
        auto entry = std::make_unique<RecentItemMenuItemClass>();
        entry->myfolderitem = std::make_shared<platform::FolderItem>(path);
        entry->setText(entry->myfolderitem->DisplayName());
        return entry;
    }

    // Main windows that the entry created itself (not the test's own).
    std::vector<TABLEBROWSER *> newWindows() const
    {
        std::vector<TABLEBROWSER *> found;
        for (QWidget *widget : QApplication::topLevelWidgets())
            if (auto *window = qobject_cast<TABLEBROWSER *>(widget))
                if (std::none_of(windows.begin(), windows.end(), [&](auto &own) { return own.get() == window; }))
                    found.push_back(window);
        return found;
    }

    QStringList recentPaths() const
    {
        QStringList paths;
        // Starts at 1 to leave out the placeholder.
        for (int64_t i = 1; i <= Prefsmodule::recentitems.Ubound(); ++i)
            paths << Prefsmodule::recentitems[i].NativePath();
        return paths;
    }

    // Declared before the windows and so destroyed after them: their databases are closed before
    // the folder is removed.
    TempDir dir;
    std::vector<std::unique_ptr<TABLEBROWSER>> windows;
    std::vector<std::pair<TABLEBROWSER *, QString>> readied; // window and its title when readied
};

TEST_F(RecentItemMenuItemClassTest, TheLatestFreeWindowOpensTheFile)
{
    const QString path = makeDatabase(QStringLiteral("shop.sqlite"));
    // Two free windows, then one that holds a database. The file must go to the second, which
    // proves that neither the first free window nor simply the last window is taken.
    addWindow(false);
    TABLEBROWSER &later = addWindow(false);
    addWindow(true);
    auto entry = entryFor(path);

    EXPECT_TRUE(entry->RunAction());

    ASSERT_TRUE(later.myrealdb);
    EXPECT_TRUE(later.myrealdb->IsConnected());
    EXPECT_EQ(later.myrealdb->DatabaseFile, path);
    EXPECT_EQ(later.myrealdb->AutoCommit, Prefsmodule::openfilesasautomcommit);
    EXPECT_FALSE(windows[0]->myrealdb);
    ASSERT_EQ(readied.size(), 1u);
    EXPECT_EQ(readied[0].first, &later);
    EXPECT_EQ(readied[0].second, QStringLiteral("Database: shop.sqlite")); // titled before readying
    EXPECT_EQ(recentPaths(), QStringList{path});
    EXPECT_TRUE(newWindows().empty());
    EXPECT_TRUE(ScriptedUI::instance().messages.isEmpty());
}

TEST_F(RecentItemMenuItemClassTest, WithoutAFreeWindowANewWindowGetsTheFile)
{
    const QString path = makeDatabase(QStringLiteral("shop.sqlite"));
    // The pass without windows has to come first, since a window added in the second pass stays in
    // the list.
    for (bool someWindowIsOpen : {false, true}) {
        SCOPED_TRACE(someWindowIsOpen ? "every window holds a database" : "no window open");
        if (someWindowIsOpen)
            addWindow(true);
        // Cleared in each pass, so that the checks below see what this pass did and nothing from
        // the one before.
        Prefsmodule::recentitems.Redim(0);
        Module1::resetHandOvers();
        auto entry = entryFor(path);

        EXPECT_TRUE(entry->RunAction());

        ASSERT_EQ(newWindows().size(), 1u);
        EXPECT_TRUE(newWindows()[0]->isVisible());
        EXPECT_FALSE(newWindows()[0]->myrealdb); // its start-up timer opens the file
        // The new window took the file for its own opening; no later window can inherit it.
        ASSERT_TRUE(newWindows()[0]->openingfile);
        EXPECT_EQ(newWindows()[0]->openingfile->NativePath(), path);
        EXPECT_EQ(Module1::lastaevent, QStringLiteral("odoc"));
        EXPECT_EQ(recentPaths(), QStringList{path});
        EXPECT_TRUE(readied.empty());
        // Deleted inside the loop, or the second pass would count two new windows instead of one.
        delete newWindows()[0];
    }
}

TEST_F(RecentItemMenuItemClassTest, AFileThatCannotBeConnectedShowsTheDatabasesErrorOrAsksForAKey)
{
    const auto write = [this](const QString &name, const QByteArray &bytes) {
        const QString path = dir.path(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    };
    // Bytes without a pattern, in whole pages, as an encrypted database's.
    QByteArray pages(4096, '\0');
    // A fixed seed gives the same bytes in each run.
    uint32_t state = 12345;
    for (char &byte : pages) {
        state = state * 1103515245U + 12345U;
        // Takes the top byte, because the low bits of such a generator repeat after a short
        // period.
        byte = char(state >> 24);
    }
    const QString encrypted = write(QStringLiteral("secret.db"), pages);
    const QString notes = write(QStringLiteral("notes.txt"), QByteArray(4096, 'n'));
    // A file that reads as no database may be an encrypted one: the key is asked for, as
    // every opening asks (the prompt is cancelled here). A text file cannot be one and is
    // refused with what it is; a missing file shows its error.
    const struct {
        QString path;
        bool asksForKey;
        QString message; // "" for the database's own error
    } cases[] = {
        {encrypted, true, QString()},
        {notes, false, QStringLiteral("notes.txt is not an SQLite database: it is a text file.  Nothing was opened.")},
        {dir.path(QStringLiteral("gone.sqlite")), false, QString()}};
    for (const auto &each : cases) {
        SCOPED_TRACE(each.path.toStdString());
        ScriptedUI::instance().reset();
        // The windows of earlier cases remain, but the entry takes the latest free one, which is
        // the window just added.
        TABLEBROWSER &window = addWindow(false);
        // A title that an opening would replace; finding it unchanged below shows that a failed
        // opening does not rename the window.
        window.setTitle(QStringLiteral("Untitled"));
        auto entry = entryFor(each.path);

        EXPECT_TRUE(entry->RunAction());

        if (each.asksForKey) {
            EXPECT_EQ(ScriptedUI::instance().modalTitles.size(), 1);
            EXPECT_TRUE(ScriptedUI::instance().messages.isEmpty());
        } else {
            EXPECT_TRUE(ScriptedUI::instance().modalTitles.isEmpty());
            // Stops the test when there is no message, before the first one is read.
            ASSERT_EQ(ScriptedUI::instance().messages.size(), 1);
            // A case without a text of its own is compared with the error of the database object,
            // which the failed opening leaves on the window.
            EXPECT_EQ(ScriptedUI::instance().messages[0],
                      each.message.isEmpty() ? window.myrealdb->ErrorMessage() : each.message);
            EXPECT_FALSE(ScriptedUI::instance().messages[0].isEmpty());
        }
        EXPECT_EQ(ScriptedUI::instance().beeps, 0);
        EXPECT_EQ(window.Title(), QStringLiteral("Untitled"));
        EXPECT_TRUE(readied.empty());
        EXPECT_TRUE(recentPaths().isEmpty());
        EXPECT_TRUE(newWindows().empty());
    }
}

TEST_F(RecentItemMenuItemClassTest, AnEntryWithoutAFileDoesNothing)
{
    TABLEBROWSER &window = addWindow(false);
    // Made from a text alone, with no file set; the action still returns true.
    RecentItemMenuItemClass entry(QStringLiteral("nothing"));
    EXPECT_TRUE(entry.RunAction());
    EXPECT_FALSE(window.myrealdb);
    EXPECT_TRUE(newWindows().empty());
}

} // namespace
