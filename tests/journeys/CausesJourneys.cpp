// What went wrong with a file is said with its path and its real cause: a folder or a missing
// path given at start, a file another program removed or replaced while it is open, a folder
// that takes no journal. Each is met as a user meets it and the file is checked afterwards.
#include "journeys/FileCheck.h"
#include "journeys/Journey.h"

#include "grid/listboxcanvasClass.h"
#include "mainwindow/TABLEBROWSER.h"
#include "support/SqlFixture.h"
#include "support/UnwritableFolder.h"

#include <QtCore/QDir>
#include <QtCore/QFile>

namespace {

class CausesJourney : public Journey {
protected:
    QString joined() { return ui().messages.join(QLatin1Char('\n')); }
    static QString quoted(const QString &path) { return QLatin1Char('"') + path + QLatin1Char('"'); }

    // Opens a small table and types a new value over its first cell; the value is left by
    // clicking the second row, which writes the edit.
    void editFirstCell(const QString &file)
    {
        launch({file});
        TABLEBROWSER &window = front();
        ASSERT_TRUE(chooseTable(window, QStringLiteral("t")));
        listboxcanvasClass &grid = window.Contentlistbox();
        ui().messages.clear();
        beforeEdit();
        typeOverCell(grid, 0, QStringLiteral("a"), QStringLiteral("99"));
        clickCell(grid, 1, gridColumn(grid, QStringLiteral("a")));
        settle(300);
    }
    std::function<void()> beforeEdit = [] {};
    QString makeFile(const QString &name)
    {
        const QString file = path(name);
        QDir().mkpath(QFileInfo(file).path());
        SqlFixture::run(file, QStringLiteral("CREATE TABLE t(a INTEGER); INSERT INTO t VALUES (1), (2);"));
        return file;
    }
};

TEST_F(CausesJourney, APathGivenAtStartThatIsNoFileSaysWhatItIs)
{
    const QString folder = path(QStringLiteral("a folder.sqlite"));
    QDir().mkpath(folder);
    const QString missing = path(QStringLiteral("gone.sqlite"));
    for (const auto &[given, cause] :
         {std::pair{folder, QStringLiteral(" is a folder")}, std::pair{missing, QStringLiteral(" does not exist")}}) {
        SCOPED_TRACE(given.toStdString());
        ui().messages.clear();
        launch({given});
        ASSERT_TRUE(waitFor([&] { return !ui().messages.isEmpty(); }, 5000));
        EXPECT_TRUE(joined().contains(quoted(given) + cause)) << joined().toStdString();
        EXPECT_FALSE(QFileInfo(missing).exists());
        quitAndRestart();
    }
}

// Removed or replaced under the open window, the file is told as such and as nothing else: it
// is not read-only, nor is its folder.
TEST_F(CausesJourney, AnEditOfAFileAnotherProgramRemovedOrReplacedSaysOnlySo)
{
    for (const bool replaced : {false, true}) {
        SCOPED_TRACE(replaced ? "replaced" : "removed");
        const QString file = makeFile(replaced ? QStringLiteral("replaced.sqlite") : QStringLiteral("shop.sqlite"));
        beforeEdit = [&] {
            QFile::remove(file);
            if (replaced)
                SqlFixture::run(file, QStringLiteral("CREATE TABLE other(x);"));
        };
        editFirstCell(file);
        EXPECT_TRUE(joined().contains(QStringLiteral("the file ") + quoted(file) +
                                      (replaced ? QStringLiteral(" was replaced by another program")
                                                : QStringLiteral(" was removed by another program"))))
            << joined().toStdString();
        EXPECT_FALSE(joined().contains(QStringLiteral("read-only"))) << joined().toStdString();
        EXPECT_EQ(QFileInfo::exists(file), replaced) << "nothing made the file anew";
        quitAndRestart();
    }
}

TEST_F(CausesJourney, AnEditInAFolderThatTakesNoJournalSaysSo)
{
    const QString file = makeFile(QStringLiteral("locked/shop.sqlite"));
    std::unique_ptr<UnwritableFolder> locked;
    beforeEdit = [&] {
        locked = std::make_unique<UnwritableFolder>(path(QStringLiteral("locked")));
        ASSERT_TRUE(locked->ok());
    };
    editFirstCell(file);
    EXPECT_TRUE(joined().contains(QStringLiteral("the folder ") + quoted(path(QStringLiteral("locked"))) +
                                  QStringLiteral(" is not writable")))
        << joined().toStdString();
    locked.reset();
    EXPECT_EQ(FileCheck::rows(file, QStringLiteral("SELECT a FROM t ORDER BY rowid")),
              QStringList({QStringLiteral("1"), QStringLiteral("2")}));
    EXPECT_FILE_SOUND(file);
}

} // namespace
