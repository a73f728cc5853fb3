// Whose window each sheet and file dialog is, on the test desktop: opened from a second main
// window that the user has moved away from where the program put it, each one opens on that
// window (a sheet hangs from its title bar, a file dialog is centred on it) and the window manager
// is told it belongs to that window (WM_TRANSIENT_FOR), which keeps it above its window and on its
// workspace. A dialog the window manager is told nothing of, or told it belongs to the program's
// hidden leader window, may stand behind its window or centred on the screen over other windows.
#include "launch/WindowFrameFixture.h"

namespace {

// Whether a popup's list is open (a combo box's list window, active).
bool listOpen(const DrivenProgram::Windows &shown)
{
    for (const DrivenProgram::Shown &window : shown)
        if (window.active && window.className == QLatin1String("QComboBoxPrivateContainer"))
            return true;
    return false;
}

QString click(const char *target) { return QStringLiteral("click ") + QString::fromUtf8(target); }
QString key(const char *keys) { return QStringLiteral("key ") + QString::fromUtf8(keys); }

class WindowOwner : public WindowFrame {
protected:
    // The second main window, moved by the window manager as a user's drag moves it.
    DrivenProgram::Shown movedSecondWindow()
    {
        const DrivenProgram::Shown first = newWindow(kMainWindow);
        if (first.id.isEmpty())
            return {};
        frameWithin(first, "the first main window");
        const auto handing = program->startAgain(temp.root(), {secondFile()});
        EXPECT_TRUE(handing->waitForFinished(15000));
        const DrivenProgram::Shown second = newWindow(kMainWindow, {first.id});
        if (second.id.isEmpty())
            return {};
        frameWithin(second, "the second main window");
        const QRect before = desktop.insideOf(second.native);
        const QRect moved(before.x() + 140, before.y() + 70, before.width() - 280, before.height() - 140);
        EXPECT_TRUE(desktop.moveWindow(second.native, moved));
        const bool arrived =
            QTest::qWaitFor([&] { return desktop.insideOf(second.native).topLeft().x() >= moved.x() - 10; }, 10000);
        EXPECT_TRUE(arrived) << "the window manager did not move the second window: "
                             << placements(second, "the second main window");
        return second;
    }

    // A table of enough rows that the export's progress sheet stays open while it is read.
    QString secondFile()
    {
        const QString file = database(QStringLiteral("owner.sqlite"));
        SqlFixture::run(file, QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 3 UNION ALL SELECT i + 1 FROM n "
                                             "WHERE i < 1000000) INSERT INTO t SELECT i, 'row ' || i FROM n;"));
        return file;
    }

    // Opens a window of class `className` by `commands` from `owner`, checks its place and its
    // owner, and closes it by `close` (none: it is left open).
    DrivenProgram::Shown expectOwnsOpened(const DrivenProgram::Shown &owner, const QStringList &commands,
                                          const char *className, bool sheet, const char *what,
                                          const QString &close = QStringLiteral("Escape"))
    {
        SCOPED_TRACE(what);
        const DrivenProgram::Shown window =
            expectOpensOn(owner, commands, QString::fromLatin1(className), sheet, what, QString());
        if (window.id.isEmpty())
            return window;
        if (!sheet) // a sheet's owner is checked as it opens
            expectOwnedBy(owner, window, what);
        if (!close.isEmpty())
            closeByKey(window, close, what);
        return window;
    }
};

} // namespace

// Every sheet of the window's commands, and every file dialog, from the moved second window.
TEST_F(WindowOwner, EverySheetAndFileDialogOpensOnTheWindowItWasChosenInAndNamesItsOwner)
{
    for (const char *tool : {"wmctrl"})
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
            GTEST_SKIP() << tool << " missing (scripts/setup installs it)";
    ASSERT_TRUE(program->start(temp.root(), {database(QStringLiteral("first.sqlite"))}));
    const DrivenProgram::Shown owner = movedSecondWindow();
    ASSERT_FALSE(owner.id.isEmpty());

    struct Stop {
        const char *what;
        QStringList commands;
        const char *className;
        bool sheet;
        const char *title = nullptr; // what its title bar says, where it has a title of its own
    };
    // The file dialogs, then a sheet of the Content page's footer (Limit Columns, Sort Records and
    // Create Index, which need rows shown or a table chosen, name their owner as it does).
    const Stop stops[] = {
        {"New Database's file dialog", {click("File"), click("New Database...")}, "QFileDialog", false},
        {"Remove Gremlins' file dialog",
         {click("File"), click("Remove Gremlins from a database...")},
         "QFileDialog",
         false},
        {"Set Global Value", {click("Canvas9")}, "setglobalvaluewindow", true},
    };
    for (const Stop &stop : stops) {
        const DrivenProgram::Shown shown =
            expectOwnsOpened(owner, stop.commands, stop.className, stop.sheet, stop.what);
        ASSERT_FALSE(shown.id.isEmpty()) << stop.what << " did not open";
        if (stop.title) {
            EXPECT_EQ(shown.title.toStdString(), stop.title) << stop.what;
        }
    }

    // The export's chain on the big table: its chooser, file dialog, options and progress sheet.
    ASSERT_FALSE(
        expectOwnsOpened(owner, {click("File"), click("Export"), click("Table Contents"), click("Comma delimited...")},
                         "SinglePopupModal", true, "Choose a Table", QStringLiteral("Return"))
            .id.isEmpty());
    const DrivenProgram::Shown saving = newWindow(QStringLiteral("QFileDialog"));
    ASSERT_FALSE(saving.id.isEmpty());
    expectPlacedOn(owner, saving, false, "the export's file dialog");
    expectOwnedBy(owner, saving, "the export's file dialog");
    ASSERT_TRUE(program->waitForOrTell(
        [&](const DrivenProgram::Windows &shown) {
            return DrivenProgram::active(shown) && DrivenProgram::active(shown)->id == saving.id;
        },
        "the file dialog made active"));
    ASSERT_TRUE(act(QStringLiteral("type ") + temp.path(QStringLiteral("t.csv"))));
    ASSERT_TRUE(act(key("Return")));
    const DrivenProgram::Shown options = newWindow(QStringLiteral("queryexport"));
    ASSERT_FALSE(options.id.isEmpty());
    expectPlacedOn(owner, options, true, "Export Options");
    expectOwnedBy(owner, options, "Export Options");
    ASSERT_TRUE(program->waitForOrTell(
        [&](const DrivenProgram::Windows &shown) {
            return DrivenProgram::active(shown) && DrivenProgram::active(shown)->id == options.id;
        },
        "Export Options made active"));
    ASSERT_TRUE(act(key("Return")));
    const DrivenProgram::Shown progress = newWindow(QStringLiteral("ImportExportSheet"));
    ASSERT_FALSE(progress.id.isEmpty());
    expectOwnedBy(owner, progress, "the export's progress sheet");
    const DrivenProgram::Shown told = newWindow(QStringLiteral("QMessageBox"));
    ASSERT_FALSE(told.id.isEmpty());
    expectOwnedBy(owner, told, "the export's message");
    EXPECT_FALSE(DrivenProgram::withId(program->windows(), progress.id))
        << "the emptied progress sheet stays under the export's message";
    closeByKey(told, QStringLiteral("Return"), "the export's message");
}
