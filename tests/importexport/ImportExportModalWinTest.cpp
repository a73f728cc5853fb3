// The windowed form of the export progress sheet over real main windows on real files: every
// main window hidden while it is open and shown again when it closes, the job of the command
// word run from its timer (lines ending in the platform's line end), words without a writer
// closing it at once, and its two SQL dump importers.
#include "controls/CrossplatProgressBar.h"
#include "core/ExportClass.h"
#include "core/ImportExportModule.h"
#include "core/Module1.h"
#include "core/SQLiteDatabaseClass.h"
#include "dialogs/GeneralApprovalModal.h"
#include "editors/tableviewereditor1.h"
#include "importexport/ImportExportModalWin.h"
#include "mainwindow/TABLEBROWSER.h"
#include "platform/ui/Label.h"
#include "platform/ui/PushButton.h"
#include "platform/ui/TextArea.h"
#include "support/Screenshot.h"
#include "support/ScriptedUI.h"
#include "support/SqlFixture.h"
#include "support/TempDir.h"

#include <QtCore/QFile>
#include <QtTest/QTest>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QDialog>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// A file that can't be opened gives the text "<missing>", so a comparison can tell an export that
// wrote nothing to disk from one that wrote an empty file.
QString readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QStringLiteral("<missing>");
}

TEST(ImportExportModalWinPlace, CentredOverItsMainWindowTruncatedTowardZero)
{
    // The half is kept until the whole sum is formed: 100 + (1070 - 361) / 2 is 454.5, giving 454.
    EXPECT_EQ(ImportExportModalWin::centredLeft(100, 1070, 361), 454);
    // A negative sum shows which way the fraction goes: -300 + 39 / 2 is -280.5, giving -280.
    // Halving in integers first would give -300 + 19 = -281, and rounding down would give the
    // same.
    EXPECT_EQ(ImportExportModalWin::centredLeft(-300, 400, 361), -280);
}

class ModalWin : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The script and the job record are static and outlive a test, so each test starts by
        // setting them afresh.
        ScriptedUI::instance().reset();
        ImportExportModule::currentexport = std::make_shared<ExportClass>();
        ImportExportModule::currentexport->includefieldnames = true;
        ImportExportModule::ImpExLabel = QStringLiteral("Starting...");
        ImportExportModule::ImpExpbarmax = 0;
        ImportExportModule::impexvalue = 0;
        first = temp.path(QStringLiteral("first.sqlite"));
        // char(9) puts a TAB inside the second item, the one value here that collides with the
        // separator of a tab-separated export.
        SqlFixture::run(first, QStringLiteral("CREATE TABLE orders (ID INTEGER, item TEXT);"
                                              "INSERT INTO orders VALUES (1, 'tea'), (2, 'a' || char(9) || 'b');"));
        const QString second = temp.path(QStringLiteral("second.sqlite"));
        SqlFixture::run(second, QStringLiteral("CREATE TABLE other (x);"));
        windows.push_back(SqlFixture::openWindowOn(first));
        windows.push_back(SqlFixture::openWindowOn(second));
        // Stops before a missing window is dereferenced below. TearDown still runs after a failure
        // here, hence its own null checks.
        ASSERT_TRUE(windows[0] && windows[1]);
        // A borrowed pointer: the windows vector keeps ownership. The importer tests look for
        // their results in this window's database, first.
        Module1::pwindow = windows[0].get();
    }
    void TearDown() override
    {
        for (auto &window : windows)
            if (window && window->myrealdb)
                window->myrealdb->Close();
        ImportExportModule::currentexport.reset();
    }

    // Asks whether all windows share the given state, so false is not the opposite of true: with
    // one window shown and one hidden, both calls return false.
    bool mainWindowsVisible(bool visible) const
    {
        return std::all_of(windows.begin(), windows.end(),
                           [visible](const auto &w) { return w->isVisible() == visible; });
    }

    // Opens the window for the job in the record, as a launcher does.
    QPointer<ImportExportModalWin> openWindow()
    {
        // The QPointer turns null when the shared window is destroyed, which is how the tests
        // notice that it has closed.
        ImportExportModalWin &window = ImportExportModalWin::Shared();
        window.Show();
        return &window;
    }

    // Declared before the windows and so destroyed after them: the directory object outlives the
    // windows whose databases lie in it.
    TempDir temp;
    QString first;
    std::vector<std::unique_ptr<TABLEBROWSER>> windows;
};

TEST_F(ModalWin, TableExportRunsFromItsTimerWhileEveryMainWindowIsHidden)
{
    const QString target = temp.path(QStringLiteral("orders.xls"));
    ImportExportModule::ImpExCommand = QStringLiteral("ExportTable");
    ImportExportModule::ImpExTable = QStringLiteral("orders");
    ImportExportModule::impexoutputtype = QStringLiteral("excel");
    ImportExportModule::ImpExFile = std::make_shared<platform::FolderItem>(target);
    QPointer<ImportExportModalWin> window = openWindow();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Import - Export"));
    EXPECT_EQ(window->StaticText1().Text(), QStringLiteral("Starting..."));
    EXPECT_EQ(window->Progressbar1().maximum, 0);
    EXPECT_EQ(window->Left(), ImportExportModalWin::centredLeft(windows[0]->Left(), windows[0]->Width(), 361));
    // Checked before the waits below, which run the event loop and so let the timer start the job.
    EXPECT_TRUE(mainWindowsVisible(false));
    const platform::Label &errors = window->StaticText3();
    EXPECT_EQ(QRect(errors.Left(), errors.Top(), errors.Width(), errors.Height()), QRect(176, 98, 165, 13));
    EXPECT_EQ(errors.Text(), QStringLiteral("There are errors      Esc to cancel"));
    EXPECT_FALSE(errors.Visible());
    saveScreenshot(window, QStringLiteral("importexport_modal_window"));
    // The condition is polled while events run, and the window may go away between two polls, so
    // the pointer is tested before the label is read.
    QTRY_VERIFY_WITH_TIMEOUT(window && window->StaticText2().Text() == QStringLiteral("Export Table 'orders' as excel"),
                             3000);
    QTRY_VERIFY_WITH_TIMEOUT(!window, 3000);
    EXPECT_TRUE(mainWindowsVisible(true));
    // Tab-separated, a value holding a TAB enclosed, every line ending in the platform's line end.
    EXPECT_EQ(readAll(target), QStringLiteral("id\titem\n1\ttea\n2\t\"a\tb\"\n"));
}

