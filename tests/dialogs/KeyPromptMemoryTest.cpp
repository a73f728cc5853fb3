// The key prompt hands a typed key on in one string and keeps no copy of its own: once the key
// handed on is wiped, or the prompt was cancelled, the process holds the key nowhere. Each
// case runs in a forked child that scans its own writable memory; the key is typed into the
// prompt's field with real key events.
#include "dialogs/DatabaseKeyPrompt.h"
#include "platform/memory/SecretMemory.h"
#include "support/ProcessSecrets.h"
#include "support/ScriptedUI.h"

#include <QtTest/QTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLineEdit>
#include <gtest/gtest.h>
#include <sys/prctl.h>

namespace {

constexpr char16_t kKeyUtf16[] = u"purple monkey dishwasher";
constexpr char kKeyUtf8[] = "purple monkey dishwasher";

// The prompt answered as a user answers it: the key typed into its field, then `button`.
bool promptAnswered(const QString &button)
{
    ScriptedUI::instance().reset();
    ScriptedUI::instance().dialogActions.push_back([button](QDialog *dialog) {
        QString typing = QString::fromUtf16(kKeyUtf16);
        QTest::keyClicks(dialog->findChild<QLineEdit *>(), typing);
        platform::SecretMemory::Wipe(typing);
        for (QAbstractButton *press : dialog->findChildren<QAbstractButton *>())
            if (press->text() == button)
                QTest::mouseClick(press, Qt::LeftButton);
    });
    std::optional<QString> key =
        DatabaseKeyPrompt::ask(DatabaseKeyPrompt::plainPrompt(), QStringLiteral("/data/secret.sqlite"), nullptr);
    if (button == QLatin1String("Cancel"))
        return !key;
    if (!key || *key != QStringView(kKeyUtf16))
        return false;
    platform::SecretMemory::Wipe(*key);
    return true;
}

} // namespace

TEST(KeyPromptMemory, NoCopyOfATypedKeyStaysOnceItIsWipedOrCancelled)
{
    for (const char *button : {"OK", "Cancel"}) {
        SCOPED_TRACE(button);
        EXPECT_EQ(ProcessSecrets::copiesAfter(kKeyUtf16, kKeyUtf8,
                                              [button] { return promptAnswered(QString::fromLatin1(button)); }),
                  0);
    }
}

// A key typed and then dropped by a crash is in the core file unless the process stopped being
// dumpable before the first key stroke: the open prompt already says so, and it names its file.
TEST(KeyPromptMemory, TheProcessIsNotDumpableWhileThePromptIsOpenAndThePromptNamesItsFile)
{
    for (const char *button : {"OK", "Cancel"}) {
        SCOPED_TRACE(button);
        const pid_t child = ::fork();
        if (child == 0) {
            ::prctl(PR_SET_DUMPABLE, 1, 0, 0, 0);
            if (!platform::SecretMemory::Dumpable())
                ::_exit(3);
            bool dumpableWhileOpen = true;
            QString title;
            ScriptedUI::instance().reset();
            ScriptedUI::instance().dialogActions.push_back([&, button](QDialog *dialog) {
                dumpableWhileOpen = platform::SecretMemory::Dumpable();
                title = dialog->windowTitle();
                for (QAbstractButton *press : dialog->findChildren<QAbstractButton *>())
                    if (press->text() == QLatin1String(button))
                        QTest::mouseClick(press, Qt::LeftButton);
            });
            DatabaseKeyPrompt::ask(DatabaseKeyPrompt::plainPrompt(), QStringLiteral("/data/secret.sqlite"), nullptr);
            ::_exit(dumpableWhileOpen ? 1 : title != QLatin1String("secret.sqlite") ? 2 : 0);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0) << "1: dumpable while the prompt was open, 2: not titled by its file, "
                                             "3: the child could not be made dumpable";
    }
}
