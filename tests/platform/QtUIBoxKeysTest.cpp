// The keys a real message box of the production UI service takes while the user types: the keys
// typed as it appears (a server's reply out of step opens one in mid-word) go on into the editor
// they were typed in, and later the box takes only what answers it: Return, Escape and the
// mnemonic of its button, never a plain letter.
#include "platform/ui/QtUI.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Runs `act` once a message box is up and exposed, and closes whatever modal window is left
// after 10 s, so that a box nobody answers fails the test instead of hanging it.
class OnceABoxShows {
public:
    explicit OnceABoxShows(std::function<void(QMessageBox *)> act) : act_(std::move(act))
    {
        poll_.setInterval(5);
        QObject::connect(&poll_, &QTimer::timeout, [this] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box || !box->isVisible())
                return;
            poll_.stop();
            act_(box);
        });
        poll_.start();
        guard_.setSingleShot(true);
        QObject::connect(&guard_, &QTimer::timeout, [] {
            ADD_FAILURE() << "the box was not answered";
            if (QWidget *modal = QApplication::activeModalWidget())
                modal->close();
        });
        guard_.start(10000);
    }

private:
    std::function<void(QMessageBox *)> act_;
    QTimer poll_;
    QTimer guard_;
};

// The key goes where the keyboard sends it: to the active window's focus widget, the box
// itself while it is up (its buttons take no focus).
QWidget *keyboardTarget()
{
    if (QWidget *modal = QApplication::activeModalWidget())
        return modal->focusWidget() ? modal->focusWidget() : modal;
    return QApplication::focusWidget();
}

void typeKey(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) { QTest::keyClick(keyboardTarget(), key, modifiers); }

void typeText(const QString &text) { QTest::keyClicks(keyboardTarget(), text); }

} // namespace

TEST(MessageBoxKeys, KeysTypedAsTheBoxAppearsStayInTheEditor)
{
    QWidget window;
    auto *editor = new QLineEdit(&window);
    (new QVBoxLayout(&window))->addWidget(editor);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window, 5000));
    editor->setFocus();
    QTest::keyClicks(editor, QStringLiteral("SELECT * FROM t "));

    platform::QtUI ui;
    bool stillOpen = false;
    const OnceABoxShows act([&](QMessageBox *box) {
        typeText(QStringLiteral("WHERE"));
        stillOpen = box->isVisible();
        QTimer::singleShot(400, box, [] { typeKey(Qt::Key_Return); });
    });
    QElapsedTimer open;
    open.start();
    ui.MsgBox(QStringLiteral("The server sent a reply that was not asked for; the connection was closed."));
    EXPECT_TRUE(stillOpen);
    EXPECT_LT(open.elapsed(), 5000); // closed by the Return, not the guard
    EXPECT_EQ(editor->text(), QStringLiteral("SELECT * FROM t WHERE"));
}

// A box with a second button: a plain letter, its mnemonic's among them, presses nothing; Alt and
// the letter press it; Return answers OK.
TEST(MessageBoxKeys, ALetterPressesNoButtonButAltAndTheMnemonicDoes)
{
    platform::QtUI ui;
    struct Case {
        const char *name;
        Qt::KeyboardModifiers modifiers;
        bool pressesTheButton;
    };
    for (const Case &c : {Case{"plain s, then Return", {}, false}, Case{"Alt+S", Qt::AltModifier, true}}) {
        SCOPED_TRACE(c.name);
        bool openAfterTheLetters = false;
        const OnceABoxShows act([&](QMessageBox *box) {
            QTimer::singleShot(400, box, [&openAfterTheLetters, box, c] {
                if (!c.modifiers)
                    typeText(QStringLiteral("sx"));
                typeKey(Qt::Key_S, c.modifiers);
                // A pressed button closes the box within its click's moment: a box still up
                // after it was pressed by nothing, and Return answers it.
                QTimer::singleShot(400, box, [&openAfterTheLetters, box] {
                    openAfterTheLetters = box->isVisible();
                    typeKey(Qt::Key_Return);
                });
            });
        });
        const bool pressed =
            ui.MsgBoxWithAction(QStringLiteral("The table is locked."), QStringLiteral("&Show That Window"));
        EXPECT_EQ(pressed, c.pressesTheButton);
        EXPECT_EQ(openAfterTheLetters, !c.pressesTheButton);
    }
}
