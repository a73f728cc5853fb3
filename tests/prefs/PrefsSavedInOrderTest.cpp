// Saves come quickly (every new query, every switch of a setting) while the disk may take its
// time over each: the file is written on a thread of its own, in order, and the newest save is
// what it ends with.
#include "support/PrefsFixture.h"

#include "support/DiskSyncHold.h"

#include <QtTest/QTest>

using namespace Prefsmodule;

namespace {
class PrefsSavedInOrder : public PrefsFixture {};
} // namespace

// The first save is held at the disk's sync; two more come meanwhile. The save returns at once
// (the sync waits on another thread), the old file stays until the new one is on the disk, the
// save that was overtaken while it waited is never written, and the file ends with the newest.
TEST_F(PrefsSavedInOrder, QuickSavesEndWithTheNewestWhileTheDiskHoldsTheFirst)
{
    DiskSyncHold disk;
    querylimit = 1;
    savepreferences();
    ASSERT_TRUE(QTest::qWaitFor([&] { return disk.holding(); }, 10000)) << "the save waited for the disk";
    EXPECT_NE(disk.lastThread(), std::this_thread::get_id());
    querylimit = 2;
    savepreferences();
    querylimit = 3;
    savepreferences();
    EXPECT_FALSE(QFile::exists(filePath())) << "the file appears only once it is on the disk";
    disk.release();
    const QStringList lines = fileLines();
    EXPECT_TRUE(lines.contains(QStringLiteral("Query limit: 3"))) << lines.join(u'\n').toStdString();
    EXPECT_EQ(disk.syncs(), 2) << "the first save and the newest are written, the one between them not";
    EXPECT_TRUE(ScriptedUI::instance().messages.isEmpty());
}
