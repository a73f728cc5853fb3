// What a Structure command switched on for its server read is put back however the read's end
// goes: a read that failed, a read whose connection closed under it, and an `apply` that throws
// (its fault then told once, as any completion's). A real window on the loopback cubeSQL server.
#include "core/SuperDatabaseClass.h"
#include "mainwindow/TABLEBROWSER.h"
#include "platform/cubesql/CubeSQLServer.h"
#include "platform/system/RuntimeExceptions.h"
#include "structure/StructureReads.h"
#include "support/CubeSQLTestServer.h"
#include "support/ScriptedUI.h"
#include "support/SqlFixture.h"
#include "support/TempDir.h"

#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace {

const QString kUser = QStringLiteral("admin");
const QString kPassword = QStringLiteral("s3cret");

TEST(StructureReadsThen, WhatTheCommandSwitchedOnIsPutBackHoweverItsReadEnds)
{
    const QString read = QStringLiteral("SELECT a FROM t");
    const struct {
        const char *name;
        std::function<void(CubeSQLTestServer &)> fault;
        bool applyThrows;
        bool applied;   // apply ran
        QString told;   // the one message
        bool connected; // the window is still connected afterwards
    } cases[] = {
        {"the read refused", [&](CubeSQLTestServer &s) { s.failStatement(read, 1, QStringLiteral("no t today")); },
         false, true, QString(), true},
        {"the read's reply cut", [&](CubeSQLTestServer &s) { s.setFaultFor(read, CubeSQLTestServer::Fault::CutReply); },
         false, false, QStringLiteral("You have an sql error: "), false},
        {"apply throws", [](CubeSQLTestServer &) {}, true, true,
         QStringLiteral("A reply of the server could not be read (Out Of Bounds); the connection was closed."), false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedUI::instance().reset();
        TempDir temp;
        CubeSQLTestServer server{temp.root(), kUser, kPassword};
        ASSERT_TRUE(server.start());
        SqlFixture::run(server.addDatabase(QStringLiteral("remote")),
                        QStringLiteral("CREATE TABLE t(a); INSERT INTO t VALUES (7);"));
        auto window = std::make_unique<TABLEBROWSER>();
        window->Show();
        std::optional<bool> connected;
        window->connecttoserver(QStringLiteral("127.0.0.1"), kUser, kPassword, QString::number(server.port()),
                                QStringLiteral("remote"), [&connected](bool made) { connected = made; });
        ASSERT_TRUE(QTest::qWaitFor([&] { return connected.has_value(); }, 30000) && *connected);
        ASSERT_TRUE(QTest::qWaitFor([&] { return window->runningtasks == 0; }, 10000));
        ScriptedUI::instance().messages.clear();
        c.fault(server);
        auto applied = std::make_shared<int>(0);
        auto putBack = std::make_shared<int>(0);
        const bool applyThrows = c.applyThrows;
        StructureReads::then(
            *window,
            [read](SuperDatabaseClass &db) {
                const platform::RecordSetRef rs = db.SQLSelect(read);
                return bool(rs);
            },
            [applied, applyThrows](MainWindowBase &, bool) {
                ++*applied;
                if (applyThrows)
                    throw platform::OutOfBoundsException();
            },
            [putBack](MainWindowBase &) { ++*putBack; });
        EXPECT_TRUE(QTest::qWaitFor([&] { return window->runningtasks == 0 && (*applied || *putBack); }, 10000));
        QTest::qWait(300);
        EXPECT_EQ(*applied, c.applied ? 1 : 0);
        // A refused read is the command's own to tell, in its apply; nothing was switched on past it.
        EXPECT_EQ(*putBack, c.told.isEmpty() ? 0 : 1) << "what the command switched on is not put back";
        if (c.told.isEmpty())
            EXPECT_EQ(ScriptedUI::instance().messages, QStringList());
        else {
            ASSERT_EQ(ScriptedUI::instance().messages.size(), 1)
                << ScriptedUI::instance().messages.join(u'|').toStdString();
            EXPECT_TRUE(ScriptedUI::instance().messages[0].startsWith(c.told))
                << ScriptedUI::instance().messages[0].toStdString();
        }
        EXPECT_EQ(window->windowTitle().endsWith(QStringLiteral(" (not connected)")), !c.connected)
            << window->windowTitle().toStdString();
        if (window->myServerdb)
            window->myServerdb->Close();
    }
}

} // namespace
