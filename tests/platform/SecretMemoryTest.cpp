// An encryption key and what it decrypts stay out of core files and other programs' reach:
// the process is not dumpable once an encrypted file was opened (or a conversion ran), and a
// plain file leaves it as it was; no copy of a key outlives its use. Each case runs in a child
// of its own, which starts dumpable, and which scans its own writable memory for the key.
#include "platform/sqlite/SQLCipher.h"
#include "platform/sqlite/SQLiteDatabase.h"
#include "platform/memory/SecretMemory.h"
#include "platform/ui/TextField.h"
#include "support/ProcessSecrets.h"
#include "support/SqlFixture.h"
#include "support/TempDir.h"

#include <QtCore/QFile>
#include <QtTest/QTest>
#include <QtWidgets/QLineEdit>
#include <gtest/gtest.h>

#include <functional>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

using platform::SQLiteDatabase;
namespace SecretMemory = platform::SecretMemory;

namespace {

const QString key = QStringLiteral("correct horse battery");

// What Dumpable() says after `step` in a child that starts dumpable: 1 dumpable, 0 not,
// -1 when the step itself failed.
int dumpableAfter(const std::function<bool()> &step)
{
    const pid_t child = ::fork();
    if (child == 0) {
        ::prctl(PR_SET_DUMPABLE, 1, 0, 0, 0);
        if (!SecretMemory::Dumpable() || !step())
            ::_exit(3);
        ::_exit(SecretMemory::Dumpable() ? 1 : 0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) <= 1 ? WEXITSTATUS(status) : -1;
}

// The keys as the scan looks for them: in read-only data, which the scan passes over, so that
// only the copies the program made are found.
constexpr char16_t kKeyUtf16[] = u"correct horse battery";
constexpr char kKeyUtf8[] = "correct horse battery";
constexpr char16_t kNewKeyUtf16[] = u"new staple of the vault";
constexpr char kNewKeyUtf8[] = "new staple of the vault";

class SecretMemoryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!platform::SQLCipher::api())
            GTEST_SKIP() << "no SQLCipher library";
        plain = dir.path(QStringLiteral("plain.sqlite"));
        SqlFixture::run(plain, QStringLiteral("CREATE TABLE t(a); INSERT INTO t VALUES ('open');"));
        encrypted = dir.path(QStringLiteral("secret.sqlite"));
        SQLiteDatabase created;
        created.DatabaseFile = encrypted;
        created.EncryptionKey = key;
        ASSERT_TRUE(created.CreateDatabaseFile()) << created.ErrorMessage().toStdString();
        created.SQLExecute(QStringLiteral("CREATE TABLE t(a); INSERT INTO t VALUES ('secret')"));
    }
    static bool opens(const QString &file, const QString &withKey)
    {
        SQLiteDatabase db;
        db.DatabaseFile = file;
        db.EncryptionKey = withKey;
        return db.Connect() && db.SQLSelect(QStringLiteral("SELECT a FROM t")) != nullptr;
    }

    TempDir dir;
    QString plain;
    QString encrypted;
};

TEST_F(SecretMemoryTest, AnEncryptedFileOpenMakesTheProcessNotDumpableAPlainOneDoesNot)
{
    EXPECT_EQ(dumpableAfter([&] { return opens(plain, QString()); }), 1);
    EXPECT_EQ(dumpableAfter([&] { return opens(encrypted, key); }), 0);
    // A key that does not fit was typed all the same: it is in memory now.
    EXPECT_EQ(dumpableAfter([&] { return !opens(encrypted, QStringLiteral("wrong")); }), 0);
    // Encrypting a plain file holds its new key and its rows in memory as well.
    EXPECT_EQ(dumpableAfter([&] {
                  SQLiteDatabase db;
                  db.DatabaseFile = plain;
                  db.Connect();
                  db.Encrypt(key);
                  return db.ErrorCode() == 0;
              }),
              0);
}

// A key's copy is overwritten only where nothing else holds it: the database object's own
// key, which a conversion's reopening needs, stays whole.
TEST_F(SecretMemoryTest, AWipeLeavesAKeyAnotherStringShares)
{
    QString kept = key;
    QString copy = kept;
    SecretMemory::Wipe(copy);
    EXPECT_TRUE(copy.isEmpty());
    EXPECT_EQ(kept, key);
    QByteArray bytes = kept.toUtf8();
    SecretMemory::Wipe(bytes);
    EXPECT_TRUE(bytes.isEmpty());
    EXPECT_TRUE(opens(encrypted, kept));
}

