// File > Close Database on the only window: the program offers what it offers at start (the
// file dialog, as the setting "Select db file from browser on window opening" asks) and goes on
// with the file chosen there; it ends only when that start is cancelled, as at start.
#include "journeys/Journey.h"

#include "mainwindow/TABLEBROWSER.h"
#include "support/SqlFixture.h"

#include <QtCore/QFileInfo>

namespace {

class LastDatabaseJourney : public Journey {
protected:
    QString makeFile(const QString &name)
    {
        const QString file = path(name);
        SqlFixture::run(file, QStringLiteral("CREATE TABLE t(a TEXT); INSERT INTO t VALUES ('x');"));
        return file;
    }
};

TEST_F(LastDatabaseJourney, ClosingTheLastDatabaseOffersTheStartAgain)
{
    const QString first = makeFile(QStringLiteral("first.sqlite"));
    const QString second = makeFile(QStringLiteral("second.sqlite"));
    launch({first});
    ASSERT_EQ(mainWindows().size(), 1u);
    ui().openFiles.push_back(second); // what the user picks in the dialog the start offers
    ASSERT_TRUE(menu(front(), {QStringLiteral("File"), QStringLiteral("Close Database")}));
    ASSERT_TRUE(waitFor([&second] {
        const auto windows = mainWindows();
        return windows.size() == 1 && windows[0]->Title().contains(QFileInfo(second).fileName());
    })) << "the start's file dialog was not offered, or its file did not open";
    EXPECT_TRUE(ui().openFiles.empty());

    // Cancelled, the start ends the program, as at start: no main window is left.
    ASSERT_TRUE(menu(front(), {QStringLiteral("File"), QStringLiteral("Close Database")}));
    EXPECT_TRUE(waitFor([] { return mainWindows().empty(); }));
}

} // namespace
