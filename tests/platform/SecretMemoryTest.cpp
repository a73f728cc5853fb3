// An encryption key and what it decrypts stay out of core files and other programs' reach:
// the process is not dumpable once an encrypted file was opened (or a conversion ran), and a
// plain file leaves it as it was. Each case runs in a child of its own, which starts dumpable.
#include "platform/SQLCipher.h"
#include "platform/SQLiteDatabase.h"
#include "platform/SecretMemory.h"
#include "support/SqlFixture.h"
#include "support/TempDir.h"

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

} // namespace
