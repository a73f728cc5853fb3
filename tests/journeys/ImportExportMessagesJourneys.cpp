// What the import and export commands say around the work itself: a cancelled save dialog is
// no failure, a count of one record reads as one, the save dialogs of a new session propose
// the database's folder, the import's table chooser never opens empty, and an import refused
// for one cause says that cause at once.
#include "journeys/FileCheck.h"
#include "journeys/Journey.h"

#include "importexport/ImportWizard.h"
#include "mainwindow/TABLEBROWSER.h"
#include "support/SqlFixture.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtWidgets/QDialog>

namespace {

class ImportExportMessagesJourney : public Journey {
protected:
    TABLEBROWSER &openOn(const QString &script)
    {
        QDir().mkpath(path(QStringLiteral("work")));
        file = path(QStringLiteral("work/shop.sqlite"));
        SqlFixture::run(file, script);
        launch({file});
        return front();
    }

    // File > Export > `submenu` > Comma delimited..., the chooser (when `chooser`) and the
    // options confirmed, `target` named in the save dialog ("" cancels it).
    void exportTo(TABLEBROWSER &window, const QString &submenu, const QString &target, bool chooser)
    {
        exportThroughMenu(window, submenu, QStringLiteral("Comma delimited..."), target, chooser);
    }

    QString file;
};

TEST_F(ImportExportMessagesJourney, ExportsProposeTheDatabasesFolderSayNothingOnCancelAndCountOneAsOne)
{
    TABLEBROWSER &window = openOn(QStringLiteral("CREATE TABLE t(a); INSERT INTO t VALUES (1);"));
    ASSERT_TRUE(chooseTable(window, QStringLiteral("t")));
    const struct {
        const char *submenu;
        bool chooser;
    } kinds[] = {{"Table Contents", true}, {"Content Record Set Result", false}};
    for (const auto &kind : kinds) {
        SCOPED_TRACE(kind.submenu);
        ui().messages.clear();
        ui().saveProposals.clear();
        exportTo(window, QString::fromLatin1(kind.submenu), QString(), kind.chooser);
        EXPECT_EQ(ui().messages, QStringList());
        EXPECT_EQ(ui().saveProposals, QStringList{path(QStringLiteral("work/t.csv"))});
        const QString target = path(QStringLiteral("one.csv"));
        exportTo(window, QString::fromLatin1(kind.submenu), target, kind.chooser);
        EXPECT_EQ(ui().messages, QStringList{QStringLiteral("1 record was written to ") + target});
        EXPECT_TRUE(QFile::exists(target));
        QFile::remove(target);
    }
}

// No table chosen on the content page: the import's chooser offers the first table, and OK
// goes on to the file; the records are all refused for one reason, which the first box names.
TEST_F(ImportExportMessagesJourney, TheImportChooserStartsOnATableAndOneCauseOfFailureIsSaid)
{
    TABLEBROWSER &window = openOn(QStringLiteral("CREATE TABLE a(n INTEGER NOT NULL, v TEXT CHECK (v <> 'x'));"
                                                 "CREATE TABLE b(z);"));
    const QString csv = path(QStringLiteral("bad.csv"));
    {
        QFile data(csv);
        ASSERT_TRUE(data.open(QIODevice::WriteOnly));
        data.write("1,x\n2,x\n");
    }
    answerNextDialog(QString(), QStringLiteral("OK"));
    ui().openFiles.push_back(csv);
    menu(window, {QStringLiteral("File"), QStringLiteral("Import"), QStringLiteral("CSV / TAB...")});
    ASSERT_TRUE(waitFor([] { return shownWindow<ImportWizard>() != nullptr; }, 5000));
    settle(200);
    ImportWizard *wizard = shownWindow<ImportWizard>();
    EXPECT_EQ(wizard->Title(), QStringLiteral("Import a"));
    clickControl(*wizard, mapAllButton());
    answerNextDialog(QString(), QStringLiteral("IMPORT"));
    clickControl(*wizard, importButton());
    ASSERT_TRUE(waitFor([&] { return !ui().messages.isEmpty(); }, 10000));
    EXPECT_EQ(ui().messages.first(), QStringLiteral("Added 0 records, 2 failed: CHECK constraint failed: v <> 'x'."));
    settle(300);
    EXPECT_EQ(FileCheck::rows(file, QStringLiteral("SELECT count(*) FROM a")), QStringList{QStringLiteral("0")});
}

} // namespace
