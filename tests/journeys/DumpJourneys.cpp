// SQL dump journeys: File > Dump Database to sql file... on a file with every kind of value and
// object, the dump run by the sqlite3 program into a new file that must dump the same again;
// the same command on an encrypted file, with and without the program that can read it; a dump
// onto a full disk, and one broken off by Cancel or by its program's end.
#include "journeys/FileCheck.h"
#include "journeys/Journey.h"

#include "controls/CrossplatProgressBar.h"
#include "core/SqlDumpRun.h"
#include "importexport/ImportExportSheet.h"
#include "mainwindow/SQLiteDumpShell.h"
#include "platform/ui/Label.h"
#include "mainwindow/TABLEBROWSER.h"
#include "platform/sqlite/DatabaseConversion.h"
#include "platform/ui/QtUI.h"
#include "support/FullDisk.h"
#include "support/SqlFixture.h"
#include "support/Sqlite3Program.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QRegularExpression>
#include <QtCore/QStandardPaths>
#include <QtCore/QTimer>
#include <QtGui/QFontMetrics>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMessageBox>

#include <csignal>

namespace {

// What the sqlite3 program prints and reports for `input` on `database`.
Sqlite3Run sqlite3On(const QString &database, const QByteArray &input, const QStringList &options = {})
{
    return runSqlite3(QStringList(options) << database, input);
}

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<no file>");
}

