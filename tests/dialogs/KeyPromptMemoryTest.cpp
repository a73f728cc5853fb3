// The key prompt hands a typed key on in one string and keeps no copy of its own: once the key
// handed on is wiped, or the prompt was cancelled, the process holds the key nowhere. Each
// case runs in a forked child that scans its own writable memory; the key is typed into the
// prompt's field with real key events.
#include "dialogs/DatabaseKeyPrompt.h"
#include "platform/SecretMemory.h"
#include "support/ProcessSecrets.h"
#include "support/ScriptedUI.h"

#include <QtTest/QTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLineEdit>
#include <gtest/gtest.h>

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
