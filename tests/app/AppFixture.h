#pragma once
// A running application for the shell's tests: preferences in a temporary folder, the
// scripted UI service emptied, the start-up sequence run (file types, menu bar, bindings,
// the first main window) and, at the end, every window closed and the application gone.
#include "app/App.h"
#include "core/Module1.h"
#include "mainwindow/TABLEBROWSER.h"
#include "platform/ui/MenuBar.h"
#include "platform/ui/MenuItem.h"
#include "prefs/Prefsmodule.h"
#include "support/ScriptedUI.h"
#include "support/TempDir.h"

#include <QtCore/QCoreApplication>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <memory>

class AppFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        Prefsmodule::setapplicationdataoverride(temp.root());
        Prefsmodule::resetsettings();
        // New windows present no open dialog from their start-up timer.
        Prefsmodule::openfilenavsheet = false;
        ScriptedUI::instance().reset();
        Module1::resetHandOvers();
        app = std::make_unique<App>();
    }

    void TearDown() override
    {
        platform::Window::CloseAllWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        app.reset();
        Prefsmodule::setapplicationdataoverride(QString());
        ScriptedUI::instance().reset();
    }

    // Starts the application as a start with `files` would, and lets the launch request in.
    void startUp(const QStringList &files = {})
    {
        app->StartUp(files);
        QCoreApplication::processEvents();
    }

    platform::MenuBar &bar() const { return *app->menuBar(); }
    platform::MenuItem &item(const char *name) const { return *bar().FindItem(QString::fromLatin1(name)); }
    // Chooses the item as the menu does, with `front` as the window in front (may be null).
    bool choose(const char *name, platform::Window *front) { return bar().Dispatch(item(name), front); }

    // The registered main windows, from index 1.
    TABLEBROWSER &browser(int64_t index) const { return *app->tbrowsers[index]; }

    // Makes an SQLite file with one table and a row.
    QString makeDatabase(const QString &path);

    TempDir temp;
    std::unique_ptr<App> app;
};
