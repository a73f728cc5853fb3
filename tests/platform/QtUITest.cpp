// The production UI service itself, answered with real input events while its window is up:
// message boxes, questions, file dialogs and popup menus. Every other test installs the
// scripted service, so these are the only ones that see what a user's answer is mapped to.
#include "mainwindow/TABLEBROWSER.h"
#include "platform/ui/MenuItem.h"
#include "platform/ui/QtUI.h"
#include "platform/text/StoredText.h"
#include "platform/ui/Quitting.h"
#include "platform/ui/ScreenFit.h"
#include "platform/ui/Window.h"
#include "support/QStringPrinting.h"
#include "support/TempDir.h"

#include <QtCore/QFile>
#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtCore/QDir>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMessageBox>
#include <QtCore/QElapsedTimer>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

using platform::MsgBoxAnswer;

namespace {

// Runs the event loop until the program ends; a quit that never comes ends it after 8 s with 99,
// hiding whatever modal window was left, so a hang fails the test instead of stalling the run.
int runUntilQuitOrStuck()
{
    QTimer stuck;
    stuck.setSingleShot(true);
    QObject::connect(&stuck, &QTimer::timeout, [] {
        if (QWidget *modal = QApplication::activeModalWidget())
            modal->hide();
        QCoreApplication::exit(99);
    });
    stuck.start(8000);
    return QCoreApplication::exec();
}

QString withoutMnemonics(QString text)
{
    text.remove(QLatin1Char('&'));
    return text;
}

// What the user does once the next modal window or popup menu is up. Should none come, or
// should it stay up after the answer, it is closed so that the test fails instead of hanging.
class WhenShown {
public:
    explicit WhenShown(std::function<void(QWidget *)> answer) : answer_(std::move(answer))
    {
        poll_.setInterval(20);
        QObject::connect(&poll_, &QTimer::timeout, [this] { poll(); });
        poll_.start();
        guard_.setSingleShot(true);
        QObject::connect(&guard_, &QTimer::timeout, [] {
            ADD_FAILURE() << "the window was not answered";
            if (QWidget *popup = QApplication::activePopupWidget())
                popup->close();
            if (QWidget *modal = QApplication::activeModalWidget())
                modal->close();
        });
        guard_.start(10000);
    }
    bool answered() const { return answered_; }

private:
    void poll()
    {
        QWidget *shown = QApplication::activePopupWidget();
        if (!shown)
            shown = QApplication::activeModalWidget();
        if (!shown || !shown->isVisible() || !QTest::qWaitForWindowExposed(shown, 0))
            return;
        poll_.stop();
        // A moment for the window to settle (its focus, its first paint), as a user's eye needs;
        // a message box takes no keys in its first 300 ms.
        QTimer::singleShot(350, shown, [this, shown] {
            answered_ = true;
            answer_(shown);
        });
    }

    std::function<void(QWidget *)> answer_;
    QTimer poll_;
    QTimer guard_;
    bool answered_ = false;
};

void pressKey(QWidget *window, Qt::Key key, Qt::KeyboardModifiers modifiers = {})
{
    QWidget *target = QApplication::focusWidget();
    if (!target || target->window() != window)
        target = window;
    QTest::keyClick(target, key, modifiers);
}

bool clickButton(QWidget *window, const QString &text)
{
    for (QAbstractButton *button : window->findChildren<QAbstractButton *>())
        if (button->isVisible() && withoutMnemonics(button->text()) == text) {
            QTest::mouseClick(button, Qt::LeftButton);
            return true;
        }
    ADD_FAILURE() << "no button " << text.toStdString();
    return false;
}

// A user's answer to a message box: a click on the button with this text, or a key.
struct Answer {
    const char *button; // null: the key
    Qt::Key key;
};

void give(QWidget *box, const Answer &answer)
{
    if (answer.button)
        clickButton(box, QString::fromLatin1(answer.button));
    else
        pressKey(box, answer.key);
}

std::string describe(const Answer &answer)
{
    return answer.button ? std::string("click ") + answer.button : answer.key == Qt::Key_Return ? "Return" : "Escape";
}

class RealUI : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The widget dialogs of Qt, which the offscreen platform can show; a desktop may have its own.
        nativeDialogsWereOff = QCoreApplication::testAttribute(Qt::AA_DontUseNativeDialogs);
        QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs, true);
    }
    void TearDown() override { QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs, nativeDialogsWereOff); }

    platform::QtUI ui;
    TempDir temp;
    bool nativeDialogsWereOff = false;
};

} // namespace

