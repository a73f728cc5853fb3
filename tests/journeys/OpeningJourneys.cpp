// Opening journeys: the program started as a user starts it (with files, without, a second
// start), and files opened from the menus, encrypted ones among them.
#include "journeys/FileCheck.h"
#include "journeys/Journey.h"

#include "app/App.h"
#include "mainwindow/TABLEBROWSER.h"
#include "platform/sqlite/DatabaseConversion.h"
#include "support/SqlFixture.h"
#include "support/UnwritableFolder.h"

#include "platform/system/SingleInstance.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QProcess>
#include <QtTest/QTest>

namespace {

const QString kOpenPrompt = QStringLiteral("Select an SQLite database file");

class OpeningJourney : public Journey {
protected:
    QString makeFile(const QString &name)
    {
        const QString file = path(name);
        SqlFixture::run(
            file, QStringLiteral("CREATE TABLE t(id INTEGER PRIMARY KEY, v TEXT); INSERT INTO t VALUES (1, 'one');"));
        return file;
    }
    // Opens `file` through File > Open Database in a new window, then closes that window: the
    // file is then on the Open Recent list.
    void openAndCloseAgain(const QString &file)
    {
        ui().openFiles.push_back(file);
        menu(front(), {QStringLiteral("File"), QStringLiteral("Open Database...")});
        settle(1300);
        ASSERT_TRUE(titles().contains(file));
        menu(front(), {QStringLiteral("File"), QStringLiteral("Close Window")});
        settle();
    }
    QStringList titles() const
    {
        QStringList out;
        for (TABLEBROWSER *window : mainWindows())
            out << window->windowTitle();
        return out;
    }
};

// Launch rows: "oapp" with no file, "odoc" for each file.
TEST_F(OpeningJourney, LaunchWithAFileShowsItsWindowAndNothingElse)
{
    const QString file = makeFile(QStringLiteral("shop.sqlite"));
    launch({file});
    settle(500);
    EXPECT_EQ(titles(), QStringList({file}));
    EXPECT_EQ(ui().fileDialogs, QStringList());
    EXPECT_EQ(ui().messages, QStringList());
}

// A file SQLite may only read, or one whose folder takes no journal, says so in its title from
// the opening on, before a write is refused; a writable file's title is its path alone. The
// mark is read at each opening: a second window on the same file shows it too, and once the
// file is writable again it opens unmarked.
TEST_F(OpeningJourney, AFileThatCannotBeWrittenIsMarkedReadOnlyInTheTitleAtItsOpening)
{
    struct Case {
        const char *name;
        QString file;
        QString unwritable; // made unwritable while the file is opened; "" for none
    };
    const Case cases[] = {
        {"file read-only", QStringLiteral("file/shop.sqlite"), QStringLiteral("file/shop.sqlite")},
        {"folder read-only", QStringLiteral("folder/shop.sqlite"), QStringLiteral("folder")},
        {"writable", QStringLiteral("writable/shop.sqlite"), QString()},
    };
    bool started = false;
    const auto start = [&](const QStringList &files) {
        started ? quitAndRestart(files) : launch(files);
        started = true;
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QDir().mkpath(QFileInfo(path(c.file)).path());
        const QString file = makeFile(c.file);
        std::unique_ptr<UnwritableFolder> locked;
        if (!c.unwritable.isEmpty()) {
            locked = std::make_unique<UnwritableFolder>(path(c.unwritable));
            ASSERT_TRUE(locked->ok());
        }
        const QString title = locked ? file + QStringLiteral(" (read-only)") : file;
        ui().messages.clear();
        start({file});
        EXPECT_EQ(titles(), QStringList({title}));
        EXPECT_EQ(ui().messages, QStringList());
        ui().openFiles.push_back(file);
        menu(front(), {QStringLiteral("File"), QStringLiteral("Open Database...")});
        waitFor([&] { return titles() == QStringList({title, title}); }, 5000);
        EXPECT_EQ(titles(), QStringList({title, title}));
        locked.reset();
        start({file});
        EXPECT_EQ(titles(), QStringList({file}));
    }
}

TEST_F(OpeningJourney, LaunchWithTwoFilesOpensEachInAWindowOfItsOwn)
{
    const QString first = makeFile(QStringLiteral("one.db"));
    const QString second = makeFile(QStringLiteral("two.db"));
    launch({first, second});
    EXPECT_EQ(titles(), QStringList({first, second}));
    EXPECT_EQ(ui().fileDialogs, QStringList());
}

TEST_F(OpeningJourney, LaunchWithoutAFileOffersTheOpenDialogAndItsCancelClosesTheEmptyWindow)
{
    launch();
    EXPECT_EQ(ui().fileDialogs, QStringList({kOpenPrompt}));
    EXPECT_TRUE(mainWindows().empty());
}

TEST_F(OpeningJourney, LaunchWithoutAFileOpensTheFileChosenInTheDialog)
{
    const QString file = makeFile(QStringLiteral("chosen.db"));
    ui().openFiles.push_back(file);
    launch();
    EXPECT_EQ(titles(), QStringList({file}));
}

TEST_F(OpeningJourney, CancellingTheStartUpDialogKeepsAWindowThatMeanwhileOpenedADocument)
{
    const QString file = makeFile(QStringLiteral("arrived.db"));
    // A second start hands a file over while the first start's dialog is still up.
    ui().whileFileDialogShows = [this, file] { app->OpenDocuments({file}); };
    launch();
    EXPECT_EQ(titles(), QStringList({file}));
}

TEST_F(OpeningJourney, ASecondStartOpensItsFileInASecondWindow)
{
    const QString first = makeFile(QStringLiteral("first.db"));
    const QString second = makeFile(QStringLiteral("second.db"));
    launch({first});
    secondStart({second});
    EXPECT_EQ(titles(), QStringList({first, second}));
    EXPECT_EQ(ui().fileDialogs, QStringList());
    // The second window steps right (and down, as far as the screen allows) from the first:
    // it does not lie exactly over it.
    const std::vector<TABLEBROWSER *> shown = mainWindows();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_GT(shown[1]->pos().x(), shown[0]->pos().x());
}

// A second start without files while the program runs, in front of it another program's
// window: the built program hands the request over and ends, and the program's window in
// front comes forward, active, with no new window beside it.
TEST_F(OpeningJourney, ASecondStartWithoutFilesBringsTheFrontWindowForward)
{
    const QString first = makeFile(QStringLiteral("first.db"));
    const QString runtime = path(QStringLiteral("runtime"));
    ASSERT_TRUE(QDir().mkpath(runtime));
    QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QByteArray runtimeBefore = qgetenv("XDG_RUNTIME_DIR");
    qputenv("XDG_RUNTIME_DIR", runtime.toLocal8Bit());
    launch({first});
    // The running program listens as main() makes it listen.
    platform::SingleInstance single(QStringLiteral("quorsqlite"));
    single.FilesArrived = [this](const QStringList &files) {
        if (files.isEmpty())
            app->Reopen();
        else
            app->OpenDocuments(files);
    };
    single.Listen();
    TABLEBROWSER &window = front();
    QWidget otherProgram;
    otherProgram.setWindowTitle(QStringLiteral("Another program"));
    otherProgram.resize(400, 300);
    otherProgram.show();
    otherProgram.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&otherProgram));
    ASSERT_FALSE(window.isActiveWindow());

    QProcess second;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    environment.insert(QStringLiteral("HOME"), path(QStringLiteral("home")));
    second.setProcessEnvironment(environment);
    second.setProcessChannelMode(QProcess::ForwardedChannels);
    second.start(QStringLiteral(QS_PROGRAM_PATH), {});
    // The event loop runs meanwhile: the running program answers the hand-over.
    EXPECT_TRUE(waitFor([&] { return second.state() == QProcess::NotRunning; }, 20000))
        << "the second start did not end";
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_TRUE(waitFor([&] { return window.isActiveWindow(); }, 3000)) << "the window did not come forward";
    EXPECT_EQ(titles(), QStringList({first}));
    if (second.state() != QProcess::NotRunning) {
        second.kill();
        second.waitForFinished(5000);
    }
    qputenv("XDG_RUNTIME_DIR", runtimeBefore);
}

