// Saving the preferences when the disk is full: the old file must survive whole. A buffered
// write of a small file "succeeds" and only the final flush fails, so this is the case where a
// writer that trusts its stream replaces a good file with an empty or truncated one.
#include "support/PrefsFixture.h"

#include "support/FullDisk.h"

#include <QtTest/QTest>

#include <cerrno>
#include <cstring>

using namespace Prefsmodule;

namespace {

enum class Fault { FullFileSystem, FileSizeLimit };

// Connections enough to make a file of several hundred bytes, as a real one is.
void addConnections()
{
    for (int i = 1; i <= 6; ++i) {
        auto c = std::make_shared<ConnectionClass>();
        c->name = QStringLiteral("server %1").arg(i);
        c->Host = QStringLiteral("db%1.example.org").arg(i);
        c->UserName = QStringLiteral("anna");
        c->Port = 4430;
        c->databasename = QStringLiteral("sales");
        connections.Append(c);
    }
}
} // namespace

class PrefsOnFullDisk : public PrefsFixture, public ::testing::WithParamInterface<Fault> {
protected:
    QByteArray fileBytes() const
    {
        finishsavingpreferences();
        QFile file(filePath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
    }
    QStringList folderEntries() const
    {
        return QDir(folderPath()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    }
};

TEST_P(PrefsOnFullDisk, AFailedSaveKeepsTheOldFileAndSaysSo)
{
    std::unique_ptr<SmallFileSystem> disk;
    if (GetParam() == Fault::FullFileSystem) {
        disk = std::make_unique<SmallFileSystem>(folderPath(), 64);
        if (!disk->mounted())
            GTEST_SKIP() << "this process may not mount a file system";
    }
    addConnections();
    savepreferences();
    const QByteArray before = fileBytes();
    ASSERT_GT(before.size(), 400);
    ASSERT_TRUE(ScriptedUI::instance().messages.isEmpty());

    querylimit = 12345; // a change that makes the new file differ from the old one
    QStringList expectedEntries{QString::fromLatin1(prefsfilename)};
    {
        std::unique_ptr<FileSizeLimit> limit;
        if (disk) {
            disk->fill();
            expectedEntries << QStringLiteral("filler");
        } else {
            limit = std::make_unique<FileSizeLimit>(100);
        }
        savepreferences();
        // The write fails on the writer's thread; the window's event loop tells it.
        ASSERT_TRUE(QTest::qWaitFor([] { return !ScriptedUI::instance().messages.isEmpty(); }, 10000));
    }
    EXPECT_EQ(fileBytes(), before) << "the old file is replaced only by a complete new one";
    expectedEntries.sort();
    QStringList entries = folderEntries();
    entries.sort();
    EXPECT_EQ(entries, expectedEntries) << "no temporary file is left behind";
    // The message names the file and the real cause.
    const char *cause = disk ? "the disk is full" : "the file would be larger than the system allows";
    EXPECT_EQ(ScriptedUI::instance().messages,
              QStringList{QStringLiteral("Could not create your preferences file \"%1\", because %2 (%3).")
                              .arg(filePath(), QLatin1String(cause),
                                   QString::fromLocal8Bit(std::strerror(disk ? ENOSPC : EFBIG)))});
}

INSTANTIATE_TEST_SUITE_P(Faults, PrefsOnFullDisk, ::testing::Values(Fault::FullFileSystem, Fault::FileSizeLimit),
                         [](const auto &info) {
                             return info.param == Fault::FullFileSystem ? "FullFileSystem" : "FileSizeLimit";
                         });
