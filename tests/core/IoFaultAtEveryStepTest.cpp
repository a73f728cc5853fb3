// The paths that change a user's file, each run once per file-changing call it makes with an
// I/O error injected from that call on (a disk that fills or breaks midway). After every run the
// file must open, pass its integrity check and hold exactly what it held before, or, where the
// path reported success, exactly what the path makes; a run that met an error never reports
// success.
#include "core/SQLiteDatabaseClass.h"
#include "core/SuperDatabaseClass.h"
#include "dialogs/GeneralApproval.h"
#include "importexport/ImportWizard.h"
#include "mainwindow/TABLEBROWSER.h"
#include "platform/PushButton.h"
#include "platform/SQLiteDatabase.h"
#include "support/FailingVfs.h"
#include "support/QStringPrinting.h"
#include "support/ScriptedUI.h"
#include "support/SqlFixture.h"
#include "support/TempDir.h"
#include "tasks/DatabaseRebuildConnection.h"
#include "tasks/TableRebuild.h"

#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <functional>

namespace {

const char *const kShop = R"(
CREATE TABLE orders(id INTEGER PRIMARY KEY, item TEXT NOT NULL, qty INTEGER CHECK (qty >= 0));
INSERT INTO orders VALUES (1, 'pen', 3), (2, 'ink', 0), (3, 'cap', 12);
CREATE INDEX orders_item ON orders(item);
CREATE TABLE log(msg TEXT);
CREATE TRIGGER orders_log AFTER INSERT ON orders BEGIN INSERT INTO log VALUES (new.item); END;
)";

// Everything the file holds, as the sqlite3 program dumps it.
QString dump(const QString &path)
{
    QProcess sqlite;
    sqlite.start(QStringLiteral("sqlite3"), {path, QStringLiteral(".dump")});
    sqlite.waitForFinished(30000);
    return QString::fromUtf8(sqlite.readAllStandardOutput());
}

class IoFaultAtEveryStep : public ::testing::Test {
protected:
    // A change on the file at `path`; true when it reported success to the user.
    using Change = std::function<bool(const QString &path)>;

    // Runs `change` on a fresh copy of kShop once without faults (to learn its steps and what
    // it makes), then once per step with the error from that step on.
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
            if (injected)
                EXPECT_FALSE(reported) << "success reported after an I/O error at step " << step << " of " << steps;
            if (reported)
                EXPECT_EQ(held, after) << "step " << step;
            else if (!honestPartial || held == before)
                EXPECT_EQ(held, before) << "a failed change left part of itself at step " << step;
            else
                EXPECT_TRUE(honestPartial()) << "the report does not match the file at step " << step;
        }
    }

    QString freshFile()
    {
        vfs.countOnly();
        QFile::remove(path);
        QFile::remove(path + QStringLiteral("-journal"));
        SqlFixture::run(path, QString::fromUtf8(kShop));
        return dump(path);
    }

    TempDir dir;
    QString path = dir.path(QStringLiteral("shop.sqlite"));
    FailingVfs vfs;
};

// The rebuild behind adding, changing, dropping and reordering fields.
TEST_F(IoFaultAtEveryStep, TableRebuild)
{
    runAtEveryStep([](const QString &file) {
        platform::SQLiteDatabase db;
        db.DatabaseFile = file;
        if (!db.Connect())
            return false;
        DatabaseRebuildConnection connection(db);
        const QString failure = TableRebuild::run(
            connection, {QStringLiteral("orders"),
                         QStringLiteral("(id INTEGER PRIMARY KEY, qty INTEGER CHECK (qty >= 0), item TEXT NOT NULL)")});
        db.Close();
        return failure.isEmpty();
    });
}

// A CSV import through the import wizard, as the user runs it; success is what the user is told.
TEST_F(IoFaultAtEveryStep, CsvImport)
{
    const QString csv = dir.path(QStringLiteral("more.csv"));
    {
        QFile out(csv);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write("10,box,1\n11,tape,2\n12,glue,5\n");
    }
    runAtEveryStep([&](const QString &file) {
        ScriptedUI::instance().reset();
        auto window = SqlFixture::openWindowOn(file);
        if (!window)
            return false;
        window->mySuperDb->setAUTOCOMMIT(true);
        ImportWizard &wizard = ImportWizard::Shared();
        wizard.openFor(*window, QStringLiteral("orders"), csv);
        wizard.PushButton6().Push(); // Map All
        ScriptedUI::instance().dialogActions.push_back([](QDialog *dialog) {
            if (auto *approval = qobject_cast<GeneralApproval *>(dialog))
                approval->PushButton1().Push();
        });
        wizard.PushButton1().Push(); // Import
        if (ImportWizard *open = ImportWizard::Current())
            open->Close();
        window->myrealdb->Close();
        window.reset();
        return ScriptedUI::instance().messages.contains(QStringLiteral("Successfully added 3 records."));
    },
    // An import that stopped says how many records it added: the table holds exactly those.
    [&] {
        const int added = SqlFixture::value(path, QStringLiteral("SELECT count(*) - 3 FROM orders")).toInt();
        const QStringList &messages = ScriptedUI::instance().messages;
        return !messages.filter(QStringLiteral("Added %1 records,").arg(added)).isEmpty();
    });
}

} // namespace
