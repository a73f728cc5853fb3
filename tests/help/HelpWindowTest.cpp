// The help window on a real help file: topics listed, a click shows the topic's text, reader
// and author modes, Save writing the model back, the splitter, the grip, Escape.
#include "BuildPaths.h"
#include "controls/FooterBarCanvas.h"
#include "help/HelpFileFormat.h"
#include "help/HelpWindow.h"
#include "help/SQLitehelpfile.h"
#include "platform/ui/Listbox.h"
#include "platform/ui/PushButton.h"
#include "platform/ui/TextArea.h"
#include "resources/ResourcesFolder.h"
#include "support/QStringPrinting.h"
#include "support/Screenshot.h"
#include "support/ScriptedUI.h"
#include "support/TempDir.h"

#include <QtCore/QFile>
#include <QtTest/QTest>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTreeWidget>
#include <gtest/gtest.h>

namespace {
const QString CR(QChar(13));

class HelpWindowTest : public ::testing::Test {
protected:
    // USER decides between reader and author mode, so it is set here, before a test first asks for
    // the window. Tests of author mode set it again before their first call of Shared().
    void SetUp() override
    {
        ScriptedUI::instance().reset();
        savedUser_ = qgetenv("USER");
        qputenv("USER", "reader");
        // The last topic has no DETAIL line on purpose: the model gets three topics and two texts.
        // The out-of-bounds messages expected further down depend on this gap.
        writeHelpFile(
            "MAIN TOPIC: Getting Started\nDETAIL: Line one|Line two\nSUBTOPIC: Opening\nDETAIL: Open a file.\n"
            "MAIN TOPIC: Orphan");
    }
    void TearDown() override
    {
        // Shared() hands back an open window without reloading it, so a window left open would
        // carry its topics and mode into the next test.
        if (helpWindowOpen())
            HelpWindow::Shared().Close();
        ResourcesFolder::setOverride(QString());
        HelpTextCache::resetForTests();
        qputenv("USER", savedUser_);
    }

    // ASSERT_TRUE returns from this helper only. Called from SetUp, its failure is fatal there,
    // and gtest then skips the test body.
    void writeHelpFile(const QByteArray &text)
    {
        QFile file(dir_.path("SQLitehelpfile.txt"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
        file.close();
        // The override and the cache reset come after the file is closed, so that the next read
        // takes the finished file and not a text kept from before.
        ResourcesFolder::setOverride(dir_.root());
        HelpTextCache::resetForTests();
    }

    static bool helpWindowOpen() { return !QApplication::topLevelWidgets().isEmpty() && openHelp() != nullptr; }
    // Looks through the application's widgets instead of calling Shared(), which supplies a window
    // even when none is open. A closed window can still be in the list, hence the IsClosed() test.
    static HelpWindow *openHelp()
    {
        for (QWidget *widget : QApplication::topLevelWidgets())
            if (auto *help = qobject_cast<HelpWindow *>(widget); help && !help->IsClosed())
                return help;
        return nullptr;
    }

    // Clicks near the left end of the row, where a user sees it: the row's rectangle spans its
    // whole column, which reaches beyond the list's visible width.
    static void clickRow(HelpWindow &help, int row)
    {
        QTreeWidget *tree = help.ListBox1().tree();
        const QRect rect = tree->visualItemRect(tree->topLevelItem(row));
        // The row rectangle is in viewport coordinates and item views take their mouse events
        // there, so the click goes to the viewport and not to the tree itself.
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, QPoint(10, rect.center().y()));
    }

    TempDir dir_;
    QByteArray savedUser_;
};

TEST_F(HelpWindowTest, ListsTopicsAndShowsTheClickedTopicsText)
{
    HelpWindow &help = HelpWindow::Shared();
    help.Show();
    ASSERT_EQ(help.ListBox1().ListCount(), 3);
    EXPECT_EQ(help.ListBox1().Cell(1, 0), "   Opening");
    EXPECT_EQ(help.ListBox1().ListIndex(), 0) << "help opens on its first topic";
    EXPECT_EQ(help.EditField1().Text(), "Line one\nLine two");

    // Row 0 is already selected when the window opens. Going to row 1 first makes the second click
    // a real change that has to load the text again.
    clickRow(help, 1);
    clickRow(help, 0);
    EXPECT_EQ(help.EditField1().Text(), "Line one\nLine two");
    // The field shows LF where the model holds CR, so a text copied back from the field would show
    // up here as a changed line break.
    EXPECT_EQ(help.contents[0], "Line one" + CR + "Line two") << "showing a topic stores nothing";
    saveScreenshot(&help, "help_window");

    // Row 2 asks for contents[2] while only two texts exist. The error is reported and the field
    // keeps the text of the topic shown before.
    clickRow(help, 2); // the topic without a DETAIL line
    EXPECT_EQ(ScriptedUI::instance().messages, QStringList{"showhelptopic Out Of Bounds"});
    EXPECT_EQ(help.EditField1().Text(), "Line one\nLine two");
}

// The arrow keys move the selection, and the text follows it; enlarged by its grip, the
// window keeps Close on its rail at the bottom.
TEST_F(HelpWindowTest, ArrowKeysShowTheSelectedTopicAndCloseStaysOnTheRail)
{
    HelpWindow &help = HelpWindow::Shared();
    help.Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&help));
    clickRow(help, 0);
    EXPECT_EQ(help.EditField1().Text(), "Line one\nLine two");
    QTest::keyClick(help.ListBox1().tree(), Qt::Key_Down);
    EXPECT_EQ(help.ListBox1().ListIndex(), 1);
    EXPECT_EQ(help.EditField1().Text(), "Open a file.");
    QTest::keyClick(help.ListBox1().tree(), Qt::Key_Up);
    EXPECT_EQ(help.EditField1().Text(), "Line one\nLine two");

