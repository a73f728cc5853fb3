// The recent-files list and the Open Recent submenu it keeps in step.
#include "support/PrefsFixture.h"

using namespace Prefsmodule;

// Adds files made in a temporary folder through addrecentitem, then compares recentitems with
// submenu, which must hold the same paths in the same order. listed() turns the list into the
// shell paths the submenu carries, and add() wraps a path in a FolderItem. The cases cover the
// order, the limit of ten, refused additions and equal names in different folders.
class RecentItems : public PrefsFixture {
protected:
    QStringList listed() const
    {
        QStringList paths;
        // The list counts from 1 and Ubound() is its last index, so an empty list gives no turn of
        // the loop.
        for (int64_t i = 1; i <= recentitems.Ubound(); ++i)
            paths << recentitems[i].ShellPath();
        return paths;
    }
    void add(const QString &path) { addrecentitem(platform::FolderItem(path)); }
};

TEST_F(RecentItems, NewestFirstAtMostTenAndSubmenuInStep)
{
    QStringList added;
    // Twelve files are two over the limit: db12 down to db3 stay, while db2 and db1 drop off the
    // end.
    for (int i = 1; i <= 12; ++i) {
        added.prepend(platform::FolderItem(makeFile(QStringLiteral("db%1.sqlite").arg(i))).ShellPath());
        add(temp.path(QStringLiteral("db%1.sqlite").arg(i)));
    }
    EXPECT_EQ(listed(), added.mid(0, 10));
    EXPECT_EQ(submenu, listed());
}

TEST_F(RecentItems, ListedMissingOrNoFileChangesNothing)
{
    const QString first = makeFile(QStringLiteral("Data.db"));
    const QString second = makeFile(QStringLiteral("other.db"));
    // Where the disk tells letter case apart, this is a second real file, so its refusal below
    // comes from the path comparison and not from a missing file.
    makeFile(QStringLiteral("data.db"));
    add(first);
    add(second);
    const QStringList before = listed();

    add(first);                                   // already listed: not moved to the top
    add(temp.path(QStringLiteral("data.db")));    // same path but for letter case
    add(temp.path(QStringLiteral("missing.db"))); // not on disk
    addrecentitem(platform::FolderItem());        // no file
    EXPECT_EQ(listed(), before);
    EXPECT_EQ(submenu, before);
    EXPECT_TRUE(ScriptedUI::instance().messages.isEmpty());
}

TEST_F(RecentItems, SameNameInTwoFoldersIsTwoEntries)
{
    QDir().mkpath(temp.path(QStringLiteral("x")));
    QDir().mkpath(temp.path(QStringLiteral("y")));
    add(makeFile(QStringLiteral("x/app.db")));
    add(makeFile(QStringLiteral("y/app.db")));
    ASSERT_EQ(recentitems.Ubound(), 2);
    EXPECT_EQ(recentitems[1].DisplayName(), recentitems[2].DisplayName());
}

TEST_F(RecentItems, AListReadLongerThanTheLimitIsCutToItOnTheNextAddition)
{
    for (int i = 1; i <= 12; ++i) {
        const platform::FolderItem file(makeFile(QStringLiteral("old%1.db").arg(i)));
        recentitems.Append(file);
        submenu << file.ShellPath(); // as the application builds it at start
    }
    // The list holds twelve entries here. The addition puts new.db in front and keeps old1 to old9
    // behind it, so old10 to old12 go in one step.
    add(makeFile(QStringLiteral("new.db")));
    ASSERT_EQ(recentitems.Ubound(), 10);
    EXPECT_EQ(recentitems[1].NativePath(), temp.path(QStringLiteral("new.db")));
    EXPECT_EQ(recentitems[10].NativePath(), temp.path(QStringLiteral("old9.db")));
    EXPECT_EQ(submenu, listed());
}
