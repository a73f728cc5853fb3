// A preferences file that cannot be read as one is kept beside the new one and the user is
// told once; lists are read within bounds, so a bloated file starts as fast as a normal one.
#include "support/PrefsFixture.h"

#include "prefs/DamagedPrefsFile.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QFileInfo>
#include <QtCore/QRandomGenerator>

#include <functional>
#include <sys/stat.h>

using namespace Prefsmodule;

namespace {

class DamagedPrefsFile : public PrefsFixture {
protected:
    static QByteArray contentsOf(const QString &path)
    {
        finishsavingpreferences();
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
    }
    QString toldMessage(const QString &kept) const
    {
        return QStringLiteral("Your preferences file could not be read, so the program starts with its default "
                              "settings. The file was kept as \"%1\".")
            .arg(kept);
    }
};

QByteArray randomBytes(qsizetype size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    QRandomGenerator generator(68);
    for (char &byte : bytes)
        byte = char(generator.bounded(256));
    return bytes;
}

TEST_F(DamagedPrefsFile, AnUnreadableFileIsKeptBesideAndToldOnce)
{
    struct Case {
        const char *name;
        QByteArray bytes;
    };
    QByteArray huge = "Version: 4.1.3\nAutoCommit: NO\n";
    huge += QByteArray("Last 20 Query: SELECT 1\n").repeated(int(maxprefsbytes / 24) + 10);
    const Case cases[] = {
        {"random bytes", randomBytes(64 * 1024)},
        {"no version line", "AutoCommit: NO\nQuery Limit: 7\n"},
        {"larger than any preferences", huge},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        resetsettings();
        ScriptedUI::instance().reset();
        QFile::remove(filePath() + QStringLiteral(".damaged"));
        writeBytes(c.bytes);
        loadpreferences();
        EXPECT_EQ(querylimit, 500);
        EXPECT_TRUE(openfilesasautomcommit);
        const QString kept = filePath() + QStringLiteral(".damaged");
        EXPECT_EQ(contentsOf(kept), c.bytes);
        EXPECT_FALSE(QFile::exists(filePath()));
        EXPECT_EQ(ScriptedUI::instance().messages, QStringList{toldMessage(kept)});

        // The quit writes the defaults anew; the kept file stays, and the next start says nothing.
        savepreferences();
        ScriptedUI::instance().reset();
        loadpreferences();
        EXPECT_EQ(ScriptedUI::instance().messages, QStringList());
        EXPECT_EQ(contentsOf(kept), c.bytes);
    }
}

// What stands in the file's place and is no regular file (a link to a device that never ends,
// a pipe nobody writes, a folder) is never read: the start goes on at once with the defaults,
// and the user is told where it was put aside.
TEST_F(DamagedPrefsFile, WhatIsNoRegularFileIsPutAsideAndTold)
{
    const struct {
        const char *name;
        std::function<bool(const QString &)> make;
    } cases[] = {
        {"link to /dev/zero", [](const QString &path) { return QFile::link(QStringLiteral("/dev/zero"), path); }},
        {"pipe", [](const QString &path) { return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0; }},
        {"folder", [](const QString &path) { return QDir().mkpath(path); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        resetsettings();
        ScriptedUI::instance().reset();
        QDir(folderPath()).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(folderPath()));
        ASSERT_TRUE(c.make(filePath()));
        loadpreferences();
        EXPECT_EQ(querylimit, 500);
        const QString kept = filePath() + QStringLiteral(".damaged");
        EXPECT_EQ(ScriptedUI::instance().messages, QStringList{toldMessage(kept)});
        EXPECT_FALSE(QFileInfo::exists(filePath()));
        EXPECT_TRUE(QFileInfo(kept).isSymLink() || QFileInfo::exists(kept));
    }
}

// A copy kept at an earlier start is never replaced by the next damaged file.
TEST_F(DamagedPrefsFile, ASecondDamagedFileGetsADatedName)
{
    writeBytes("first damaged file\n");
    loadpreferences();
    writeBytes("second damaged file\n");
    ScriptedUI::instance().reset();
    loadpreferences();
    EXPECT_EQ(contentsOf(filePath() + QStringLiteral(".damaged")), QByteArray("first damaged file\n"));
    const QStringList dated = QDir(folderPath()).entryList({QStringLiteral("*.damaged-*")}, QDir::Files);
    ASSERT_EQ(dated.size(), 1);
    EXPECT_EQ(contentsOf(folderPath() + QLatin1Char('/') + dated.first()), QByteArray("second damaged file\n"));
    ASSERT_EQ(ScriptedUI::instance().messages.size(), 1);
    EXPECT_TRUE(ScriptedUI::instance().messages.first().contains(dated.first()));
}

// A readable file with a bloated history and favourites (a few megabytes): the history keeps
// what its setting asks for, the favourites their bound, the rest of the file is read as usual.
TEST_F(DamagedPrefsFile, ListsAreReadWithinTheirBounds)
{
    querylimit = 77;
    savepreferences();
    QByteArray bytes = contentsOf(filePath());
    for (int i = 0; i < 100000; ++i)
        bytes += "Last 20 Query: SELECT " + QByteArray::number(i) + "\nCustom Query: fav|SELECT " +
                 QByteArray::number(i) + "\n";
    resetsettings();
    writeBytes(bytes);
    QElapsedTimer reading;
    reading.start();
    loadpreferences();
    // Keeping every line past the bound is told by the counts below (it reads in 1.1 s, no
    // slower than an honest read on a busy machine, 0.4-2.2 s); the time tells a read that goes
    // over the lines again for each line, which grows with the square of these 200,000 lines:
    // 2 * 10^10 visits of a line, minutes at any speed a line can be looked at. 30 s stays far
    // from both.
    EXPECT_LT(reading.elapsed(), 30000);
    EXPECT_EQ(querylimit, 77);
    ASSERT_EQ(last20queries.Ubound(), numberofqueriestostore);
    EXPECT_EQ(last20queries[1], QStringLiteral("SELECT 0"));
    EXPECT_EQ(customqueryfavs.Ubound(), maxlistentries);
    EXPECT_EQ(ScriptedUI::instance().messages, QStringList());
}

} // namespace
