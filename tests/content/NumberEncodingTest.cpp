// Numbers on the Content page under a display encoding that is no ASCII superset (UTF-16), on a
// file the sqlite3 program made: the encoding relabels the texts only, so REALs show as the
// sqlite3 program prints them, a row written and read back keeps its REALs' very doubles and
// shows them as before, and a number typed into a REAL column is written as that number.
#include "content/ContentPage.h"
#include "content/setglobalvaluewindow.h"
#include "controls/FooterBarCanvas.h"
#include "core/SuperDatabaseClass.h"
#include "grid/listboxcanvasClass.h"
#include "grid/listboxcanvaseditcell.h"
#include "mainwindow/TABLEBROWSER.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/PushButton.h"
#include "platform/ui/RadioButton.h"
#include "platform/ui/TextArea.h"
#include "platform/ui/TextField.h"
#include "support/GridCells.h"
#include "support/QStringPrinting.h"
#include "support/ScriptedUI.h"
#include "support/SqlFixture.h"
#include "support/TempDir.h"
#include "contentrows/CONTENTCOMPLETIONTIMER.h"
#include "contentrows/ContentLoadState.h"
#include "recordwrites/RecordWrites.h"

#include <QtCore/QProcess>
#include <QtTest/QTest>
#include <gtest/gtest.h>