class DumpJourney : public Journey {
protected:
    bool reported(const QString &text) { return ui().messages.contains(text); }
    // The report of a complete dump into `dump`.
    static QString written(const QString &dump) { return QStringLiteral("Done.  The dump was written to ") + dump; }
    bool anyFailureReported() { return !ui().messages.filter(QStringLiteral("The SQL dump failed: ")).isEmpty(); }
    // File > Dump Database to sql file... with `target` chosen in the save dialog.
    // The progress sheet that follows the dump is left to run.
    void dumpTo(TABLEBROWSER &window, const QString &target)
    {
        ui().saveFiles.push_back(target);
        if (!target.isEmpty())
            ui().dialogActions.push_back([](QDialog *) {});
        menu(window, {QStringLiteral("File"), QStringLiteral("Dump Database to sql file...")});
    }
    // A shell script at `path` that the owner may run, of `body`.
    static void writeScript(const QString &path, const QByteArray &body)
    {
        QFile script(path);
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        script.write("#!/bin/sh\n" + body);
        script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    bool doneReported() { return !ui().messages.filter(QRegularExpression(QStringLiteral("^Done\\."))).isEmpty(); }
};

// A file opened from the command line, and one opened from the open dialog: the dump is
// proposed beside the database under its own name; a save dialog that concerns no file opens
// in the folder chosen last.
TEST_F(DumpJourney, TheDumpIsProposedBesideTheDatabaseUnderItsName)
{
    const QString file = path(QStringLiteral("work/shop.sqlite"));
    QDir().mkpath(path(QStringLiteral("work")));
    SqlFixture::run(file, QStringLiteral("CREATE TABLE t(x); INSERT INTO t VALUES (1);"));
    launch({file});
    TABLEBROWSER &window = front();
    dumpTo(window, QString()); // the dialog cancelled
    settle(300);
    EXPECT_EQ(ui().saveProposals, QStringList({path(QStringLiteral("work/shop.sql"))}));

    QDir().mkpath(path(QStringLiteral("dumps")));
    dumpTo(window, path(QStringLiteral("dumps/kept.sql")));
    ASSERT_TRUE(waitFor(
        [&] { return reported(written(path(QStringLiteral("dumps/kept.sql")))) || anyFailureReported(); }, 20000));
    ui().saveProposals.clear();
    ui().saveFiles.push_back(QString());
    menu(window, {QStringLiteral("File"), QStringLiteral("New Database...")});
    settle(300);
    ASSERT_EQ(ui().saveProposals.size(), 1);
    EXPECT_EQ(ui().saveProposals[0], path(QStringLiteral("dumps/Newdb.rdb")));
}

// Tables with NULLs, blobs (with a zero byte), Unicode and quotes, an AUTOINCREMENT counter, an
// index, a trigger and a view: the dump run into a new file gives a file that the sqlite3
// program dumps exactly as the original, with the same typed rows and a sound structure.
TEST_F(DumpJourney, DumpRunBySqlite3RebuildsTheSameDatabase)
{
    const QString file = path(QStringLiteral("shop.sqlite"));
    SqlFixture::run(
        file,
        QStringLiteral(
            "CREATE TABLE log(id INTEGER PRIMARY KEY AUTOINCREMENT, what TEXT);"
            "CREATE TABLE \"odd name\"(n INTEGER, label TEXT, price REAL, raw BLOB);"
            "INSERT INTO \"odd name\" VALUES (1, NULL, 2.5, x'00ff10'), (NULL, 'NULL', NULL, NULL),"
            " (3, '', 0.1, x''), (4, 'Grüße 日本 ''quoted'' \"double\"', -1e300, NULL);"
            "CREATE INDEX odd_label ON \"odd name\"(label);"
            "CREATE TRIGGER odd_log AFTER INSERT ON \"odd name\" BEGIN INSERT INTO log(what) VALUES (new.label); END;"
            "INSERT INTO \"odd name\" VALUES (5, 'logged', 7, x'cafe');"
            "CREATE VIEW priced AS SELECT n, price FROM \"odd name\" WHERE price IS NOT NULL;"));
    launch({file});
    const QString dump = path(QStringLiteral("shop.sql"));
    dumpTo(front(), dump);
    ASSERT_TRUE(waitFor([&] { return reported(written(dump)) || anyFailureReported(); }, 20000))
        << ui().messages.join(QLatin1Char('|')).toStdString();
    ASSERT_TRUE(reported(written(dump))) << ui().messages.join(QLatin1Char('|')).toStdString();

    const QString rebuilt = path(QStringLiteral("rebuilt.sqlite"));
    EXPECT_EQ(sqlite3On(rebuilt, fileBytes(dump), {QStringLiteral("-bail")}).problems(), QString());
    const Sqlite3Run original = sqlite3On(file, ".dump\n");
    const Sqlite3Run again = sqlite3On(rebuilt, ".dump\n");
    ASSERT_EQ(original.problems(), QString());
    EXPECT_FALSE(original.out.isEmpty());
    EXPECT_EQ(again.out, original.out);
    for (const QString &table : {QStringLiteral("odd name"), QStringLiteral("log")})
        EXPECT_EQ(FileCheck::typedRows(rebuilt, table), FileCheck::typedRows(file, table)) << table.toStdString();
    EXPECT_EQ(FileCheck::schema(rebuilt), FileCheck::schema(file));
    EXPECT_FILE_SOUND(rebuilt);
}

// The real message box that ends a dump: titled with the program's name, and wide enough for
// that title beside a title bar's buttons and for its text, so the window manager cuts neither.
TEST_F(DumpJourney, TheDoneBoxShowsItsTitleAndTextWhole)
{
    const QString file = path(QStringLiteral("small.sqlite"));
    SqlFixture::run(file, QStringLiteral("CREATE TABLE t(a); INSERT INTO t VALUES (1);"));
    launch({file});
    // The production dialogs, with the save dialog answered by the chosen path.
    struct RealBoxes : platform::QtUI {
        QString target;
        QString GetSaveFile(QWidget *, const QString &, const QString &, const QStringList &) override
        {
            return target;
        }
    };
    auto real = std::make_unique<RealBoxes>();
    real->target = path(QStringLiteral("small.sql"));
    std::unique_ptr<platform::UIService> scripted = platform::installUI(std::move(real));
    QString title, text;
    int width = 0, textNeeds = 0, titleNeeds = 0;
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || !QTest::qWaitForWindowExposed(box, 0))
            return;
        poll.stop();
        title = box->windowTitle();
        text = box->text();
        width = box->width();
        // A title bar shows its close, minimise and maximise buttons beside the title.
        titleNeeds = QFontMetrics(QApplication::font("QMdiSubWindowTitleBar")).horizontalAdvance(title) + 3 * 32;
        if (auto *label = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label")))
            textNeeds = label->x() + label->sizeHint().width();
        pressButton(box, QStringLiteral("OK"));
    });
    poll.start();
    menu(front(), {QStringLiteral("File"), QStringLiteral("Dump Database to sql file...")});
    const bool shown = waitFor([&] { return !text.isEmpty(); }, 20000);
    poll.stop();
    platform::installUI(std::move(scripted));
    ASSERT_TRUE(shown) << "no message box ended the dump";
    EXPECT_EQ(text, written(path(QStringLiteral("small.sql"))));
    EXPECT_EQ(title, QStringLiteral("QuorSQLite"));
    EXPECT_GE(width, titleNeeds) << "the title is cut";
    EXPECT_GE(width, textNeeds) << "the text is cut";
}

