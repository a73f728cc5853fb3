// The preferences file as the writer leaves it: its place, layout, mode and failure messages,
// and the passwords kept out of it.
#include "support/PrefsFixture.h"

#include "prefs/KeychainPasswordStore.h"
#include "prefs/PasswordStore.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

using namespace Prefsmodule;

namespace {
ConnectionClassRef makeConnection(const char *name, const char *password)
{
    auto c = std::make_shared<ConnectionClass>();
    c->name = QString::fromUtf8(name);
    c->Host = QStringLiteral("db1");
    c->UserName = QStringLiteral("anna");
    c->Password = QString::fromUtf8(password);
    c->Port = 4430;
    c->databasename = QStringLiteral("sales");
    return c;
}
} // namespace

class PrefsWriter : public PrefsFixture {};

TEST_F(PrefsWriter, FirstRunWritesTheFullLayoutWithFixedDefaultRowAndQueryCount)
{
    savepreferences();
    const QStringList expected{
        QStringLiteral("Version: ") + longversion(),
        QStringLiteral("AutoCommit: YES"),
        QStringLiteral("Winpos: 0|0"),
        QStringLiteral("Present File Browser: YES"),
        QStringLiteral("Encoding: "),
        QStringLiteral("Default Tab: 0"),
        QStringLiteral("Query limit: 500"),
        QStringLiteral("Content Text Font: "),
        QStringLiteral("Content Text Size: 0"),
        QStringLiteral("Content Row Height: 18"),
        QStringLiteral("Content Double Click Inline Edit: Yes"),
        QStringLiteral("Boolean Field Format: TRUE,FALSE"),
        QStringLiteral("Decimal Places: NA"),
        QStringLiteral("New Table Default Row: serial|integer||||PRIMARY KEY|AUTOINCREMENT"),
        QStringLiteral("Load Records Immediately: No"),
        QStringLiteral("Limit Query Result: No"),
        QStringLiteral("Load Most Recent Records: Yes"),
        QStringLiteral("Auto Manage Column Widths: Yes"),
        QStringLiteral("Queries to Save: 20"),
        QStringLiteral("Situate window: No"),
        QStringLiteral("Recent Items: "),
        QStringLiteral("Ding: Yes"),
        QStringLiteral("Default Content Button: "),
        QStringLiteral("Default Comparator: "),
        QStringLiteral("Last Directory: "),
        QStringLiteral("Special Query default text size: 11"),
    };
    EXPECT_EQ(fileLines(), expected);
    EXPECT_TRUE(ScriptedUI::instance().messages.isEmpty());
    EXPECT_EQ(dontDingChecks, std::vector<bool>{false});

    // Settings made before the first save (in a first run's Preferences window), and later
    // saves, the folder being there, carry the settings on those lines too, also after the
    // file alone was removed.
    numberofqueriestostore = 50;
    newtabledefaultrow = QStringLiteral("id|text||||Primary Key|");
    for (const bool folderThere : {false, true}) {
        SCOPED_TRACE(folderThere ? "later save" : "first save");
        if (folderThere)
            QFile::remove(filePath());
        else
            QDir(folderPath()).removeRecursively();
        savepreferences();
        const QStringList lines = fileLines();
        ASSERT_EQ(lines.size(), 26);
        EXPECT_EQ(lines[13], QStringLiteral("New Table Default Row: id|text||||Primary Key|"));
        EXPECT_EQ(lines[18], QStringLiteral("Queries to Save: 50"));
    }
}