TEST_F(OpeningJourney, FileOpenDatabaseOpensTheChosenFileInANewWindow)
{
    const QString first = makeFile(QStringLiteral("first.db"));
    const QString second = makeFile(QStringLiteral("second.db"));
    launch({first});
    ui().openFiles.push_back(second);
    menu(front(), {QStringLiteral("File"), QStringLiteral("Open Database...")});
    settle(1300);
    EXPECT_EQ(titles(), QStringList({first, second}));
}

TEST_F(OpeningJourney, FileNewWindowOffersTheOpenDialog)
{
    const QString first = makeFile(QStringLiteral("first.db"));
    launch({first});
    menu(front(), {QStringLiteral("File"), QStringLiteral("New Window")});
    settle(1300);
    EXPECT_EQ(ui().fileDialogs, QStringList({kOpenPrompt}));
    EXPECT_EQ(titles(), QStringList({first}));
}

TEST_F(OpeningJourney, FileNewDatabaseCreatesAnEmptyDatabaseAndOpensIt)
{
    const QString first = makeFile(QStringLiteral("first.db"));
    const QString created = path(QStringLiteral("new.db"));
    launch({first});
    ui().saveFiles.push_back(created);
    menu(front(), {QStringLiteral("File"), QStringLiteral("New Database...")});
    settle(1300);
    EXPECT_EQ(titles(), QStringList({first, created}));
    ASSERT_TRUE(QFileInfo::exists(created));
    EXPECT_EQ(FileCheck::integrity(created), QStringLiteral("ok"));
}

TEST_F(OpeningJourney, OpenRecentOpensTheFile)
{
    const QString first = makeFile(QStringLiteral("first.db"));
    const QString second = makeFile(QStringLiteral("second.db"));
    launch({first});
    openAndCloseAgain(second);
    menu(front(), {QStringLiteral("File"), QStringLiteral("Open Recent"), QStringLiteral("second.db")});
    settle(1300);
    EXPECT_EQ(mainWindows().size(), 2u);
    EXPECT_TRUE(titles().contains(first));
    EXPECT_EQ(titles().filter(QStringLiteral("second.db")).size(), 1) << titles().join(QLatin1Char(',')).toStdString();
}

