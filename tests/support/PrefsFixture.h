#pragma once
// Shared set-up of the preferences tests: settings at their initial values, the application-data
// folder pointed into a temporary folder, an in-memory password store, the scripted UI reset,
// and menu hooks that record what the store did to the menu bar.
#include "prefs/MemoryPasswordStore.h"
#include "prefs/Prefsmodule.h"
#include "support/ScriptedUI.h"
#include "support/TempDir.h"

#include <QtCore/QDir>
#include <QtCore/QFile>

#include <gtest/gtest.h>

class PrefsFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        Prefsmodule::resetsettings();
        Prefsmodule::setapplicationdataoverride(temp.root());
        auto store = std::make_unique<MemoryPasswordStore>();
        passwords = store.get();
        previousStore = Prefsmodule::installpasswordstore(std::move(store));
        ScriptedUI::instance().reset();
        Prefsmodule::menuhooks() = {
            [this](bool checked) { dontDingChecks.push_back(checked); },
            [this](const platform::FolderItem &file) { submenu.prepend(file.ShellPath()); },
            [this] { submenu.removeLast(); },
        };
    }
    void TearDown() override
    {
        Prefsmodule::menuhooks() = {};
        Prefsmodule::installpasswordstore(std::move(previousStore));
        Prefsmodule::setapplicationdataoverride(QString());
        Prefsmodule::resetsettings();
    }

    QString folderPath() const { return temp.path(QString::fromLatin1(Prefsmodule::bundleidentifier)); }
    QString filePath() const { return folderPath() + QLatin1Char('/') + QLatin1String(Prefsmodule::prefsfilename); }

    // The file's lines as the saves so far wrote it (without their line ends).
    QStringList fileLines() const
    {
        Prefsmodule::finishsavingpreferences();
        QFile file(filePath());
        if (!file.open(QIODevice::ReadOnly))
            return {};
        QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
        if (!lines.isEmpty() && lines.last().isEmpty())
            lines.removeLast(); // the last line ends with a line end too
        return lines;
    }
    // The file made of exactly `bytes` (a damaged one, say).
    void writeBytes(const QByteArray &bytes) const
    {
        Prefsmodule::finishsavingpreferences(); // no save still on its way overwrites it
        QDir().mkpath(folderPath());
        QFile file(filePath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }
    void writeFile(const QStringList &lines) const
    {
        Prefsmodule::finishsavingpreferences();
        QDir().mkpath(folderPath());
        QFile file(filePath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write((lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
    }
    // An empty file in the temporary folder, to list as a recent item.
    QString makeFile(const QString &name) const
    {
        const QString path = temp.path(name);
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        return path;
    }

    TempDir temp;
    MemoryPasswordStore *passwords = nullptr;
    std::unique_ptr<PasswordStore> previousStore;
    std::vector<bool> dontDingChecks;
    QStringList submenu; // shell paths of the Open Recent entries, top first
};