TEST_F(PrefsWriter, FileIsOwnerOnlyAndStaysSoWhenReplaced)
{
    for (int save = 0; save < 2; ++save) {
        savepreferences();
        finishsavingpreferences();
        struct stat info {};
        ASSERT_EQ(::stat(filePath().toLocal8Bit().constData(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, 0600u) << "save " << save;
        // A file widened by someone else is put back to owner-only by the next save.
        ::chmod(filePath().toLocal8Bit().constData(), 0644);
    }
}

TEST_F(PrefsWriter, InvertedAndSignedLinesFollowTheirSettings)
{
    QDir().mkpath(folderPath());
    dontding = true;
    EditTextContentInSepEditor = true;
    openfilesasautomcommit = false;
    openfilenavsheet = false;
    lastwinleft = -1280;
    lastwintop = 22;
    decimalPlacesForNonmonetaryNumbers = 7;
    customquerytextsize = 14;
    savepreferences();
    const QStringList lines = fileLines();
    ASSERT_EQ(lines.size(), 26);
    EXPECT_EQ(lines[1], QStringLiteral("AutoCommit: NO"));
    EXPECT_EQ(lines[2], QStringLiteral("Winpos: -1280|22"));
    EXPECT_EQ(lines[3], QStringLiteral("Present File Browser: NO"));
    EXPECT_EQ(lines[10], QStringLiteral("Content Double Click Inline Edit: No"));
    EXPECT_EQ(lines[12], QStringLiteral("Decimal Places: NA"));
    EXPECT_EQ(lines[21], QStringLiteral("Ding: No"));
    EXPECT_EQ(lines[25], QStringLiteral("Special Query default text size: 14"));
    EXPECT_EQ(dontDingChecks, std::vector<bool>{true});
}

TEST_F(PrefsWriter, TailCarriesConnectionsFavouritesAndHistoryInOrder)
{
    QDir().mkpath(folderPath());
    connections.Append(makeConnection("Office", ""));
    customqueryfavs.Append(QStringLiteral("all|select *\nfrom t\nwhere 1"));
    last20queries.Append(QStringLiteral("select 2"));
    last20queries.Append(QStringLiteral("select 1"));
    savepreferences();
    const QStringList tail = fileLines().mid(26);
    const QStringList expected{
        QStringLiteral("Connection: Office|db1|anna||4430|sales"),
        QStringLiteral("Field Escapes: 1"),
        QStringLiteral("Query Text Escapes: 2"),
        QStringLiteral("Custom Query: all|select *\\nfrom t\\nwhere 1"),
        QStringLiteral("Last 20 Query: select 2"),
        QStringLiteral("Last 20 Query: select 1"),
    };
    EXPECT_EQ(tail, expected);
}

TEST_F(PrefsWriter, PasswordsGoToTheStoreNeverIntoTheFile)
{
    QDir().mkpath(folderPath());
    connections.Append(makeConnection("Office", "s3cret-pw"));
    connections.Append(makeConnection("Home", "other-pw")); // same host, port and user
    savepreferences();
    finishsavingpreferences();
    QFile file(filePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_FALSE(file.readAll().contains("pw"));
    EXPECT_EQ(fileLines()[26], QStringLiteral("Connection: Office|db1|anna||4430|sales"));
    // Each connection has its own entry, so two names on one account keep their passwords.
    EXPECT_EQ(passwords->entries().value(PasswordStore::keyFor(*connections[1])), QStringLiteral("s3cret-pw"));
    EXPECT_EQ(passwords->entries().value(PasswordStore::keyFor(*connections[2])), QStringLiteral("other-pw"));
}

// Without a keychain service the password cannot be kept across runs: the user hears so at
// the save that needed it (once, not at every later save), the connection is saved without
// it, and it is written nowhere in clear.
TEST_F(PrefsWriter, APasswordTheKeychainCannotStoreIsToldAtOnceAndNeverWrittenInClear)
{
    // Point the session bus nowhere so this never reaches a real keychain of the machine.
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/quorsqlite-test-bus");
    installpasswordstore(std::make_unique<KeychainPasswordStore>());
    QDir().mkpath(folderPath());
    connections.Append(makeConnection("Office", "s3cret-pw"));
    connections.Append(makeConnection("Blank", ""));
    savepreferences();
    const QStringList told{QStringLiteral(
        "The password of the saved connection \"Office\" could not be stored, because no keychain is available. "
        "The connection was saved without its password; the password is kept only until you quit.")};
    EXPECT_EQ(ScriptedUI::instance().messages, told);
    EXPECT_TRUE(fileLines().contains(QStringLiteral("Connection: Office|db1|anna||4430|sales")));
    for (const QString &name : QDir(folderPath()).entryList(QDir::Files | QDir::Hidden)) {
        QFile file(QDir(folderPath()).filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_FALSE(file.readAll().contains("s3cret")) << name.toStdString();
    }
    EXPECT_EQ(savedpassword(*connections[1]), QStringLiteral("s3cret-pw")); // for this session

    savepreferences();
    EXPECT_EQ(ScriptedUI::instance().messages, told);
}

TEST_F(PrefsWriter, LineBreaksInTextValuesCannotShiftTheLinesThatFollow)
{
    QDir().mkpath(folderPath());
    ContentTextFont = QStringLiteral("Mono\nspace");
    savepreferences();
    const QStringList lines = fileLines();
    ASSERT_EQ(lines.size(), 26);
    EXPECT_EQ(lines[7], QStringLiteral("Content Text Font: Mono space"));
}

TEST_F(PrefsWriter, FailuresLeaveSettingsAndAreTold)
{
    // The application-data folder is a plain file: the folder cannot be made.
    const QString blocker = makeFile(QStringLiteral("blocker"));
    setapplicationdataoverride(blocker);
    savepreferences();
    EXPECT_EQ(ScriptedUI::instance().messages, QStringList{QStringLiteral("Failed to create your prefs file.")});
    ScriptedUI::instance().reset();

    // A folder stands where the file should be: the file cannot be created.
    setapplicationdataoverride(temp.root());
    QDir().mkpath(filePath());
    savepreferences();
    finishsavingpreferences();
    EXPECT_EQ(ScriptedUI::instance().messages,
              QStringList{QStringLiteral("Could not create your preferences file \"%1\", because a folder stands where "
                                         "the file should be (%2).")
                              .arg(filePath(), QString::fromLocal8Bit(std::strerror(EISDIR)))});
}

// A new account without ~/.local/share: the whole data path is made, every new folder readable
// by its owner only, and the preferences land there without a word.
TEST_F(PrefsWriter, AFreshHomeWithoutFoldersGetsTheWholeDataPathOwnerOnly)
{
    const QString home = temp.path(QStringLiteral("home"));
    ASSERT_TRUE(QDir().mkpath(home));
    const QByteArray savedHome = qgetenv("HOME");
    const QByteArray savedData = qgetenv("XDG_DATA_HOME");
    const bool hadData = qEnvironmentVariableIsSet("XDG_DATA_HOME");
    qputenv("HOME", QFile::encodeName(home));
    qunsetenv("XDG_DATA_HOME");
    setapplicationdataoverride(QString());
    savepreferences();
    finishsavingpreferences();
    qputenv("HOME", savedHome);
    if (hadData)
        qputenv("XDG_DATA_HOME", savedData);
    EXPECT_TRUE(ScriptedUI::instance().messages.isEmpty()) << ScriptedUI::instance().messages.join(u'|').toStdString();
    const QString folder = home + QStringLiteral("/.local/share/") + QLatin1String(bundleidentifier);
    EXPECT_TRUE(QFile::exists(folder + QLatin1Char('/') + QLatin1String(prefsfilename)));
    for (const QString &made : {home + QStringLiteral("/.local"), home + QStringLiteral("/.local/share"), folder}) {
        struct stat info {};
        ASSERT_EQ(::stat(QFile::encodeName(made).constData(), &info), 0) << made.toStdString();
        EXPECT_EQ(info.st_mode & 0777, 0700u) << made.toStdString();
    }
}
