// The import wizard on a real database file: the lists it shows for a file and a table, an
// import through the map with hostile names, and an import whose records partly fail, which
// must report the failures instead of success.
#include "core/Module1.h"
#include "core/SuperDatabaseClass.h"
#include "dialogs/GeneralApproval.h"
#include "importexport/ImportWizard.h"
#include "mainwindow/TABLEBROWSER.h"
#include "platform/CheckBox.h"
#include "platform/Listbox.h"
#include "platform/PushButton.h"
#include "support/Screenshot.h"
#include "support/ScriptedUI.h"
#include "support/SqlFixture.h"
#include "support/TempDir.h"

#include <QtCore/QFile>
#include <gtest/gtest.h>

namespace {

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Confirms the next modal question (the field count, or "View Errors").
void confirmNextDialog()
{
    ScriptedUI::instance().dialogActions.push_back([](QDialog *dialog) {
        if (auto *approval = qobject_cast<GeneralApproval *>(dialog))
            approval->PushButton1().Push();
    });
}

QStringList listRows(platform::Listbox &list)
{
    QStringList rows;
    for (int i = 0; i < list.ListCount(); ++i)
        rows << list.Cell(i, 0);
    return rows;
}

class ImportWizardTest : public ::testing::Test {
protected:
    void SetUp() override { ScriptedUI::instance().reset(); }
    void TearDown() override
    {
        if (ImportWizard *wizard = ImportWizard::Current())
            wizard->Close();
    }
    TempDir dir;
};

TEST_F(ImportWizardTest, ListsFileFieldsBesideTableColumns)
{
    const QString db = dir.path("w.sqlite");
    SqlFixture::run(db, "CREATE TABLE t(a, b, c, d, e);");
    const QString csv = dir.path("data.txt");
    writeFile(csv, "\"x\"\ty\tz\n1\t2\t3\n");
    auto window = SqlFixture::openWindowOn(db);
    ASSERT_TRUE(window);
    ImportWizard &wizard = ImportWizard::Shared();
    wizard.openFor(*window, "t", csv);
    EXPECT_EQ(wizard.Title(), QStringLiteral("Import t"));
    EXPECT_EQ(wizard.fieldseparator, QStringLiteral("\t")) << ".txt presets the tab";
    EXPECT_EQ(listRows(wizard.ListBox1()), (QStringList{"x", "y", "z", "", ""}));
    EXPECT_EQ(listRows(wizard.ListBox3()), (QStringList{"a", "b", "c", "d", "e"}));
    EXPECT_EQ(listRows(wizard.ListBox2()), QStringList(5, "*"));
    wizard.ListBox2().CellClick(wizard.ListBox2(), 1, 0, 5, 5);
    wizard.listyesmaps();
    ASSERT_EQ(wizard.yesmaps.Ubound(), 1);
    EXPECT_EQ(wizard.yesmaps[1], 2);
    EXPECT_EQ(wizard.fieldnames[1], QStringLiteral("\"b\""));
    saveScreenshot(&wizard, "ImportWizard");
}

TEST_F(ImportWizardTest, ImportsRecordsThroughTheMapWithBoundValues)
{
    const QString db = dir.path("w.sqlite");
    SqlFixture::run(db, "CREATE TABLE \"my \"\"t\"\"\"(\"na\"\"me\" TEXT, note TEXT);");
    const QString csv = dir.path("data.csv");
    writeFile(csv, "name,note\r\n\"O'Brien\",\"x'); DROP TABLE t;--\"\r\n\"multi\nline\",\"say \"\"hi\"\"\"\r\n");
    auto window = SqlFixture::openWindowOn(db);
    ASSERT_TRUE(window);
    ImportWizard &wizard = ImportWizard::Shared();
    wizard.openFor(*window, "my \"t\"", csv);
    wizard.CheckBox1().setValue(false);
    wizard.PushButton6().Push(); // Map All
    confirmNextDialog();
    wizard.PushButton1().Push(); // Import
    EXPECT_EQ(ImportWizard::Current(), nullptr) << "the wizard closes after the import";
    EXPECT_EQ(SqlFixture::column(db, "SELECT \"na\"\"me\" || '|' || note FROM \"my \"\"t\"\"\" ORDER BY rowid"),
              (QStringList{"O'Brien|x'); DROP TABLE t;--", "multi\nline|say \"hi\""}));
    EXPECT_EQ(ScriptedUI::instance().messages.last(), QStringLiteral("Successfully added 2 records."));
}

TEST_F(ImportWizardTest, FailedRecordsAreCountedAndReportedNotSuccess)
{
    const QString db = dir.path("w.sqlite");
    SqlFixture::run(db, "CREATE TABLE t(id INTEGER PRIMARY KEY, v TEXT NOT NULL CHECK (v <> 'bad'));");
    const QString csv = dir.path("data.csv");
    writeFile(csv, "1,ok\n2,bad\n1,dup\n3,fine");
    auto window = SqlFixture::openWindowOn(db);
    ASSERT_TRUE(window);
    ImportWizard &wizard = ImportWizard::Shared();
    wizard.openFor(*window, "t", csv);
    wizard.PushButton6().Push();
    confirmNextDialog();
    wizard.PushButton1().Push();
    EXPECT_EQ(SqlFixture::column(db, "SELECT id || v FROM t ORDER BY id"), (QStringList{"1ok", "3fine"}));
    EXPECT_TRUE(ScriptedUI::instance().messages.contains(QStringLiteral("Added 2 records, 2 failed.")))
        << ScriptedUI::instance().messages.join(" | ").toStdString();
    for (const QString &message : ScriptedUI::instance().messages)
        EXPECT_FALSE(message.startsWith(QStringLiteral("Successfully"))) << message.toStdString();
}

TEST_F(ImportWizardTest, NoMapOrDeclinedCountImportsNothing)
{
    const QString db = dir.path("w.sqlite");
    SqlFixture::run(db, "CREATE TABLE t(a);");
    const QString csv = dir.path("data.csv");
    writeFile(csv, "1\n2\n");
    auto window = SqlFixture::openWindowOn(db);
    ASSERT_TRUE(window);
    ImportWizard::Shared().openFor(*window, "t", csv);
    ImportWizard::Shared().PushButton1().Push();
    EXPECT_EQ(ScriptedUI::instance().messages.last(), QStringLiteral("No map was created.  Import is aborted."));
    ImportWizard &again = ImportWizard::Shared();
    again.openFor(*window, "t", csv);
    again.PushButton6().Push();
    again.PushButton1().Push(); // the field-count question is closed unanswered
    EXPECT_EQ(SqlFixture::value(db, "SELECT count(*) FROM t"), QStringLiteral("0"));
}

} // namespace
