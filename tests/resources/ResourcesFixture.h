#pragma once
// Runs a test against a Resources folder of its own: a temporary folder holding copies of
// only the files the test names, so files can be missing. Every picture and the sound are
// forgotten before and after, as at the start of a run, and file reads are recorded.
#include "BuildPaths.h"
#include "resources/PictureSlot.h"
#include "resources/ResourcesFolder.h"
#include "resources/SuccessSound.h"
#include "support/ScriptedUI.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>

class ResourcesFolderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        forgetEverything();
        PictureSlot::readObserver() = [this](const QString &file) { reads << file; };
        ScriptedUI::instance().reset();
    }

    void TearDown() override
    {
        PictureSlot::readObserver() = nullptr;
        ResourcesFolder::setOverride(QString());
        forgetEverything();
    }

    // Uses a folder that holds only `files`, copied from the built Resources folder.
    void useFolderWith(const QStringList &files)
    {
        for (const QString &file : files)
            ASSERT_TRUE(QFile::copy(QDir(QStringLiteral(QS_RESOURCES_DIR)).filePath(file), folder.filePath(file)))
                << file.toStdString();
        ResourcesFolder::setOverride(folder.path());
    }

    static void forgetEverything()
    {
        PictureSlot::forgetAll();
        forgetDingForTests();
    }

    QTemporaryDir folder;
    QStringList reads; // picture files read, in order
};
