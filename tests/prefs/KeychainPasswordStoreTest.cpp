// The keychain store where no keychain service answers (the case of test machines and CI):
// a password is kept for the session, and reading never fails or hangs.
#include "prefs/KeychainPasswordStore.h"

#include <QtCore/QElapsedTimer>

#include <gtest/gtest.h>

TEST(KeychainPasswordStore, WithoutAKeychainServiceAPasswordIsKeptForTheSessionOnly)
{
    // Point the session bus nowhere so this never reaches a real keychain of the machine.
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/quorsqlite-test-bus");
    QElapsedTimer clock;
    clock.start();
    {
        KeychainPasswordStore store;
        EXPECT_EQ(store.readPassword(QStringLiteral("anna@db1:4430 (Office)")), std::nullopt);
        store.writePassword(QStringLiteral("anna@db1:4430 (Office)"), QStringLiteral("pw"));
        EXPECT_EQ(store.readPassword(QStringLiteral("anna@db1:4430 (Office)")), QStringLiteral("pw"));
    }
    // A new session (a new store) knows nothing of it: it was written nowhere else.
    KeychainPasswordStore next;
    EXPECT_EQ(next.readPassword(QStringLiteral("anna@db1:4430 (Office)")), std::nullopt);
    EXPECT_LT(clock.elapsed(), 20000);
}