TEST_F(RealUI, AMessageBoxShowsItsTextAndClosesByReturnOrItsButton)
{
    for (const Answer &answer : {Answer{nullptr, Qt::Key_Return}, Answer{"OK", Qt::Key_unknown}}) {
        SCOPED_TRACE(describe(answer));
        QString shownText;
        WhenShown act([&](QWidget *window) {
            auto *box = qobject_cast<QMessageBox *>(window);
            ASSERT_TRUE(box);
            shownText = box->text();
            give(box, answer);
        });
        ui.MsgBox(QStringLiteral("The file is locked."));
        EXPECT_TRUE(act.answered());
        EXPECT_EQ(shownText, QStringLiteral("The file is locked."));
        EXPECT_FALSE(QApplication::activeModalWidget());
    }
}

// A message told once a dialog has closed (an export's outcome, after its options window and
// its progress sheet) opens on the window the dialog was opened on, though nothing has made that
// window active again yet: not on whichever other window of the program is listed first.
TEST_F(RealUI, AMessageAfterADialogClosedOpensOnTheDialogsOwnWindow)
{
    platform::Window first;
    platform::Window second;
    for (platform::Window *window : {&first, &second}) {
        window->setContentSize(500, 300);
        window->Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    }
    for (platform::Window *owner : {&first, &second}) {
        SCOPED_TRACE(owner == &first ? "opened on the first window" : "opened on the second window");
        owner->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(owner));
        {
            platform::Window options;
            options.setContentSize(300, 120);
            ScreenFit::setOwner(options, owner, ScreenFit::Role::Sheet);
            options.Show();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&options));
            options.Close();
        }
        QWidget *shownOn = nullptr;
        WhenShown act([&](QWidget *box) {
            shownOn = box->parentWidget();
            pressKey(box, Qt::Key_Return);
        });
        ui.MsgBox(QStringLiteral("The export is done."));
        EXPECT_TRUE(act.answered());
        EXPECT_EQ(shownOn, owner);
    }
    first.Close();
    second.Close();
}

// A message's text can be selected and copied: Ctrl+C copies it whole when nothing is selected,
// so that an error can be pasted into a report.
TEST_F(RealUI, AMessagesTextIsSelectableAndCopiedByCtrlC)
{
    QGuiApplication::clipboard()->clear();
    const QString message = QStringLiteral("The file is locked: database is locked (5).");
    bool selectable = false;
    WhenShown act([&](QWidget *window) {
        auto *box = qobject_cast<QMessageBox *>(window);
        ASSERT_TRUE(box);
        const auto *label = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
        selectable = label && (label->textInteractionFlags() & Qt::TextSelectableByMouse);
        // Pressed again, as a user would, past the moments in which the box takes no keys.
        QTest::qWaitFor(
            [&] {
                pressKey(box, Qt::Key_C, Qt::ControlModifier);
                return QGuiApplication::clipboard()->text() == message;
            },
            3000);
        EXPECT_TRUE(box->isVisible()) << "Ctrl+C closed the message";
        pressKey(box, Qt::Key_Return);
    });
    ui.MsgBox(message);
    EXPECT_TRUE(act.answered());
    EXPECT_TRUE(selectable) << "the message's text cannot be selected";
    EXPECT_EQ(QGuiApplication::clipboard()->text(), message);
}