// Once the connection has a key, the copies of it go with their use: the database object's
// when it is destroyed, the old key's when a conversion gives the file a new one, the entry
// field's when the prompt takes the typed key.
TEST_F(SecretMemoryTest, NoCopyOfAKeyOutlivesItsUse)
{
    // The scan finds a key that is still held.
    EXPECT_GT(ProcessSecrets::copiesAfter(kKeyUtf16, kKeyUtf8,
                                          [] {
                                              static QString held = QString::fromUtf16(kKeyUtf16);
                                              return !held.isEmpty();
                                          }),
              0);
    EXPECT_EQ(ProcessSecrets::copiesAfter(kKeyUtf16, kKeyUtf8,
                                          [&] {
                                              SQLiteDatabase db;
                                              db.DatabaseFile = encrypted;
                                              db.EncryptionKey = QString::fromUtf16(kKeyUtf16);
                                              return db.Connect() &&
                                                     db.SQLSelect(QStringLiteral("SELECT a FROM t")) != nullptr;
                                          }),
              0)
        << "a closed database's key";
    EXPECT_EQ(ProcessSecrets::copiesAfter(kKeyUtf16, kKeyUtf8,
                                          [&] {
                                              SQLiteDatabase db;
                                              db.DatabaseFile = plain;
                                              db.EncryptionKey = QString::fromUtf16(kKeyUtf16);
                                              return !db.Connect();
                                          }),
              0)
        << "a key that did not fit";
    const QString copy = dir.path(QStringLiteral("copy.sqlite"));
    ASSERT_TRUE(QFile::copy(encrypted, copy));
    EXPECT_EQ(ProcessSecrets::copiesAfter(kKeyUtf16, kKeyUtf8,
                                          [&] {
                                              static SQLiteDatabase db; // still open on the new key during the scan
                                              db.DatabaseFile = copy;
                                              db.EncryptionKey = QString::fromUtf16(kKeyUtf16);
                                              if (!db.Connect())
                                                  return false;
                                              db.Encrypt(QString::fromUtf16(kNewKeyUtf16));
                                              return db.ErrorCode() == 0;
                                          }),
              0)
        << "the key a conversion replaced";
    EXPECT_EQ(ProcessSecrets::copiesAfter(kNewKeyUtf16, kNewKeyUtf8,
                                          [&] {
                                              static SQLiteDatabase db; // still open on the plain file during the scan
                                              db.DatabaseFile = copy;
                                              db.EncryptionKey = QString::fromUtf16(kNewKeyUtf16);
                                              if (!db.Connect())
                                                  return false;
                                              db.Decrypt();
                                              return db.ErrorCode() == 0;
                                          }),
              0)
        << "the key a decryption removed";
}

// The field a key was typed into keeps no copy once the key is taken out of it, undo steps
// included: a wipe of the key taken leaves none, with the field still there.
TEST_F(SecretMemoryTest, AKeyTakenFromItsEntryFieldLeavesNoCopyThere)
{
    const auto typedAndTaken = [](bool wipeTaken) {
        return [wipeTaken] {
            auto *field = new platform::TextField; // kept during the scan
            field->setPassword(true);
            QString typing = QString::fromUtf16(kKeyUtf16);
            QTest::keyClicks(field->lineEdit(), typing);
            SecretMemory::Wipe(typing);
            // Corrected and typed again: the field's undo steps hold the key's characters too.
            QTest::keyClick(field->lineEdit(), Qt::Key_Backspace);
            QTest::keyClick(field->lineEdit(), Qt::Key_Y);
            static QString taken;
            taken = field->TakeText();
            if (taken != QStringView(kKeyUtf16) || !field->Text().isEmpty())
                return false;
            if (wipeTaken)
                SecretMemory::Wipe(taken);
            return true;
        };
    };
    // The key taken is the one copy: it is there while taken, and gone once wiped.
    EXPECT_EQ(ProcessSecrets::copiesAfter(kKeyUtf16, kKeyUtf8, typedAndTaken(false)), 1);
    EXPECT_EQ(ProcessSecrets::copiesAfter(kKeyUtf16, kKeyUtf8, typedAndTaken(true)), 0);
}

} // namespace