TEST_F(ModalWin, AWordWithoutAWriterClosesAtOnceAndStartsNoImporter)
{
    for (const char *word : {"importquordump", "exportquordump", "nonsense"}) {
        SCOPED_TRACE(word);
        ImportExportModule::ImpExCommand = QString::fromLatin1(word);
        ImportExportModule::ImpExFile = std::make_shared<platform::FolderItem>(temp.path(QStringLiteral("in.sql")));
        QFile dump(temp.path(QStringLiteral("in.sql")));
        ASSERT_TRUE(dump.open(QIODevice::WriteOnly));
        // A valid statement, so that an importer started by mistake would leave a table behind for
        // the count below to find.
        dump.write("CREATE TABLE imported(a);\n");
        dump.close();
        QPointer<ImportExportModalWin> window = openWindow();
        QTRY_VERIFY_WITH_TIMEOUT(!window, 3000);
        QTRY_VERIFY_WITH_TIMEOUT(mainWindowsVisible(true), 2000);
        EXPECT_EQ(SqlFixture::value(first, QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name='imported'")),
                  QStringLiteral("0"));
    }
}

TEST_F(ModalWin, TheFirstImporterRunsADumpAndLeavesTheWindowOpen)
{
    ImportExportModule::ImpExCommand = QStringLiteral("importquordump");
    const QString dump = temp.path(QStringLiteral("in.sql"));
    QFile file(dump);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The dump brings its own transaction and CRLF line ends. The INSERT names only n, which
    // leaves ts to its default.
    file.write("BEGIN TRANSACTION;\r\nCREATE TABLE stamped(ts TIMESTAMP DEFAULT CURRENT_TIMESTAMP, n);\r\n"
               "INSERT INTO stamped(n) VALUES (1);\r\nCOMMIT;\r\n");
    file.close();
    // A local window that is never shown; the importer is called on it directly instead of through
    // the command word.
    ImportExportModalWin window;
    window.importquordumpnew(std::make_shared<platform::FolderItem>(dump));
    EXPECT_TRUE(ScriptedUI::instance().messages.isEmpty());
    EXPECT_EQ(window.StaticText1().Text(), QStringLiteral("Importing file..."));
    EXPECT_EQ(window.Progressbar1().value, 0);
    EXPECT_FALSE(window.IsClosed());
    EXPECT_EQ(SqlFixture::value(first, QStringLiteral("SELECT sql FROM sqlite_master WHERE name='stamped'")),
              QStringLiteral("CREATE TABLE stamped(ts TIMESTAMP DEFAULT CURRENT_TIMESTAMP, n)"));
    // The default was applied when the row was inserted: ts holds a value although the dump gives
    // none.
    EXPECT_NE(SqlFixture::value(first, QStringLiteral("SELECT ts FROM stamped")), QStringLiteral("<null>"));
    window.Close();
}

TEST_F(ModalWin, TheSecondImporterShowsItsErrorLabelAndTheMainWindowsBeforeTheErrorList)
{
    const QString dump = temp.path(QStringLiteral("bad.sql"));
    QFile file(dump);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("CREATE TABLE added(a);\nINSERT INTO nosuch VALUES (1);\n");
    file.close();
    ImportExportModule::ImpExCommand = QStringLiteral("importquordump");
    QPointer<ImportExportModalWin> window = openWindow();
    // Has to come before events are processed: run from the timer, this command word closes the
    // window at once, as the test of words without a writer shows.
    window->Timer1().setMode(platform::Timer::ModeOff); // this test calls the importer itself
    ASSERT_TRUE(mainWindowsVisible(false));
    bool labelShownBeforeDialog = false;
    // Runs while the importer below is still executing, so the captured locals are alive. The
    // label is read before the click lets the importer go on, and the flag stays false if no
    // dialog appears.
    ScriptedUI::instance().dialogActions.push_back([&](QDialog *dialog) {
        labelShownBeforeDialog = window->StaticText3().Visible();
        QTest::mouseClick(dynamic_cast<GeneralApprovalModal &>(*dialog).PushButton1().button(), Qt::LeftButton);
    });
    window->importquordumpnewer(std::make_shared<platform::FolderItem>(dump));
    EXPECT_TRUE(labelShownBeforeDialog);
    EXPECT_TRUE(mainWindowsVisible(true));
    tableviewereditor1 *viewer = tableviewereditor1::Current();
    ASSERT_TRUE(viewer);
    // Commands are counted from 1: the CREATE is the first, the failing INSERT the second.
    EXPECT_EQ(viewer->EditField1().Text(), QStringLiteral("Command # 2: no such table: nosuch"));
    viewer->Close();
    // The CREATE succeeded by itself, yet its table is gone: one failing command undoes the whole
    // import.
    EXPECT_EQ(SqlFixture::value(first, QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name='added'")),
              QStringLiteral("0"));
    // The pointer is null if the window has already been destroyed by this point.
    if (window)
        window->Close();
}

} // namespace