namespace {

const char kFixture[] = "CREATE TABLE m(id INTEGER PRIMARY KEY, r REAL, note TEXT, n INTEGER);"
                        "INSERT INTO m(r, note, n) VALUES (1261.3999999999999, 'Gr\xC3\xBC\xC3\x9F', 1),"
                        " (1.0, 'b', 2), (0.1, 'c', 3), (1.7976931348623157e308, 'd', 4);";

QStringList sqlite3(const QString &file, const QString &sql)
{
    QProcess run;
    run.start(QStringLiteral("sqlite3"), {file, sql});
    EXPECT_TRUE(run.waitForFinished(20000));
    EXPECT_EQ(run.exitCode(), 0) << run.readAllStandardError().toStdString();
    return QString::fromUtf8(run.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
}

class NumberEncoding : public ::testing::Test {
protected:
    void SetUp() override
    {
        ScriptedUI::instance().reset();
        path = temp.path(QStringLiteral("reals.sqlite"));
        sqlite3(path, QString::fromUtf8(kFixture));
        window = SqlFixture::openWindowOn(path);
        ASSERT_TRUE(window);
        window->mySuperDb->setAUTOCOMMIT(true);
        auto &chooser = window->ControlAs<platform::PopupMenu>(QStringLiteral("PopupMenu1"));
        for (int i = 0; i < chooser.ListCount(); ++i)
            if (chooser.List(i) == QStringLiteral("m"))
                chooser.setListIndex(i);
        ASSERT_EQ(chooser.Text(), QStringLiteral("m"));
        window->ControlAs<platform::TextField>(QStringLiteral("EditField4")).setText(QStringLiteral("0"));
        window->ControlAs<platform::TextField>(QStringLiteral("EditField3")).setText(QString());
        ContentPage::of(*window).loadrecordset(QString(), QString());
        const auto timer = ContentLoadState::of(*window).CLTaskTimer;
        ASSERT_TRUE(timer);
        ASSERT_TRUE(QTest::qWaitFor([&] { return timer->finished; }, 10000));
        QTest::qWait(50);
        ASSERT_EQ(grid().listcount(), 4);
        grid().setdisplayencoding(platform::Encodings::UTF16());
    }

    listboxcanvasClass &grid() { return window->Contentlistbox(); }

    int64_t column(const QString &heading) { return GridCells::column(grid(), heading); }

    QStringList cells(const QString &heading) { return GridCells::texts(grid(), heading); }

    // Types into a cell as the grid's edit handlers record it, writes the row and reads it back,
    // as the page does when the row is left.
    bool write(int64_t row, const QString &heading, const QString &text)
    {
        GridCells::type(grid(), row, column(heading), text);
        if (!RecordWrites::of(*window).updaterecord(row))
            return false;
        RecordWrites::of(*window).loadrecord(row, false);
        grid().dirtycols.Redim(0);
        grid().recordwasedited = false;
        return true;
    }

    TempDir temp;
    QString path;
    std::unique_ptr<TABLEBROWSER> window;
};

TEST_F(NumberEncoding, RealsShowTheirOneTextAndKeepTheirDoublesThroughAWrite)
{
    const QStringList printed = sqlite3(path, QStringLiteral("SELECT r FROM m ORDER BY id"));
    ASSERT_EQ(printed, QStringList({"1261.4", "1.0", "0.1", "1.79769313486232e+308"}));
    // The grid shows each REAL's one text, which reads back as the very double the file holds.
    const QStringList shown{"1261.3999999999999", "1.0", "0.1", "1.7976931348623157e+308"};
    EXPECT_EQ(cells(QStringLiteral("r")), shown);
    const QString note = platform::Encodings::UTF16().toUnicode(QByteArray("Gr\xC3\xBC\xC3\x9F"));
    EXPECT_EQ(cells(QStringLiteral("note")).value(0), note) << "a text's bytes, relabelled";
    EXPECT_EQ(grid().valuetext(0, column(QStringLiteral("r"))), QStringLiteral("1261.3999999999999"));

    // Opened in place, the REAL is edited in full; put away unchanged, it stays the number it was.
    grid().editcell(0, column(QStringLiteral("r")));
    EXPECT_EQ(grid().activecell->Text(), QStringLiteral("1261.3999999999999"));
    grid().hideTheEditcell();
    EXPECT_EQ(cells(QStringLiteral("r")), shown);
    EXPECT_EQ(grid().valuetext(0, column(QStringLiteral("r"))), QStringLiteral("1261.3999999999999"));

    // Another cell of the row written: the REAL stays the same double, in the file and the grid.
    const QString unchanged = QStringLiteral("SELECT typeof(r), r = 1261.3999999999999, hex(note) FROM m WHERE id = 1");
    ASSERT_TRUE(write(0, QStringLiteral("note"), QStringLiteral("x")));
    const QByteArray typed = platform::Encodings::UTF16().fromUnicode(QStringLiteral("x"));
    EXPECT_EQ(sqlite3(path, unchanged), QStringList({"real|1|" + QString::fromLatin1(typed.toHex().toUpper())}));
    EXPECT_EQ(cells(QStringLiteral("r")), shown);
    EXPECT_EQ(cells(QStringLiteral("note")).value(0), QStringLiteral("x"));
    EXPECT_EQ(grid().valuetext(0, column(QStringLiteral("r"))), QStringLiteral("1261.3999999999999"));

    // A number typed into the REAL column goes in as that number.
    ASSERT_TRUE(write(2, QStringLiteral("r"), QStringLiteral("0.30000000000000004")));
    EXPECT_EQ(sqlite3(path, QStringLiteral("SELECT typeof(r), r = 0.1 + 0.2 FROM m WHERE id = 3")),
              QStringList({"real|1"}));
    EXPECT_EQ(cells(QStringLiteral("r")).value(2), QStringLiteral("0.30000000000000004"));
    EXPECT_EQ(ScriptedUI::instance().messages, QStringList());
}

// Set Global Value over selected rows finds the written rows by their identities and appends to
// a number's digits; the column sums add the stored values as SQLite does.
TEST_F(NumberEncoding, SetGlobalValueAndSumsReadNumbersAsTheirDigits)
{
    grid().selected.Redim(grid().listcount() - 1);
    grid().selectedrows = platform::Array<int64_t>{0};
    for (int64_t row : {0, 2}) {
        grid().selected[row] = 1;
        grid().selectedrows.Append(row);
    }
    ScriptedUI::instance().dialogActions.push_back([](QDialog *dialog) {
        auto &sheet = dynamic_cast<setglobalvaluewindow &>(*dialog);
        for (int i = 0; i < sheet.PopupMenu1().ListCount(); ++i)
            if (sheet.PopupMenu1().List(i) == QLatin1String("n"))
                sheet.PopupMenu1().setListIndex(i);
        sheet.EditField1().setText(QStringLiteral("5"));
        sheet.RadioButton2().setValue(true);
        sheet.RadioButton5().setValue(true);
        sheet.PushButton1().Push();
    });
    window->ControlAs<FooterBarCanvas>(QStringLiteral("Canvas9")).push();
    ASSERT_TRUE(QTest::qWaitFor([&] { return setglobalvaluewindow::Current() == nullptr; }, 10000));
    const QStringList appended = {"1 5", "2", "3 5", "4"};
    EXPECT_EQ(sqlite3(path, QStringLiteral("SELECT n FROM m ORDER BY id")), appended);
    EXPECT_EQ(cells(QStringLiteral("n")), appended);

    window->ControlAs<FooterBarCanvas>(QStringLiteral("Canvas7")).push();
    ASSERT_TRUE(QTest::qWaitFor([&] { return grid().listcount() == 6; }, 10000));
    // As SQLite adds up the same values: "1 5" is no number and counts as the 1 it begins with,
    // which makes the sum total()'s REAL.
    EXPECT_EQ(sqlite3(path, QStringLiteral("SELECT total(n) FROM m")), QStringList({"10.0"}));
    EXPECT_EQ(grid().cell(5, column(QStringLiteral("n"))), QStringLiteral("10.0"));
    EXPECT_EQ(ScriptedUI::instance().messages, QStringList({"2 records were updated."}));
}

// Deleting selected rows finds them by their row ids, numbers whatever the display encoding.
TEST_F(NumberEncoding, DeletedRowsAreFoundByTheirRowIds)
{
    grid().selected.Redim(grid().listcount() - 1);
    grid().selectedrows = platform::Array<int64_t>{0};
    for (int64_t row : {1, 3}) {
        grid().selected[row] = 1;
        grid().selectedrows.Append(row);
    }
    ASSERT_TRUE(ContentPage::of(*window).deleteselectedcontentrows(false));
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return grid().listcount() == 2 || !ScriptedUI::instance().messages.isEmpty(); }, 10000));
    EXPECT_EQ(ScriptedUI::instance().messages, QStringList());
    EXPECT_EQ(sqlite3(path, QStringLiteral("SELECT id FROM m ORDER BY id")), QStringList({"1", "3"}));
    EXPECT_EQ(cells(QStringLiteral("n")), QStringList({"1", "3"}));
}

} // namespace