// A message that appears while the user types keeps out of the typing: the keys that come in its
// first moments never reach it (they go on to the editor they were typed in), and a Space typed
// later presses no button; Return then closes it.
TEST_F(RealUI, AMessageBoxTakesNoKeysTypedAsItAppears)
{
    bool stillOpenAfterTyping = false;
    bool stillOpenAfterSpace = false;
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        poll.stop();
        // Typed on as the box appears: "WHERE " and its space.
        QTest::keyClicks(QApplication::focusWidget() ? QApplication::focusWidget() : box, QStringLiteral("WHERE "));
        QTest::keyClick(box, Qt::Key_Return);
        stillOpenAfterTyping = box->isVisible();
        QTimer::singleShot(400, box, [&stillOpenAfterSpace, box] {
            pressKey(box, Qt::Key_Space);
            stillOpenAfterSpace = box->isVisible();
            pressKey(box, Qt::Key_Return);
        });
    });
    poll.start();
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] {
        if (QWidget *modal = QApplication::activeModalWidget())
            modal->close();
    });
    guard.start(10000);
    QElapsedTimer open;
    open.start();
    ui.MsgBox(QStringLiteral("The server sent a reply that was not asked for; the connection was closed."));
    EXPECT_TRUE(stillOpenAfterTyping);
    EXPECT_TRUE(stillOpenAfterSpace);
    EXPECT_LT(open.elapsed(), 5000); // closed by the Return, not the guard
}

// A message or question naming a table whose name is no UTF-8 shows those bytes marked, never
// the code units that keep them.
TEST_F(RealUI, AMessageNamingAStoredNameShowsItsBytesMarked)
{
    const QString name = platform::storedText(QByteArray("caf\xE9"));
    for (const bool question : {false, true}) {
        SCOPED_TRACE(question ? "question" : "message");
        QString shownText;
        WhenShown act([&](QWidget *window) {
            auto *box = qobject_cast<QMessageBox *>(window);
            ASSERT_TRUE(box);
            shownText = box->text();
            give(box, Answer{nullptr, Qt::Key_Return});
        });
        const QString text = QStringLiteral("Delete the table ") + name + QStringLiteral("?");
        question ? void(ui.Ask(text, 1)) : ui.MsgBox(text);
        EXPECT_TRUE(act.answered());
        EXPECT_EQ(shownText, QStringLiteral("Delete the table caf\uFFFD?"));
    }
}

TEST_F(RealUI, AQuestionReturnsTheAnswerTheUserGave)
{
    struct Case {
        int buttons;
        Answer answer;
        MsgBoxAnswer expected;
    };
    const Qt::Key none = Qt::Key_unknown;
    const Case cases[] = {
        {1, {"OK", none}, MsgBoxAnswer::Ok},
        {1, {"Cancel", none}, MsgBoxAnswer::Cancel},
        {1, {nullptr, Qt::Key_Return}, MsgBoxAnswer::Ok},
        {1, {nullptr, Qt::Key_Escape}, MsgBoxAnswer::Cancel},
        // The second button as the default, for a question whose OK destroys data.
        {1 + 256, {nullptr, Qt::Key_Return}, MsgBoxAnswer::Cancel},
        {1 + 256, {"OK", none}, MsgBoxAnswer::Ok},
        {3 + 512, {nullptr, Qt::Key_Return}, MsgBoxAnswer::Cancel},
        {4 + 256, {nullptr, Qt::Key_Return}, MsgBoxAnswer::No},
        {3, {"Yes", none}, MsgBoxAnswer::Yes},
        {3, {"No", none}, MsgBoxAnswer::No},
        {3, {"Cancel", none}, MsgBoxAnswer::Cancel},
        {3, {nullptr, Qt::Key_Return}, MsgBoxAnswer::Yes},
        {3, {nullptr, Qt::Key_Escape}, MsgBoxAnswer::Cancel},
        {4, {"Yes", none}, MsgBoxAnswer::Yes},
        {4, {"No", none}, MsgBoxAnswer::No},
        {4, {nullptr, Qt::Key_Escape}, MsgBoxAnswer::No},
        {5, {"Retry", none}, MsgBoxAnswer::Retry},
        {5, {"Cancel", none}, MsgBoxAnswer::Cancel},
        {0, {"OK", none}, MsgBoxAnswer::Ok},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "buttons " << c.buttons << ", " << describe(c.answer));
        QStringList offered;
        WhenShown act([&](QWidget *window) {
            auto *box = qobject_cast<QMessageBox *>(window);
            ASSERT_TRUE(box);
            EXPECT_EQ(box->text(), QStringLiteral("Delete the table?"));
            for (QAbstractButton *button : box->buttons())
                offered << withoutMnemonics(button->text());
            give(box, c.answer);
        });
        const MsgBoxAnswer got = ui.Ask(QStringLiteral("Delete the table?"), c.buttons);
        EXPECT_TRUE(act.answered());
        EXPECT_EQ(int(got), int(c.expected)) << "buttons offered: " << offered.join(QLatin1Char(',')).toStdString();
    }
}

