// The import wizard opened on a data file whose first line is very long (a million fields and
// more, no line end): the window keeps answering while the wizard reads the line, Escape
// during the read closes the wizard at once, and a line beyond the memory the program may use
// is refused with a message. A timer that asks for every turn of the event loop notes the
// longest time the window handled nothing.
#include "journeys/FileCheck.h"
#include "journeys/Journey.h"

#include "importexport/ImportWizard.h"
#include "mainwindow/TABLEBROWSER.h"
#include "platform/ui/Listbox.h"
#include "platform/ui/PushButton.h"
#include "support/EventLoopGaps.h"
#include "support/SqlFixture.h"

#include <QtCore/QFile>
#include <QtCore/QTimer>
#include <QtTest/QTest>

namespace {

// A wizard that reads the line on the window's thread stopped it for 5.3-6.9 s on the 50 MB line
// (measured on a machine at load 40); reading it on its own thread there, the longest gap was
// 20-40 ms. The 5 MB line's read is too short to tell (the goal of a tenth of a second is the
// import_export bench's "import first-line stall ms").
constexpr double kLongestGapMs = 1500;

class LongFirstLineJourney : public Journey {
protected:
    // One line of `fields` four-byte fields ("<prefix>000", "<prefix>001", ...), comma
    // separated, with no line end.
    QString writeWideFile(const QString &name, qsizetype fields, char prefix)
    {
        const QString file = path(name);
        QFile data(file);
        EXPECT_TRUE(data.open(QIODevice::WriteOnly));
        QByteArray chunk;
        for (qsizetype i = 0; i < fields; ++i) {
            chunk += prefix + QByteArray::number(i % 1000).rightJustified(3, '0');
            if (i + 1 < fields)
                chunk += ',';
            if (chunk.size() > (1 << 20))
                data.write(std::exchange(chunk, QByteArray()));
        }
        data.write(chunk);
        return file;
    }

    TABLEBROWSER &launchOnTable()
    {
        database = path(QStringLiteral("wide.sqlite"));
        SqlFixture::run(database, QStringLiteral("CREATE TABLE t(a TEXT, b TEXT, c TEXT);"));
        launch({database});
        TABLEBROWSER &window = front();
        EXPECT_TRUE(chooseTable(window, QStringLiteral("t")));
        return window;
    }

    // File > Import > CSV / TAB... on `file`, the table confirmed in the chooser; the wizard.
    ImportWizard *openWizard(TABLEBROWSER &window, const QString &file)
    {
        answerNextDialog(QString(), QStringLiteral("OK"));
        ui().openFiles.push_back(file);
        menu(window, {QStringLiteral("File"), QStringLiteral("Import"), QStringLiteral("CSV / TAB...")});
        waitFor([] { return shownWindow<ImportWizard>() != nullptr; }, 5000);
        return shownWindow<ImportWizard>();
    }

    static bool listsNames(ImportWizard &wizard, const QStringList &names)
    {
        QStringList shown;
        for (int i = 0; i < wizard.ListBox1().ListCount(); ++i)
            shown << wizard.ListBox1().Cell(i, 0);
        return shown == names;
    }

    QString database;
};

TEST_F(LongFirstLineJourney, TheWindowAnswersWhileTheWizardReadsALongFirstLine)
{
    struct Case {
        const char *name;
        qsizetype fields; // of four bytes and a comma each: 5 MB and 50 MB
    };
    const Case cases[] = {{"five-mb.csv", 1000000}, {"fifty-mb.csv", 10000000}};
    TABLEBROWSER &window = launchOnTable();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = writeWideFile(QString::fromLatin1(c.name), c.fields, 'f');
        EventLoopGaps gaps;
        gaps.start();
        ImportWizard *wizard = openWizard(window, file);
        ASSERT_NE(wizard, nullptr);
        // The fields beyond the table's three columns cannot be mapped and are not listed.
        const QStringList names{QStringLiteral("f000"), QStringLiteral("f001"), QStringLiteral("f002")};
        ASSERT_TRUE(waitFor([&] { return listsNames(*wizard, names); }, 120000));
        EXPECT_LT(gaps.stopMs(), kLongestGapMs) << "the window stopped answering while the wizard read the line";
        clickControl(*wizard, mapAllButton());
        answerNextDialog(QString(), QStringLiteral("IMPORT"));
        gaps.start();
        clickControl(*wizard, importButton());
        ASSERT_TRUE(waitFor([] { return shownWindow<ImportWizard>() == nullptr; }, 120000));
        EXPECT_LT(gaps.stopMs(), kLongestGapMs) << "the window stopped answering while the import started";
        ASSERT_FALSE(dialogTexts.isEmpty());
        EXPECT_TRUE(dialogTexts.last().contains(QStringLiteral(" having %1 fields per record").arg(c.fields)))
            << dialogTexts.last().toStdString();
        const QStringList commit{QStringLiteral("Edit"), QStringLiteral("Commit Transaction")};
        if (menuEnabled(window, commit))
            menu(window, commit);
        settle(200);
        EXPECT_EQ(FileCheck::rows(database, QStringLiteral("SELECT a, b, c FROM t")),
                  QStringList{QStringLiteral("f000|f001|f002")});
        SqlFixture::run(database, QStringLiteral("DELETE FROM t;"));
    }
}