    const auto &rail = help.ControlAs<platform::Control>(QStringLiteral("Canvas3"));
    // The distance is taken before the resize, so the later check holds wherever the rail ends up.
    const int closeAboveRail = help.PushButton2().Top() - rail.Top();
    // startx and starty are the anchor a grip step measures from. The step to (1150, 1200) adds
    // 200 to the height, 445 + 200 = 645, and the rail then sits 36 above the bottom edge.
    help.startx = 1000;
    help.starty = 1000;
    help.gripStep({1150, 1200});
    EXPECT_EQ(help.Height(), 645);
    EXPECT_EQ(rail.Top(), 609);
    EXPECT_EQ(help.PushButton2().Top() - rail.Top(), closeAboveRail) << "Close left the rail";
    saveScreenshot(&help, "help_window_enlarged");
}

TEST_F(HelpWindowTest, ReaderModeShowsOnlyCloseAndSecondCommandKeepsTheWindow)
{
    HelpWindow &help = HelpWindow::Shared();
    help.Show();
    EXPECT_FALSE(help.authormode());
    EXPECT_TRUE(help.PushButton2().Visible());
    EXPECT_FALSE(help.PushButton1().Visible() || help.PushButton3().Visible() || help.PushButton4().Visible());
    EXPECT_TRUE(help.EditField1().ReadOnly());
    EXPECT_FALSE(help.ListBox1().EnableDragReorder());

    // The extra entry exists only in this window's model, not in the file, so a reload by the
    // second Shared() would lose it.
    help.topics << "marker";
    EXPECT_EQ(&HelpWindow::Shared(), &help);
    EXPECT_EQ(help.topics.last(), "marker") << "no reload for an open window";

    QTest::keyClick(&help, Qt::Key_Escape);
    EXPECT_TRUE(help.IsClosed());
}

