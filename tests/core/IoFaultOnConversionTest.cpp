// Encrypt and Decrypt, the conversion that rewrites the whole file, run with an I/O error at
// every step in turn (in the system SQLite and in SQLCipher alike). After each run the file
// opens with the key the report implies (the old one after a failure) and holds every row, and
// no copy of the conversion is left beside it.
#include "core/IoFaultAtEveryStep.h"
#include "platform/sqlite/RecordSet.h"
#include "platform/sqlite/SQLiteDatabase.h"

#include <QtCore/QDir>
#include <QtCore/QFile>

#include <gtest/gtest.h>

namespace {

const QString kKey = QStringLiteral("s3cret 'key'");

// The file's schema and every row of its tables, read with `key`, after its integrity check;
// a text saying why when the file does not open or is damaged.
QString contents(const QString &file, const QString &key)
{
    platform::SQLiteDatabase db;
    db.DatabaseFile = file;
    db.EncryptionKey = key;
    if (!db.Connect())
        return QStringLiteral("<does not open: %1>").arg(db.ErrorMessage());
    QStringList lines;
    for (const char *query :
         {"PRAGMA integrity_check", "SELECT type || ' ' || name || ' ' || sql FROM sqlite_master ORDER BY name",
          "SELECT quote(id) || quote(item) || quote(qty) FROM orders ORDER BY id",
          "SELECT quote(msg) FROM log ORDER BY rowid"}) {
        platform::RecordSetRef rows = db.SQLSelect(QString::fromLatin1(query));
        if (!rows) {
            lines << QStringLiteral("<failed: %1>").arg(db.ErrorMessage());
            continue;
        }
        for (; !rows->EOF_(); rows->MoveNext())
            lines << rows->IdxField(1).StringValue();
    }
    db.Close();
    return lines.join(u'\n');
}

class IoFaultOnConversion : public IoFaultAtEveryStep {
protected:
    // Copies the conversion makes beside the file are hidden files named after it.
    QStringList leftovers() const
    {
        return QDir(dir.root()).entryList({QStringLiteral(".shop.sqlite.*")}, QDir::Files | QDir::Hidden);
    }

    // Converts a fresh kShop file from `fromKey` to `toKey` once per step with the error from
    // that step on, and checks the file after each run. The file is made (and encrypted) once;
    // each run starts from a copy of its bytes, since a key's derivation is the slow part.
    void convertAtEveryStep(const QString &fromKey, const QString &toKey)
    {
        const QString start = dir.path(QStringLiteral("start.sqlite"));
        const auto fresh = [&] {
            vfs.countOnly();
            QFile::remove(path);
            QFile::remove(path + QStringLiteral("-journal"));
            ASSERT_TRUE(QFile::copy(start, path));
        };
        freshFile();
        if (!fromKey.isEmpty()) {
            platform::SQLiteDatabase db;
            db.DatabaseFile = path;
            ASSERT_TRUE(db.Connect());
            db.Encrypt(fromKey);
            ASSERT_EQ(db.ErrorCode(), 0) << db.ErrorMessage().toStdString();
            db.Close();
        }
        ASSERT_TRUE(QFile::copy(path, start));
        QString message;
        const auto convert = [&] {
            platform::SQLiteDatabase db;
            db.DatabaseFile = path;
            db.EncryptionKey = fromKey;
            if (!db.Connect())
                return false;
            toKey.isEmpty() ? db.Decrypt() : db.Encrypt(toKey);
            message = db.ErrorMessage();
            const bool converted = db.ErrorCode() == 0;
            db.Close();
            return converted;
        };
        fresh();
        const QString held = contents(path, fromKey);
        ASSERT_TRUE(held.startsWith(QStringLiteral("ok\n"))) << held.toStdString();
        vfs.countOnly();
        ASSERT_TRUE(convert()) << message.toStdString();
        const int steps = vfs.calls();
        ASSERT_EQ(contents(path, toKey), held);
        ASSERT_GT(steps, 0);
        for (int step = 1; step <= steps; ++step) {
            fresh();
            vfs.failFrom(step);
            const bool reported = convert();
            const bool injected = vfs.injected();
            vfs.countOnly();
            if (injected) {
                EXPECT_FALSE(reported) << "success reported after an I/O error at step " << step << " of " << steps;
            }
            // A conversion that replaced the file but could not reopen it says so.
            const bool replaced = reported || message.startsWith(QStringLiteral("The database was converted but"));
            EXPECT_EQ(contents(path, replaced ? toKey : fromKey), held)
                << "step " << step << ": " << message.toStdString();
            EXPECT_EQ(leftovers(), QStringList()) << "step " << step;
        }
    }
};

TEST_F(IoFaultOnConversion, Encrypt) { convertAtEveryStep(QString(), kKey); }

TEST_F(IoFaultOnConversion, Decrypt) { convertAtEveryStep(kKey, QString()); }

TEST_F(IoFaultOnConversion, Rekey) { convertAtEveryStep(kKey, QStringLiteral("another")); }

} // namespace
