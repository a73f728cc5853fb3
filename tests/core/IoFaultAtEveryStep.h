#pragma once
// The fixture of the tests that run a path changing a user's file once per file-changing call
// it makes, with an I/O error injected from that call on (a disk that fills or breaks midway).
// After every run the file must open, pass its integrity check and hold exactly what it held
// before, or, where the path reported success, exactly what the path makes; a run that met an
// error never reports success.
#include "support/FailingVfs.h"
#include "support/QStringPrinting.h"
#include "support/SqlFixture.h"
#include "support/TempDir.h"

#include <QtCore/QFile>
#include <QtCore/QProcess>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

class TABLEBROWSER;

class IoFaultAtEveryStep : public ::testing::Test {
protected:
    // A change on the file at `path`; true when it reported success to the user.
    using Change = std::function<bool(const QString &path)>;

    // A small shop: a table with a key, a check, an index and a trigger writing a second table.
    static constexpr const char *kShop = R"(
CREATE TABLE orders(id INTEGER PRIMARY KEY, item TEXT NOT NULL, qty INTEGER CHECK (qty >= 0));
INSERT INTO orders VALUES (1, 'pen', 3), (2, 'ink', 0), (3, 'cap', 12);
CREATE INDEX orders_item ON orders(item);
CREATE TABLE log(msg TEXT);
CREATE TRIGGER orders_log AFTER INSERT ON orders BEGIN INSERT INTO log VALUES (new.item); END;
)";

    // Everything the file holds, as the sqlite3 program dumps it.
    static QString dump(const QString &file)
    {
        QProcess sqlite;
        sqlite.start(QStringLiteral("sqlite3"), {file, QStringLiteral(".dump")});
        sqlite.waitForFinished(30000);
        return QString::fromUtf8(sqlite.readAllStandardOutput());
    }

    // Runs `change` on a fresh copy of kShop (and `extraSchema`) once without faults (to learn
    // its steps and what it makes), then once per step with the error from that step on.
    // A path that may keep part of its work when it says exactly what it kept gives
    // `honestPartial`, which tells whether the file after a failed run matches its report.
    void runAtEveryStep(const Change &change, const std::function<bool()> &honestPartial = {})
    {
        const QString before = freshFile();
        vfs.countOnly();
        ASSERT_TRUE(change(path)) << "the change fails even without faults";
        const int steps = vfs.calls();
        const QString after = dump(path);
        ASSERT_NE(after, before) << "the change changed nothing";
        ASSERT_GT(steps, 0);
        for (int step = 1; step <= steps; ++step) {
            freshFile();
            vfs.failFrom(step);
            const bool reported = change(path);
            const bool injected = vfs.injected();
            vfs.countOnly();
            EXPECT_EQ(SqlFixture::value(path, QStringLiteral("PRAGMA integrity_check")), QStringLiteral("ok"))
                << "step " << step;
            const QString held = dump(path);
            if (injected) {
                EXPECT_FALSE(reported) << "success reported after an I/O error at step " << step << " of " << steps;
            }
            if (reported) {
                EXPECT_EQ(held, after) << "step " << step;
            } else if (!honestPartial || held == before) {
                EXPECT_EQ(held, before) << "a failed change left part of itself at step " << step;
            } else {
                EXPECT_TRUE(honestPartial()) << "the report does not match the file at step " << step;
            }
        }
    }

    // A main window on the file in autocommit mode, as a user opens it, with the scripted UI
    // cleared; null when the file does not open.
    static std::unique_ptr<TABLEBROWSER> openWindow(const QString &file);

    QString freshFile()
    {
        vfs.countOnly();
        QFile::remove(path);
        QFile::remove(path + QStringLiteral("-journal"));
        SqlFixture::run(path, QString::fromUtf8(kShop) + extraSchema);
        return dump(path);
    }

    TempDir dir;
    QString path = dir.path(QStringLiteral("shop.sqlite"));
    // More of the file's schema for a path that needs it (a view to drop).
    QString extraSchema;
    FailingVfs vfs;
};