// The end of the session while a box waits for its answer: the box goes as its Escape (or its
// only button) answers, the window closes and the program's event loop ends. A question
// without a Cancel button refuses a plain close, so nothing else would end it.
TEST_F(RealUI, AnEndOfSessionWhileABoxIsOpenAnswersItAndEnds)
{
    struct Case {
        int buttons; // -1: a message with OK
        MsgBoxAnswer expected;
    };
    for (const Case &c : {Case{4, MsgBoxAnswer::No}, Case{1, MsgBoxAnswer::Cancel}, Case{-1, MsgBoxAnswer::Ok}}) {
        SCOPED_TRACE(c.buttons);
        platform::Window main;
        main.setContentSize(300, 200);
        main.Show();
        std::optional<MsgBoxAnswer> answer;
        QTimer::singleShot(0, [&] {
            if (c.buttons < 0) {
                ui.MsgBox(QStringLiteral("The file is locked."));
                answer = MsgBoxAnswer::Ok;
            } else {
                answer = ui.Ask(QStringLiteral("Delete the table?"), c.buttons);
            }
        });
        QTimer::singleShot(400, [] { platform::Quitting::Request(platform::Quitting::Reason::SessionEnd); });
        EXPECT_EQ(runUntilQuitOrStuck(), 0) << "the program did not end";
        ASSERT_TRUE(answer.has_value());
        EXPECT_EQ(int(*answer), int(c.expected));
        EXPECT_TRUE(main.IsClosed());
    }
}

// The end of the session while a background task of a main window waits on a box it showed
// (a content load telling of an error): the window cannot close before its task ends, and its
// close covers the box with its busy window, so the box is answered first, the task ends, and
// then the window closes and the program ends.
TEST_F(RealUI, AnEndOfSessionWhileATaskWaitsOnItsBoxEndsTheProgram)
{
    QPointer<TABLEBROWSER> main = new TABLEBROWSER;
    main->Show();
    bool taskEnded = false;
    QTimer::singleShot(0, [&] {
        ++main->runningtasks;
        ui.MsgBox(QStringLiteral("The table could not be read."));
        taskEnded = true;
        main->TaskEnded();
    });
    QTimer::singleShot(400, [] { platform::Quitting::Request(platform::Quitting::Reason::SessionEnd); });
    EXPECT_EQ(runUntilQuitOrStuck(), 0) << "the program did not end";
    EXPECT_TRUE(taskEnded);
    EXPECT_TRUE(main.isNull() || main->IsClosed());
    EXPECT_FALSE(QApplication::activeModalWidget());
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (auto *window = qobject_cast<platform::Window *>(widget); window && window->isVisible())
            window->hide();
    delete main.data();
}

