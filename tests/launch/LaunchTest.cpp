// The built program started as a process, as a desktop starts it: on the offscreen platform,
// in a fresh home folder without any folders in it, with file names relative to the folder it
// starts in. What it did is read from outside, from the files it leaves.
#include "support/QStringPrinting.h"
#include "support/SqlFixture.h"
#include "support/TempDir.h"

#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QProcess>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <memory>

#include <unistd.h>

namespace {

class Launch : public ::testing::Test {
protected:
    void SetUp() override
    {
        home = temp.path(QStringLiteral("home"));
        runtime = temp.path(QStringLiteral("runtime"));
        ASSERT_TRUE(QDir().mkpath(home));
        // The session's runtime folder is the desktop's, not the home's: it exists, owner-only.
        ASSERT_TRUE(QDir().mkpath(runtime));
        QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    void TearDown() override
    {
        for (auto &process : started)
            if (process->state() != QProcess::NotRunning) {
                process->kill();
                process->waitForFinished(5000);
            }
    }

    // `quorsqlite ARGUMENTS` started in `folder`.
    QProcess &start(const QString &folder, const QStringList &arguments,
                    QProcess::ProcessChannelMode channels = QProcess::ForwardedChannels,
                    const QString &executable = QStringLiteral(QS_PROGRAM_PATH))
    {
        QDir().mkpath(folder);
        auto process = std::make_unique<QProcess>();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("HOME"), home);
        environment.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/.local/share"));
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
        environment.insert(QStringLiteral("XDG_CACHE_HOME"), home + QStringLiteral("/.cache"));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
        process->setProcessEnvironment(environment);
        process->setWorkingDirectory(folder);
        process->setProcessChannelMode(channels);
        process->start(executable, arguments);
        EXPECT_TRUE(process->waitForStarted(10000)) << process->errorString().toStdString();
        started.push_back(std::move(process));
        return *started.back();
    }

    // Waits until the program listens for later starts and has opened what it was given.
    bool running(QProcess &process)
    {
        const bool listening = QTest::qWaitFor(
            [&] {
                return process.state() == QProcess::Running &&
                       QFileInfo::exists(QDir(runtime).filePath(QStringLiteral("quorsqlite.socket")));
            },
            20000);
        QTest::qWait(2500); // the start-up timers and the openings
        return listening && process.state() == QProcess::Running;
    }

    // Ends the program as the end of a desktop session does.
    static bool quits(QProcess &process)
    {
        process.terminate();
        return process.waitForFinished(20000) && process.exitStatus() == QProcess::NormalExit &&
               process.exitCode() == 0;
    }

    QString prefsFile() const
    {
        return home + QStringLiteral("/.local/share/org.quorsqlite.QuorSQLite/QuorSQLite.prefs");
    }

    // The files the saved preferences list as recently opened.
    QStringList recentItems() const
    {
        QFile file(prefsFile());
        if (!file.open(QIODevice::ReadOnly))
            return {QStringLiteral("<no preferences file>")};
        for (const QByteArray &line : file.readAll().split('\n'))
            if (line.startsWith("Recent Items: ")) {
                QStringList items =
                    QString::fromUtf8(line.mid(14)).trimmed().split(QLatin1Char('|'), Qt::SkipEmptyParts);
                items.sort();
                return items;
            }
        return {QStringLiteral("<no recent items line>")};
    }

    QString database(const QString &relative)
    {
        const QString file = temp.path(relative);
        QDir().mkpath(QFileInfo(file).absolutePath());
        SqlFixture::run(file, QStringLiteral("CREATE TABLE t(x);"));
        return file;
    }

    TempDir temp;
    QString home;
    QString runtime;
    std::vector<std::unique_ptr<QProcess>> started;
};

} // namespace

// Two files named relative to the folder of the first start, a third handed over by a second
// start in another folder: the second start ends at once, the first opens all three by their
// full paths, and its end leaves them in the preferences file of a home that had no folders.
TEST_F(Launch, RelativeNamesAndAHandedOverFileAreOpenedAndKeptAtTheQuit)
{
    const QString first = database(QStringLiteral("work/first.sqlite"));
    const QString second = database(QStringLiteral("work/sub/second.sqlite"));
    const QString handed = database(QStringLiteral("elsewhere/handed.sqlite"));

    QProcess &program =
        start(temp.path(QStringLiteral("work")), {QStringLiteral("first.sqlite"), QStringLiteral("sub/second.sqlite")});
    ASSERT_TRUE(running(program));

    QProcess &later = start(temp.path(QStringLiteral("elsewhere")), {QStringLiteral("handed.sqlite")});
    ASSERT_TRUE(later.waitForFinished(15000)) << "the second start did not end";
    EXPECT_EQ(later.exitCode(), 0);
    QTest::qWait(2500);
    EXPECT_EQ(program.state(), QProcess::Running);

    ASSERT_TRUE(quits(program));
    QStringList expected{first, second, handed};
    expected.sort();
    EXPECT_EQ(recentItems(), expected);
}