// An encrypted file opened with its key: the dump is written by the encrypted counterpart of
// the sqlite3 program, which gets the key on its standard input and never on its command line,
// and the dump rebuilds the same rows; the database is left as it was.
TEST_F(DumpJourney, DumpOfAnEncryptedFileIsWrittenWithTheKeyOnStandardInput)
{
    if (QStandardPaths::findExecutable(QStringLiteral("sqlcipher")).isEmpty())
        GTEST_SKIP() << "the sqlcipher program is not installed (scripts/setup installs it)";
    const QString file = path(QStringLiteral("secret.sqlite"));
    SqlFixture::run(file,
                    QStringLiteral("CREATE TABLE t(id INTEGER PRIMARY KEY, v TEXT); INSERT INTO t VALUES (1, 'one'), "
                                   "(2, 'it''s');"));
    const QStringList rows = FileCheck::typedRows(file, QStringLiteral("t"));
    const QString key = QStringLiteral("s3cret 'key'");
    platform::DatabaseConversion conversion(file, QByteArray(), key.toUtf8());
    ASSERT_TRUE(conversion.run()) << conversion.message().toStdString();
    const QByteArray before = fileBytes(file);
    // The program run through a wrapper that notes its arguments.
    const QString arguments = path(QStringLiteral("arguments.txt"));
    const QString wrapper = path(QStringLiteral("sqlcipher-wrapper"));
    writeScript(wrapper, "printf '%s\\n' \"$@\" > '" + QFile::encodeName(arguments) + "'\nexec sqlcipher \"$@\"\n");
    struct Restore {
        QString saved = SqlDumpRun::encryptedProgram();
        ~Restore() { SqlDumpRun::encryptedProgram() = saved; }
    } restore;
    SqlDumpRun::encryptedProgram() = wrapper;

    answerNextDialog(key, QStringLiteral("OK"));
    launch({file});
    ASSERT_TRUE(waitFor([&] { return !mainWindows().empty(); }, 5000));
    ASSERT_EQ(front().windowTitle(), file); // opened with its key
    const QString dump = path(QStringLiteral("secret.sql"));
    ui().messages.clear();
    ui().answers.push_back(platform::MsgBoxAnswer::Yes); // to the dump that holds the data unencrypted
    dumpTo(front(), dump);
    ASSERT_TRUE(waitFor([&] { return anyFailureReported() || doneReported(); }, 20000))
        << ui().messages.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(
        ui().messages,
        (QStringList{QStringLiteral("This database is encrypted, but its SQL dump will hold all of its data "
                                    "unencrypted: anyone who can read %1 can read the data.  Write the dump?")
                         .arg(dump),
                     QStringLiteral("Done.  The dump holds the data of the encrypted file unencrypted: ") + dump}));
    EXPECT_FALSE(fileBytes(arguments).contains("s3cret")) << "the key was on the command line";
    EXPECT_FALSE(fileBytes(dump).contains("s3cret")) << "the key was written into the dump";
    const QString rebuilt = path(QStringLiteral("rebuilt.sqlite"));
    EXPECT_EQ(sqlite3On(rebuilt, fileBytes(dump), {QStringLiteral("-bail")}).problems(), QString());
    EXPECT_EQ(FileCheck::typedRows(rebuilt, QStringLiteral("t")), rows);
    EXPECT_EQ(fileBytes(file), before);
}

