// Encrypted files on every opening path: each opening asks for at most one key, for the file
// it opens, once its file dialog has closed; a refused key closes only the window it was asked
// for, and no window is freed while a dialog of its own still runs.
#include "journeys/FileCheck.h"
#include "journeys/Journey.h"

#include "mainwindow/TABLEBROWSER.h"
#include "platform/sqlite/DatabaseConversion.h"
#include "preferences/Preferences.h"
#include "support/SqlFixture.h"

#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialog>

namespace {

const QString kKey = QStringLiteral("s3cret");

class EncryptionJourney : public Journey {
protected:
    QString makePlain(const QString &name)
    {
        const QString file = path(name);
        SqlFixture::run(
            file, QStringLiteral("CREATE TABLE t(id INTEGER PRIMARY KEY, v TEXT); INSERT INTO t VALUES (1, 'one');"));
        return file;
    }
    QString makeEncrypted(const QString &name)
    {
        const QString file = makePlain(name);
        platform::DatabaseConversion conversion(file, QByteArray(), kKey.toUtf8());
        EXPECT_TRUE(conversion.run()) << conversion.message().toStdString();
        return file;
    }
    static QStringList titles()
    {
        QStringList out;
        for (TABLEBROWSER *window : mainWindows())
            out << window->windowTitle();
        return out;
    }
    // Answers the next key prompt; what it asked is checked by its texts.
    void answerKey(const QString &typed, const QString &button = QStringLiteral("OK"))
    {
        answerNextDialog(typed, button);
    }
    static QStringList keyPromptsIn(const QStringList &texts)
    {
        return texts.filter(QStringLiteral("Encryption Key:"));
    }
    // The program started on `plain`, then File > Open Database with the key opens `secret` in
    // a window of its own.
    void openSecretBesidePlain(const QString &plain, const QString &secret)
    {
        launch({plain});
        ui().openFiles.push_back(secret);
        answerKey(kKey);
        menu(front(), {QStringLiteral("File"), QStringLiteral("Open Database...")});
        settle(1300);
        ASSERT_EQ(titles(), QStringList({plain, secret}));
    }
    void openRecent(const QString &name)
    {
        menu(front(), {QStringLiteral("File"), QStringLiteral("Open Recent"), name});
        settle(1300);
    }
};

// The sequence a user followed when the program aborted with "double free or corruption".
TEST_F(EncryptionJourney, OpeningClosingReopeningAndAWrongKeyAfterCtrlOAskEachKeyOnceAndKeepTheProgramRunning)
{
    const QString plain = makePlain(QStringLiteral("plain.db"));
    const QString secret = makeEncrypted(QStringLiteral("secret.db"));
    // File > Open Database, the key: the file opens in a window of its own.
    openSecretBesidePlain(plain, secret);
    if (HasFatalFailure())
        return;
    ASSERT_EQ(keyPromptsIn(dialogTexts).size(), 1);
    // The prompt names the file it asks the key for, above its question.
    const QString firstPrompt = keyPromptsIn(dialogTexts).first();
    EXPECT_LT(firstPrompt.indexOf(QStringLiteral("secret.db")), firstPrompt.indexOf(QStringLiteral("Encryption Key:")))
        << firstPrompt.toStdString();
    EXPECT_NE(firstPrompt.indexOf(QStringLiteral("secret.db")), -1) << firstPrompt.toStdString();

    // Ctrl+W closes it again.
    front();
    key(Qt::Key_W, Qt::ControlModifier);
    settle();
    ASSERT_EQ(titles(), QStringList({plain}));

    // Open Recent asks for the key (never "file is not a database"); the first time the
    // user presses OK on the right key, then Escape on the prompt of a second opening.
    answerKey(kKey);
    openRecent(QStringLiteral("secret.db"));
    EXPECT_FALSE(ui().messages.contains(QStringLiteral("file is not a database")));
    ASSERT_EQ(keyPromptsIn(dialogTexts).size(), 2);
    ASSERT_EQ(mainWindows().size(), 2u);
    front();
    key(Qt::Key_W, Qt::ControlModifier);
    settle();
    ui().dialogActions.push_back([this](QDialog *dialog) {
        dialogTexts << visibleTexts(dialog).join(QLatin1Char('\n'));
        QTest::keyClick(dialog->focusWidget() ? dialog->focusWidget() : dialog, Qt::Key_Escape);
    });
    openRecent(QStringLiteral("secret.db"));
    ASSERT_EQ(keyPromptsIn(dialogTexts).size(), 3);
    const auto windowsLeft = mainWindows().size();

    // Ctrl+O: the open dialog stays up a while (the new window's start-up timer fires behind
    // it); no key prompt comes up until a file is chosen, and then only the one for it.
    int promptsWhileChoosing = -1;
    ui().whileFileDialogShows = [&] {
        settle(1500);
        promptsWhileChoosing = int(keyPromptsIn(dialogTexts).size());
    };
    ui().openFiles.push_back(secret);
    answerKey(QStringLiteral("wrong"));
    front();
    key(Qt::Key_O, Qt::ControlModifier);
    settle(1500);
    EXPECT_EQ(promptsWhileChoosing, 3);
    EXPECT_EQ(keyPromptsIn(dialogTexts).size(), 4);
    ASSERT_FALSE(ui().messages.isEmpty());
    EXPECT_EQ(ui().messages.last(), QStringLiteral("This key does not authenticate"));
    // The refused key closed the window it was asked for, and only that one.
    EXPECT_EQ(mainWindows().size(), windowsLeft);
    EXPECT_TRUE(titles().contains(plain));
    // The program goes on: the plain file's window still answers its menus.
    menu(front(), {QStringLiteral("Tab"), QStringLiteral("Content")});
    settle();
}

// Open Recent into a window that holds no database (the open dialog on new windows switched
// off in the preferences) asks for the key as every other opening does.
TEST_F(EncryptionJourney, OpenRecentIntoAnEmptyWindowAsksForTheKeyAndOpensTheFileThere)
{
    const QString plain = makePlain(QStringLiteral("plain.db"));
    const QString secret = makeEncrypted(QStringLiteral("secret.db"));
    openSecretBesidePlain(plain, secret);
    if (HasFatalFailure())
        return;
    front();
    key(Qt::Key_W, Qt::ControlModifier);
    settle();

    // "Select db file from browser on window opening" off: File > New Window stays empty.
    menu(front(), {QStringLiteral("File"), QStringLiteral("Preferences...")});
    settle(300);
    Preferences *prefs = shownWindow<Preferences>();
    ASSERT_TRUE(prefs);
    ASSERT_TRUE(prefs->FindControl(presentFileBrowserBox())->isVisible());
    clickControl(*prefs, presentFileBrowserBox());
    prefs->close();
    settle(100);
    const auto dialogsBefore = ui().fileDialogs.size();
    menu(front(), {QStringLiteral("File"), QStringLiteral("New Window")});
    settle(1300);
    ASSERT_EQ(ui().fileDialogs.size(), dialogsBefore) << "the new window offered the open dialog";
    ASSERT_EQ(mainWindows().size(), 2u);

    answerKey(kKey);
    openRecent(QStringLiteral("secret.db"));
    EXPECT_FALSE(ui().messages.contains(QStringLiteral("file is not a database")));
    EXPECT_EQ(keyPromptsIn(dialogTexts).size(), 2);
    EXPECT_EQ(mainWindows().size(), 2u) << "the file opened in the empty window";
    EXPECT_EQ(titles().filter(QStringLiteral("secret.db")).size(), 1) << titles().join(QLatin1Char(',')).toStdString();
}

} // namespace
