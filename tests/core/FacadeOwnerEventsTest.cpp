// The facade owned by a window that is not the main window: it routes to the owner's handles
// and tells the owner of the transaction state through the owner's two transaction events.
#include "core/DatabaseWindow.h"
#include "core/SQLiteDatabaseClass.h"
#include "core/SuperDatabaseClass.h"
#include "support/TempDir.h"

#include <QtCore/QCoreApplication>
#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

// Records the events it receives, with the flag as it stood at each change.
class RecordingWindow : public DatabaseWindow {
public:
    void INTRANSACTIONChanged() override { changes.push_back(INTRANSACTION()); }
    void TransactionOpened() override { ++opened; }

    std::vector<bool> changes;
    int opened = 0;
};

class FacadeOwnerEventsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto db = std::make_shared<SQLiteDatabaseClass>();
        db->DatabaseFile = dir.path(QStringLiteral("owner.sqlite"));
        ASSERT_TRUE(db->CreateDatabaseFile());
        db->SQLExecute(QStringLiteral("CREATE TABLE t(x)"));
        owner.myrealdb = db;
        facade.parentwindow = &owner;
        facade.setAUTOCOMMIT(false);
        owner.changes.clear();
    }

    void insert() { facade.SQLExecute(QStringLiteral("INSERT INTO t VALUES(1)")); }

    TempDir dir;
    RecordingWindow owner;
    SuperDatabaseClass facade;
};

TEST_F(FacadeOwnerEventsTest, OpeningAndEndingATransactionRaiseTheOwnersEvents)
{
    insert();
    EXPECT_TRUE(owner.INTRANSACTION());
    EXPECT_EQ(owner.opened, 1);
    insert(); // inside the open transaction: nothing new to report
    EXPECT_EQ(owner.opened, 1);
    facade.commit();
    EXPECT_FALSE(owner.INTRANSACTION());
    EXPECT_EQ(owner.changes, (std::vector<bool>{true, false}));
    insert();
    EXPECT_EQ(owner.opened, 2);
}

// A task's report reaches the owner on the UI thread, and only while the transaction it
// opened is still open then.
TEST_F(FacadeOwnerEventsTest, ATasksReportArrivesOnTheUiThreadAndNotAfterTheTransactionEnded)
{
    std::thread([&] { insert(); }).join();
    EXPECT_TRUE(owner.INTRANSACTION()); // stored at once, on the task's thread
    EXPECT_EQ(owner.opened, 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(owner.opened, 1);

    facade.rollback();
    std::thread([&] {
        insert();
        facade.rollback();
    }).join();
    QCoreApplication::processEvents();
    EXPECT_EQ(owner.opened, 1);
    EXPECT_FALSE(owner.INTRANSACTION());
}

} // namespace