// Where the encrypted program is missing, the dump of an encrypted file says that it cannot be
// done on this machine and what to install, and writes nothing.
TEST_F(DumpJourney, DumpOfAnEncryptedFileWithoutTheProgramSaysWhatToInstall)
{
    const QString file = path(QStringLiteral("secret.sqlite"));
    SqlFixture::run(file,
                    QStringLiteral("CREATE TABLE t(id INTEGER PRIMARY KEY, v TEXT); INSERT INTO t VALUES (1, 'one');"));
    const QString key = QStringLiteral("s3cret");
    platform::DatabaseConversion conversion(file, QByteArray(), key.toUtf8());
    ASSERT_TRUE(conversion.run()) << conversion.message().toStdString();
    const QByteArray before = fileBytes(file);
    struct Restore {
        QString saved = SqlDumpRun::encryptedProgram();
        ~Restore() { SqlDumpRun::encryptedProgram() = saved; }
    } restore;
    SqlDumpRun::encryptedProgram() = path(QStringLiteral("no-such-dir/sqlcipher"));

    answerNextDialog(key, QStringLiteral("OK"));
    launch({file});
    ASSERT_TRUE(waitFor([&] { return !mainWindows().empty(); }, 5000));
    ASSERT_EQ(front().windowTitle(), file);
    const QString dump = path(QStringLiteral("secret.sql"));
    ui().answers.push_back(platform::MsgBoxAnswer::Yes); // to the dump that holds the data unencrypted
    ui().saveFiles.push_back(dump);
    menu(front(), {QStringLiteral("File"), QStringLiteral("Dump Database to sql file...")});
    ASSERT_TRUE(waitFor([&] { return anyFailureReported() || doneReported(); }, 20000));
    const QStringList told = ui().messages.filter(QStringLiteral("The SQL dump failed: "));
    ASSERT_EQ(told.size(), 1) << ui().messages.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(told.first().contains(QStringLiteral("Encrypted files cannot be dumped on this machine")))
        << told.first().toStdString();
    EXPECT_TRUE(told.first().contains(QStringLiteral("Install the package \"sqlcipher\"")))
        << told.first().toStdString();
    EXPECT_TRUE(told.first().endsWith(QStringLiteral("No file was written."))) << told.first().toStdString();
    EXPECT_FALSE(QFile::exists(dump));
    EXPECT_EQ(fileBytes(file), before);
}

// A dump onto a full disk: the message names the cause and says the file already there was
// left as it was, which it is.
TEST_F(DumpJourney, DumpOntoAFullDiskSaysSoAndKeepsTheFileThere)
{
    const QString small = path(QStringLiteral("small"));
    SmallFileSystem disk(small, 192);
    if (!disk.mounted())
        GTEST_SKIP() << "a small file system cannot be mounted here";
    const QString file = path(QStringLiteral("big.sqlite"));
    SqlFixture::run(file,
                    QStringLiteral("CREATE TABLE t(n INTEGER, v TEXT);"
                                   "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 4000) "
                                   "INSERT INTO t SELECT i, printf('%080d', i) FROM n;"));
    const QString dump = small + QStringLiteral("/big.sql");
    {
        QFile old(dump);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("-- an earlier dump\n");
    }
    // The disk fills up part-way through the dump.
    launch({file});
    dumpTo(front(), dump);
    ASSERT_TRUE(waitFor([&] { return reported(written(dump)) || anyFailureReported(); }, 20000));
    EXPECT_EQ(ui().messages,
              QStringList{QStringLiteral("The SQL dump failed: No space left on device.  The file big.sql was "
                                         "left as it was.")});
    EXPECT_EQ(fileBytes(dump), QByteArray("-- an earlier dump\n"));
    EXPECT_EQ(QDir(small).entryList(QDir::Files | QDir::Hidden), QStringList{"big.sql"});
}

// The dump of an encrypted file refused at its question: nothing is written, no program runs,
// and nothing says "Done.".
TEST_F(DumpJourney, AnEncryptedFileIsDumpedOnlyWhenTheUserAgreesToAPlainDump)
{
    const QString file = path(QStringLiteral("secret.sqlite"));
    SqlFixture::run(file, QStringLiteral("CREATE TABLE t(v TEXT); INSERT INTO t VALUES ('hidden');"));
    const QString key = QStringLiteral("s3cret");
    platform::DatabaseConversion conversion(file, QByteArray(), key.toUtf8());
    ASSERT_TRUE(conversion.run()) << conversion.message().toStdString();
    struct Restore {
        QString saved = SqlDumpRun::encryptedProgram();
        ~Restore() { SqlDumpRun::encryptedProgram() = saved; }
    } restore;
    const QString ran = path(QStringLiteral("ran.txt"));
    const QString wrapper = path(QStringLiteral("sqlcipher-wrapper"));
    writeScript(wrapper, "touch '" + QFile::encodeName(ran) + "'\nexit 1\n");
    SqlDumpRun::encryptedProgram() = wrapper;
    answerNextDialog(key, QStringLiteral("OK"));
    launch({file});
    ASSERT_TRUE(waitFor([&] { return !mainWindows().empty(); }, 5000));
    const QString dump = path(QStringLiteral("secret.sql"));
    ui().messages.clear();
    ui().answers.push_back(platform::MsgBoxAnswer::No);
    ui().saveFiles.push_back(dump);
    menu(front(), {QStringLiteral("File"), QStringLiteral("Dump Database to sql file...")});
    settle(500);
    ASSERT_EQ(ui().messages.size(), 1) << ui().messages.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(ui().messages[0].contains(QStringLiteral("unencrypted"))) << ui().messages[0].toStdString();
    EXPECT_EQ(ui().askButtons.value(0), 4 + 256); // Yes / No, No the default
    EXPECT_FALSE(QFile::exists(dump));
    EXPECT_FALSE(QFile::exists(ran));
    EXPECT_FALSE(front().DumpShell().IsRunning());
}