// A start without files in a home without folders, then the quit: the preferences are written.
TEST_F(Launch, AQuitWritesThePreferencesIntoAFreshHome)
{
    QProcess &program = start(temp.path(QStringLiteral("work")), {});
    ASSERT_TRUE(running(program));
    ASSERT_FALSE(QFile::exists(prefsFile()));
    ASSERT_TRUE(quits(program));
    EXPECT_TRUE(QFile::exists(prefsFile()));
}

// The end of the session while a message box waits for an answer: the box goes as its only
// button (or Cancel) would, and the program ends as at any quit, its preferences written.
// Each start opens what cannot be opened, and the program tells so in a box.
TEST_F(Launch, AnEndOfSessionWhileABoxIsOpenEndsTheProgram)
{
    struct Case {
        const char *name;
        QString argument;
    };
    const QString folder = temp.path(QStringLiteral("work/a folder.sqlite"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString text = temp.path(QStringLiteral("work/notes.sqlite"));
    QFile notes(text);
    ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
    notes.write(QByteArray("These are notes, not a database.\n").repeated(200));
    notes.close();
    for (const Case &c : {Case{"a folder", folder}, Case{"a text file", text}}) {
        SCOPED_TRACE(c.name);
        QFile::remove(prefsFile());
        QProcess &program = start(temp.path(QStringLiteral("work")), {c.argument});
        ASSERT_TRUE(running(program));
        EXPECT_TRUE(quits(program)) << "the program did not end";
        EXPECT_TRUE(QFile::exists(prefsFile()));
    }
}

// The end of the session when the quit's own preferences save fails (a folder comes to stand
// where the file goes while the program runs; one there at start is put aside and told): no box
// waits for an answer nobody gives; the failure, with the file and its cause, goes to the
// standard error stream and the program ends at once.
TEST_F(Launch, AnEndOfSessionWhoseSaveFailsEndsAtOnceAndWritesWhy)
{
    QProcess &program = start(temp.path(QStringLiteral("work")), {}, QProcess::SeparateChannels);
    ASSERT_TRUE(running(program));
    QFile::remove(prefsFile());
    ASSERT_TRUE(QDir().mkpath(prefsFile()));
    QElapsedTimer quitting;
    quitting.start();
    program.terminate();
    ASSERT_TRUE(program.waitForFinished(20000)) << "the program did not end";
    // At once, with room for a busy machine: a box waiting for its answer would hold the
    // program until it is killed.
    EXPECT_LT(quitting.elapsed(), 3000);
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
    const QString told = QString::fromLocal8Bit(program.readAllStandardError());
    EXPECT_TRUE(told.contains(QStringLiteral("QuorSQLite: Could not create your preferences file \"") + prefsFile() +
                              QStringLiteral("\", because a folder stands where the file should be")))
        << told.toStdString();
}

// Started where its pictures cannot be read (the program beside a Resources folder without
// them, which it takes before the built one) and with its preferences neither readable nor
// writable (a file stands where their folder goes, so every save fails and says so in a box
// while the window shows): each grid paints whole, the window's first show and the paints
// around the box included; no paint is given up on the standard error stream.
TEST_F(Launch, WithoutItsPicturesOrItsPreferencesEveryGridPaintsWhole)
{
    const QString installed = temp.path(QStringLiteral("installed"));
    ASSERT_TRUE(QDir().mkpath(installed + QStringLiteral("/Resources")));
    const QString linked = installed + QStringLiteral("/quorsqlite");
    // The same program under another name: its own folder is where it looks for Resources first.
    ASSERT_TRUE(::link(QS_PROGRAM_PATH, linked.toLocal8Bit().constData()) == 0 ||
                QFile::copy(QStringLiteral(QS_PROGRAM_PATH), linked));
    const QString file = database(QStringLiteral("work/rows.sqlite"));
    SqlFixture::run(file, QStringLiteral("INSERT INTO t VALUES (1), (NULL), ('three');"));
    const QString prefsFolder = QFileInfo(prefsFile()).absolutePath();
    struct Case {
        const char *what;
        bool picturesMissing;
        bool preferencesBlocked;
    };
    for (const Case &c :
         {Case{"pictures missing", true, false}, Case{"preferences blocked", false, true}, Case{"both", true, true}}) {
        SCOPED_TRACE(c.what);
        QDir(prefsFolder).removeRecursively();
        QFile::remove(prefsFolder);
        ASSERT_TRUE(QDir().mkpath(QFileInfo(prefsFolder).absolutePath()));
        if (c.preferencesBlocked) {
            QFile blocker(prefsFolder);
            ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
        }
        QProcess &program = start(temp.path(QStringLiteral("work")), {file}, QProcess::SeparateChannels,
                                  c.picturesMissing ? linked : QStringLiteral(QS_PROGRAM_PATH));
        ASSERT_TRUE(running(program));
        EXPECT_TRUE(quits(program)) << "the program did not end";
        const QString told = QString::fromLocal8Bit(program.readAllStandardError());
        EXPECT_FALSE(told.contains(QLatin1String("Repaint of grid"))) << told.toStdString();
        if (c.preferencesBlocked)
            EXPECT_TRUE(told.contains(QLatin1String("Could not create your preferences file"))) << told.toStdString();
    }
    QFile::remove(prefsFolder);
}
