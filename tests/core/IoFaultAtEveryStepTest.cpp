// The table rebuild and the CSV import, each run with an I/O error at every step in turn.
#include "app/MainWindowImportTarget.h"
#include "core/IoFaultAtEveryStep.h"
#include "core/SQLiteDatabaseClass.h"
#include "core/SuperDatabaseClass.h"
#include "dialogs/GeneralApproval.h"
#include "importexport/ImportWizard.h"
#include "mainwindow/TABLEBROWSER.h"
#include "platform/ui/PushButton.h"
#include "platform/sqlite/SQLiteDatabase.h"
#include "support/ScriptedUI.h"
#include "schema/DatabaseRebuildConnection.h"
#include "schema/TableRebuild.h"

#include <QtCore/QFile>
#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace {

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
                         QStringLiteral("(id INTEGER PRIMARY KEY, qty INTEGER CHECK (qty >= 0), item TEXT NOT NULL)"),
                         TableRebuildPlan::Copy::ByName, QString()});
        db.Close();
        return failure.isEmpty();
    });
}

// A drop of a field that a table constraint names is tried without it and refused, then a field
// that nothing uses is dropped: with an error at any step of either, the file is as it was and
// nothing reports success.
TEST_F(IoFaultAtEveryStep, RefusedFieldDropThenAPlainOne)
{
    extraSchema = QStringLiteral("CREATE TABLE pair(p INTEGER, q INTEGER, r TEXT, CONSTRAINT uq UNIQUE (p, q));"
                                 "INSERT INTO pair VALUES (1, 2, 'a'), (1, 3, NULL);");
    runAtEveryStep([](const QString &file) {
        platform::SQLiteDatabase db;
        db.DatabaseFile = file;
        if (!db.Connect())
            return false;
        DatabaseRebuildConnection connection(db);
        const QString refusal =
            TableRebuild::run(connection, {QStringLiteral("pair"), QStringLiteral("(q INTEGER, r TEXT)"),
                                           TableRebuildPlan::Copy::ByName, QStringLiteral("p")});
        const bool refused =
            refusal.startsWith(QStringLiteral("The field p cannot be removed: named by CONSTRAINT uq UNIQUE (p, q)."));
        const QString failure =
            refused
                ? TableRebuild::run(connection, {QStringLiteral("pair"),
                                                 QStringLiteral("(p INTEGER, q INTEGER, CONSTRAINT uq UNIQUE (p, q))"),
                                                 TableRebuildPlan::Copy::ByName, QStringLiteral("r")})
                : refusal;
        db.Close();
        return refused && failure.isEmpty();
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
    runAtEveryStep(
        [&](const QString &file) {
            auto window = openWindow(file);
            if (!window)
                return false;
            ImportWizard &wizard = ImportWizard::Shared();
            wizard.openFor(MainWindowImportTarget::of(*window), QStringLiteral("orders"), csv);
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
        // An import that stopped says how many records it added, or that it added none: the table
        // holds exactly those.
        [&] {
            const int added = SqlFixture::value(path, QStringLiteral("SELECT count(*) - 3 FROM orders")).toInt();
            const QStringList &messages = ScriptedUI::instance().messages;
            if (!messages.filter(QStringLiteral("Nothing was imported; the table is as it was.")).isEmpty())
                return added == 0;
            return !messages.filter(QStringLiteral("Added %1 records,").arg(added)).isEmpty();
        });
}

} // namespace