// The file dialogs hand back the path the user typed; a dismissed dialog hands back nothing.
TEST_F(RealUI, FileDialogsReturnTheTypedPath)
{
    const QString typed = temp.path(QStringLiteral("typed.sqlite"));
    WhenShown save([&](QWidget *window) {
        ASSERT_TRUE(qobject_cast<QFileDialog *>(window));
        pressKey(window, Qt::Key_A, Qt::ControlModifier); // over the suggested name
        QTest::keyClicks(QApplication::focusWidget(), typed);
        pressKey(window, Qt::Key_Return);
    });
    EXPECT_EQ(ui.GetSaveFile(nullptr, QStringLiteral("Save As"), temp.path(QStringLiteral("suggested.sqlite")),
                             {QStringLiteral("SQLite files (*.sqlite)")}),
              typed);
    EXPECT_TRUE(save.answered());
    // A name with double quotes in it is the name typed, not a list of quoted names.
    for (const QString &name : {temp.path(QStringLiteral("it's a \"dump\".sql")), QStringLiteral("a \"b\" c.sql")}) {
        WhenShown quoted([&](QWidget *window) {
            pressKey(window, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(QApplication::focusWidget(), name);
            pressKey(window, Qt::Key_Return);
        });
        EXPECT_EQ(ui.GetSaveFile(nullptr, QStringLiteral("Save As"), temp.path(QStringLiteral("suggested.sql")), {}),
                  QFileInfo(name).isAbsolute() ? name : temp.path(name));
        EXPECT_TRUE(quoted.answered());
    }

    const QString existing = temp.path(QStringLiteral("existing.db"));
    QFile file(existing);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    WhenShown open([&](QWidget *window) {
        auto *dialog = qobject_cast<QFileDialog *>(window);
        ASSERT_TRUE(dialog);
        auto *name = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        ASSERT_TRUE(name) << "the file name field has not the focus";
        // The folder opens; no file name is proposed (not the folder's own name).
        EXPECT_EQ(name->text(), QString());
        EXPECT_EQ(QDir(dialog->directory()).absolutePath(), QDir(temp.root()).absolutePath());
        // The name alone, in the folder the dialog shows: a path typed in full has the dialog
        // select each folder of it that the list knows as its name is typed, and a folder left
        // selected (one whose name is one letter, say) makes Open go into it instead of opening.
        QTest::keyClicks(name, QFileInfo(existing).fileName());
        // The completion list open over the field takes a click outside it to close itself: the
        // user closes it first.
        if (QWidget *list = QApplication::activePopupWidget())
            QTest::keyClick(list, Qt::Key_Escape);
        clickButton(dialog, QStringLiteral("Open"));
    });
    EXPECT_EQ(ui.GetOpenFile(nullptr, QStringLiteral("Open Database"), temp.root(), {}), existing);
    EXPECT_TRUE(open.answered());

    // A fresh profile's Desktop, not made yet: the folder it would be in opens, no name proposed.
    WhenShown fresh([&](QWidget *window) {
        auto *dialog = qobject_cast<QFileDialog *>(window);
        ASSERT_TRUE(dialog);
        auto *name = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        ASSERT_TRUE(name) << "the file name field has not the focus";
        EXPECT_EQ(name->text(), QString());
        EXPECT_EQ(QDir(dialog->directory()).absolutePath(), QDir(temp.root()).absolutePath());
        pressKey(window, Qt::Key_Escape);
    });
    EXPECT_EQ(ui.GetOpenFile(nullptr, QStringLiteral("Open Database"), temp.path(QStringLiteral("Desktop")), {}),
              QString());
    EXPECT_TRUE(fresh.answered());

    WhenShown dismiss([](QWidget *window) { pressKey(window, Qt::Key_Escape); });
    EXPECT_EQ(ui.GetOpenFile(nullptr, QStringLiteral("Open Database"), temp.root(), {}), QString());
    EXPECT_TRUE(dismiss.answered());
}

// A popup menu hands back the item clicked, after running its command; Escape chooses nothing.
TEST_F(RealUI, APopupMenuReturnsTheItemClicked)
{
    platform::MenuItem menu;
    QStringList ran;
    for (const char *text : {"Copy", "-", "Paste", "Delete"}) {
        platform::MenuItem &item = menu.Append(QString::fromLatin1(text));
        item.Action = [&ran](platform::MenuItem &chosen) {
            ran << chosen.Text();
            return true;
        };
    }
    for (const char *choice : {"Copy", "Paste", "Delete"}) {
        SCOPED_TRACE(choice);
        ran.clear();
        WhenShown act([&](QWidget *window) {
            auto *popup = qobject_cast<QMenu *>(window);
            ASSERT_TRUE(popup);
            for (QAction *action : popup->actions())
                if (action->text() == QLatin1String(choice))
                    QTest::mouseClick(popup, Qt::LeftButton, {}, popup->actionGeometry(action).center());
        });
        platform::MenuItem *chosen = ui.PopUpMenu(menu, QPoint(40, 40));
        EXPECT_TRUE(act.answered());
        ASSERT_TRUE(chosen);
        EXPECT_EQ(chosen->Text(), QString::fromLatin1(choice));
        EXPECT_EQ(ran, QStringList{QString::fromLatin1(choice)});
    }
    ran.clear();
    WhenShown dismiss([](QWidget *window) { pressKey(window, Qt::Key_Escape); });
    EXPECT_EQ(ui.PopUpMenu(menu, QPoint(40, 40)), nullptr);
    EXPECT_TRUE(ran.isEmpty());
}