// A fresh profile: the files opened, at the start and from the File menu, are listed under
// Open Recent (the latest first), and the submenu can be opened.
TEST_F(OpeningJourney, OpenRecentListsTheFilesOfAFreshProfile)
{
    const QString first = makeFile(QStringLiteral("first.db"));
    const QString second = makeFile(QStringLiteral("second.db"));
    const QString third = makeFile(QStringLiteral("third.db"));
    const QStringList recent{QStringLiteral("File"), QStringLiteral("Open Recent")};
    launch({first, second});
    settle(500);
    EXPECT_TRUE(menuEnabled(front(), recent + QStringList{QStringLiteral("first.db")}));
    EXPECT_TRUE(menuEnabled(front(), recent + QStringList{QStringLiteral("second.db")}));
    ui().openFiles.push_back(third);
    menu(front(), {QStringLiteral("File"), QStringLiteral("Open Database...")});
    settle(1300);
    ASSERT_EQ(mainWindows().size(), 3u);
    for (TABLEBROWSER *window : mainWindows())
        EXPECT_TRUE(menuEnabled(*window, recent)) << window->windowTitle().toStdString();
    for (const char *name : {"first.db", "second.db", "third.db"})
        EXPECT_TRUE(menuEnabled(front(), recent + QStringList{QString::fromLatin1(name)})) << name;
}

// Encrypted files: the key is asked once, after any file dialog, in a masked field.
class EncryptedOpeningJourney : public OpeningJourney {
protected:
    QString makeEncrypted(const QString &name, const QString &key)
    {
        const QString file = makeFile(name);
        platform::DatabaseConversion conversion(file, QByteArray(), key.toUtf8());
        EXPECT_TRUE(conversion.run()) << conversion.message().toStdString();
        return file;
    }
};

TEST_F(EncryptedOpeningJourney, LaunchWithAnEncryptedFileAsksForTheKeyOnceAndOpensWithIt)
{
    const QString file = makeEncrypted(QStringLiteral("secret.db"), QStringLiteral("s3cret"));
    answerNextDialog(QStringLiteral("s3cret"), QStringLiteral("OK"));
    launch({file});
    EXPECT_EQ(titles(), QStringList({file}));
    EXPECT_EQ(dialogTexts.size(), 1);
    EXPECT_EQ(ui().fileDialogs, QStringList());
}

TEST_F(EncryptedOpeningJourney, AWrongKeyAtLaunchIsReportedAndClosesTheWindow)
{
    const QString file = makeEncrypted(QStringLiteral("secret.db"), QStringLiteral("s3cret"));
    answerNextDialog(QStringLiteral("wrong"), QStringLiteral("OK"));
    launch({file});
    EXPECT_TRUE(mainWindows().empty());
    EXPECT_EQ(ui().fileDialogs, QStringList());
    ASSERT_FALSE(ui().messages.isEmpty());
    EXPECT_TRUE(ui().messages.last().startsWith(QStringLiteral("This key does not")))
        << ui().messages.last().toStdString();
}

TEST_F(EncryptedOpeningJourney, FileNewDatabaseOnAnEncryptedFileWithAWrongKeySaysSoAndClosesTheWindow)
{
    const QString first = makeFile(QStringLiteral("first.db"));
    const QString file = makeEncrypted(QStringLiteral("secret.db"), QStringLiteral("s3cret"));
    launch({first});
    ui().saveFiles.push_back(file);
    answerNextDialog(QStringLiteral("wrong"), QStringLiteral("OK"));
    menu(front(), {QStringLiteral("File"), QStringLiteral("New Database...")});
    settle(1300);
    EXPECT_EQ(titles(), QStringList({first}));
    ASSERT_FALSE(ui().messages.isEmpty());
    EXPECT_TRUE(ui().messages.last().startsWith(QStringLiteral("This key does not")));
}

TEST_F(EncryptedOpeningJourney, OpenRecentOfAnEncryptedFileAsksForTheKey)
{
    const QString first = makeFile(QStringLiteral("first.db"));
    const QString file = makeEncrypted(QStringLiteral("secret.db"), QStringLiteral("s3cret"));
    launch({first});
    answerNextDialog(QStringLiteral("s3cret"), QStringLiteral("OK"));
    openAndCloseAgain(file);
    menu(front(), {QStringLiteral("File"), QStringLiteral("New Window")});
    settle(1300);
    answerNextDialog(QStringLiteral("s3cret"), QStringLiteral("OK"));
    menu(front(), {QStringLiteral("File"), QStringLiteral("Open Recent"), QStringLiteral("secret.db")});
    settle(1300);
    EXPECT_EQ(dialogTexts.size(), 2);
    EXPECT_EQ(mainWindows().size(), 2u);
    EXPECT_FALSE(ui().messages.contains(QStringLiteral("file is not a database")));
}

} // namespace
