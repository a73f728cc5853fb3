#pragma once
// A fixture for tests that drive a main window on a real SQLite file: `openOn` writes the file
// from a script, opens a shown window on it the user's way and, when asked, shows one table on
// the content page; the file is closed at the end so the temporary folder can go.
#include "core/SQLiteDatabaseClass.h"
#include "grid/listboxcanvasClass.h"
#include "mainwindow/TABLEBROWSER.h"
#include "support/ScriptedUI.h"
#include "support/SqlFixture.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <memory>

class WindowOnFile : public ::testing::Test {
protected:
    void TearDown() override
    {
        if (window && window->myrealdb)
            window->myrealdb->Close();
    }

    // False (with a test failure) when the window did not open or the table did not load.
    bool openOn(const QString &script, const QString &table = QString())
    {
        ScriptedUI::instance().reset();
        path = temp.path(QStringLiteral("window.sqlite"));
        SqlFixture::run(path, script);
        window = SqlFixture::openWindowOn(path);
        if (!window)
            return false;
        return table.isEmpty() || SqlFixture::showTable(*window, table);
    }

    listboxcanvasClass &grid() { return window->Contentlistbox(); }
    // The content grid's column with this heading.
    int64_t column(const char *heading)
    {
        for (int64_t c = 0; c < grid().columncount; ++c)
            if (grid().heading[c] == QLatin1String(heading))
                return c;
        ADD_FAILURE() << "no column " << heading;
        return 0;
    }

    TempDir temp;
    QString path;
    std::unique_ptr<TABLEBROWSER> window;
};