TEST_F(HelpWindowTest, AuthorEditsAreSavedAsAHelpFile)
{
    // The name holds the other author test's USER value in different letter case and inside a
    // longer text, and it must still switch author mode on.
    qputenv("USER", "Mr.QuorHelp.Writer");
    HelpWindow &help = HelpWindow::Shared();
    // Saving into a folder of its own keeps the result apart from the file the window was loaded
    // from.
    help.savefolder = dir_.path("out");
    QDir().mkpath(help.savefolder);
    help.Show();
    ASSERT_TRUE(help.authormode());
    EXPECT_TRUE(help.PushButton1().Visible() && help.PushButton3().Visible() && help.PushButton4().Visible());

    clickRow(help, 1);
    // Both the typed bar and the line break are written as bars, so the saved text is
    // "First|line|Second" and a later read makes two line breaks of it.
    help.EditField1().setText("First|line\nSecond");
    help.contents << "orphan text"; // the orphan topic gets a text so the model is whole

    // Drag "Getting Started" (row 0) to the end.
    help.clickedrow = 0;
    // The handler is told only the target row, 2; the row being moved comes from clickedrow. The
    // text must travel with its title, which the saved file shows below.
    EXPECT_FALSE(help.ListBox1_DragReorderRows(help.ListBox1(), 2, -1));
    EXPECT_EQ(help.topics, (QStringList{"   Opening", "Orphan", "Getting Started"}));

    QTest::mouseClick(help.PushButton1().button(), Qt::LeftButton);
    EXPECT_TRUE(ScriptedUI::instance().messages.isEmpty()) << ScriptedUI::instance().messages.join("; ").toStdString();
    QFile saved(help.savefolder + "/SQLitehelpfile.txt");
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(saved.readAll()),
              "SUBTOPIC: Opening\nDETAIL: First|line|Second\nMAIN TOPIC: Orphan\nDETAIL: orphan text\n"
              "MAIN TOPIC: Getting Started\nDETAIL: Line one|Line two");
    saveScreenshot(&help, "help_window_author");
}

TEST_F(HelpWindowTest, SaveThatCannotCompleteKeepsThePreviousFile)
{
    qputenv("USER", "quorhelp");
    HelpWindow &help = HelpWindow::Shared();
    // The save goes to the very file the window was loaded from, so a save that emptied it before
    // failing would be noticed.
    help.savefolder = dir_.root();
    help.Show();
    // Three topics but two texts: the save stops and the file on disk stays whole.
    QTest::mouseClick(help.PushButton1().button(), Qt::LeftButton);
    EXPECT_EQ(ScriptedUI::instance().messages, QStringList{"savehelpfile Out Of Bounds"});
    QFile kept(dir_.path("SQLitehelpfile.txt"));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_TRUE(kept.readAll().endsWith("MAIN TOPIC: Orphan"));
}

TEST_F(HelpWindowTest, SplitterRelaysTheNeighboursAndGripKeepsItsLimits)
{
    HelpWindow &help = HelpWindow::Shared();
    help.Show();
    // With the splitter at 224 the list is 239 wide, the field runs from 239 for 335 and Canvas52
    // from 240 for 334, so both end at the window width of 574. The handler gets 0 as its
    // distance, so the layout follows from the splitter's position.
    for (int left : {224, 324}) {
        help.Canvas51().setLeft(left);
        help.Canvas51_MovedSplitter(help.Canvas51(), 0);
        EXPECT_EQ(help.ListBox1().Width(), left + 15);
        EXPECT_EQ(help.EditField1().Left(), left + 15);
        EXPECT_EQ(help.EditField1().Width(), 574 - (left + 16) + 1);
        EXPECT_EQ(help.Canvas52().Left(), left + 16);
        EXPECT_EQ(help.Canvas52().Width(), 574 - (left + 16));
    }

    help.startx = 1000;
    help.starty = 1000;
    help.gripStep({1000 - 511, 1000}); // width 63: refused, anchor kept
    EXPECT_EQ(help.Width(), 574);
    EXPECT_EQ(help.startx, 1000);
    // Width and height are judged separately: 574 - 510 = 64 is taken while 445 - 309 = 136 is
    // refused in the same step.
    help.gripStep({1000 - 510, 1000 - 309}); // width 64 accepted, height 136 refused
    EXPECT_EQ(help.Width(), 64);
    EXPECT_EQ(help.Height(), 445);
    // Starting from the current anchors leaves the width alone. The refused height did not move
    // starty, so 445 - 308 = 137 is still measured from the original height.
    help.gripStep(QPoint(int(help.startx), int(help.starty - 308))); // height 137 accepted
    EXPECT_EQ(help.Height(), 137);
}

TEST(HelpAssetFile, ShippedHelpTextPairsEveryTopicWithAText)
{
    ResourcesFolder::setOverride(QString());
    QFile file(QStringLiteral(QS_SOURCE_DIR "/assets/SQLitehelpfile.txt"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const auto parsed = HelpFileFormat::parse(QString::fromUtf8(file.readAll()));
    // The lower bound matters because an empty parse would satisfy the comparison of sizes with 0
    // on both sides.
    EXPECT_GE(parsed.topics.size(), 5);
    EXPECT_EQ(parsed.topics.size(), parsed.contents.size());
}
} // namespace