TEST_F(LongFirstLineJourney, EscapeDuringTheReadClosesTheWizardAndItsReadLeavesNoTrace)
{
    TABLEBROWSER &window = launchOnTable();
    const QString first = writeWideFile(QStringLiteral("first.csv"), 10000000, 'a');
    const QString second = writeWideFile(QStringLiteral("second.csv"), 1000000, 'b');
    // Escape is pressed from a timer as soon as the wizard shows, as a user presses it.
    QString listedAtEscape;
    bool pressed = false;
    QTimer watch;
    watch.setInterval(10);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        auto *shown = shownWindow<ImportWizard>();
        if (pressed || !shown)
            return;
        pressed = true;
        listedAtEscape = shown->ListBox1().Cell(0, 0);
        QTest::keyClick(shown, Qt::Key_Escape);
    });
    watch.start();
    EventLoopGaps gaps;
    gaps.start();
    openWizard(window, first);
    // An Escape that waits for the read waits seconds for the 50 MB line.
    ASSERT_TRUE(waitFor([&] { return pressed && shownWindow<ImportWizard>() == nullptr; }, 2000))
        << "Escape did not close the wizard during its read";
    EXPECT_LT(gaps.stopMs(), kLongestGapMs);
    watch.stop();
    EXPECT_EQ(listedAtEscape, QStringLiteral("Reading the data file..."));
    ImportWizard *wizard = openWizard(window, second);
    ASSERT_NE(wizard, nullptr);
    const QStringList names{QStringLiteral("b000"), QStringLiteral("b001"), QStringLiteral("b002")};
    ASSERT_TRUE(waitFor([&] { return listsNames(*wizard, names); }, 120000));
    // Whatever became of the first read, it never reaches the wizard that followed.
    settle(3000);
    EXPECT_TRUE(listsNames(*wizard, names));
    EXPECT_TRUE(ui().messages.isEmpty()) << ui().messages.join('|').toStdString();
}

TEST_F(LongFirstLineJourney, AFirstLineBeyondTheMemoryBudgetIsRefusedWithAMessage)
{
    TABLEBROWSER &window = launchOnTable();
    const QString file = writeWideFile(QStringLiteral("huge.csv"), 10000000, 'h');
    qputenv("QS_MEMORY_LIMIT", QByteArray::number(16 << 20));
    ImportWizard *wizard = openWizard(window, file);
    ASSERT_NE(wizard, nullptr);
    const bool told = waitFor([&] { return !ui().messages.isEmpty(); }, 120000);
    qunsetenv("QS_MEMORY_LIMIT");
    ASSERT_TRUE(told);
    EXPECT_EQ(ui().messages, QStringList{ImportWizard::firstLineTooLongMessage()});
    // Nothing of the line is listed, and there is nothing to import.
    EXPECT_TRUE(listsNames(*wizard, {QString(), QString(), QString()}));
    EXPECT_FALSE(wizard->PushButton1().Enabled());
    QTest::keyClick(wizard, Qt::Key_Escape);
    EXPECT_TRUE(waitFor([] { return shownWindow<ImportWizard>() == nullptr; }, 3000));
    EXPECT_EQ(FileCheck::rows(database, QStringLiteral("SELECT count(*) FROM t")), QStringList{QStringLiteral("0")});
}

} // namespace