// How a dump under way is broken off: the user's Cancel on its progress sheet, or its program
// killed from outside; and what the user is told.
struct DumpInterruption {
    const char *name;
    bool cancelled; // pressed Cancel; otherwise the program is killed
    QString told;   // "%1" stands for the target's path
};

void PrintTo(const DumpInterruption &interruption, std::ostream *out) { *out << interruption.name; }

class DumpInterruptionJourney : public DumpJourney, public ::testing::WithParamInterface<DumpInterruption> {};

const DumpInterruption kDumpInterruptions[] = {
    {"CancelPressed", true, QStringLiteral("The export was cancelled; %1 is as it was.")},
    {"ProgramKilled", false,
     QStringLiteral("The SQL dump failed: the slow-sqlite3 program stopped before the dump was complete.  The file "
                    "shop.sql was left as it was.")},
};

// The dump runs under the progress sheet, whose bar follows the bytes the program has written
// into its file. Broken off in the middle, the program is gone, the target is left as it was
// with no temporary file beside it, and the user is told.
TEST_P(DumpInterruptionJourney, ADumpBrokenOffLeavesTheTargetAsItWas)
{
    const QString file = path(QStringLiteral("shop.sqlite"));
    SqlFixture::run(file, QStringLiteral("CREATE TABLE t(x); INSERT INTO t VALUES (1);"));
    // A program that writes the start of a dump and then takes its time, noting its process id.
    const QString pidFile = path(QStringLiteral("pid.txt"));
    const QString slow = path(QStringLiteral("slow-sqlite3"));
    writeScript(slow, "echo $$ > '" + QFile::encodeName(pidFile) +
                          "'\nexec python3 -c \"import sys, time; sys.stdout.write('BEGIN TRANSACTION;\\\\n'); "
                          "sys.stdout.flush(); time.sleep(120)\"\n");
    struct Restore {
        QString saved = SqlDumpRun::program();
        ~Restore() { SqlDumpRun::program() = saved; }
    } restore;
    SqlDumpRun::program() = slow;
    QDir().mkpath(path(QStringLiteral("out")));
    const QString dump = path(QStringLiteral("out/shop.sql"));
    {
        QFile old(dump);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("-- an earlier dump\n");
    }
    launch({file});
    ui().messages.clear();
    ui().saveFiles.push_back(dump);
    ui().dialogActions.push_back([](QDialog *) {});
    bool brokenOff = false;
    QTimer watch;
    watch.setInterval(10);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        auto *sheet = shownWindow<ImportExportSheet>();
        if (brokenOff || !sheet || sheet->Progressbar1().value <= 0)
            return;
        brokenOff = true;
        EXPECT_EQ(sheet->StaticText2().Text(), QStringLiteral("Dump Database to sql file"));
        if (GetParam().cancelled)
            clickControl(*sheet, QStringLiteral("PushButton1"));
        else
            ::kill(pid_t(fileBytes(pidFile).trimmed().toInt()), SIGKILL);
    });
    watch.start();
    menu(front(), {QStringLiteral("File"), QStringLiteral("Dump Database to sql file...")});
    ASSERT_TRUE(
        waitFor([&] { return brokenOff && !shownWindow<ImportExportSheet>() && !ui().messages.isEmpty(); }, 20000));
    watch.stop();
    EXPECT_EQ(ui().messages, QStringList{GetParam().told.arg(dump)});
    EXPECT_EQ(fileBytes(dump), QByteArray("-- an earlier dump\n"));
    EXPECT_EQ(QDir(path(QStringLiteral("out"))).entryList(QDir::Files | QDir::Hidden), QStringList{"shop.sql"});
    const pid_t pid = fileBytes(pidFile).trimmed().toInt();
    ASSERT_GT(pid, 0);
    EXPECT_TRUE(waitFor([&] { return ::kill(pid, 0) != 0; }, 5000)) << "the program still runs";
    EXPECT_FALSE(front().DumpShell().IsRunning());
}

INSTANTIATE_TEST_SUITE_P(CancelAndKill, DumpInterruptionJourney, ::testing::ValuesIn(kDumpInterruptions),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
