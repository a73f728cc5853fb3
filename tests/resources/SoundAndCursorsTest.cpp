// The success sound and the cursors: loaded or made once, the sound honouring "Don't Ding"
// where a feature asks it to, and a missing sound file silencing the run without a word.
#include "BuildPaths.h"
#include "ResourcesFixture.h"
#include "platform/ui/MouseCursor.h"
#include "resources/Cursors.h"

TEST_F(ResourcesFolderTest, DingIsOneObjectAndAValidSound)
{
    useFolderWith({QStringLiteral("ding.wav")});
    const platform::SoundPtr ding = DING();
    ASSERT_NE(ding, nullptr);
    EXPECT_EQ(DING(), ding);
    QFile file(ding->Path());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_TRUE(platform::looksLikeWav(bytes));
    // The limit is 11025 bytes, and the size measured is the whole file, header included.
    EXPECT_GT(bytes.size(), 44100 / 4) << "a quarter of a second at least";
}

TEST_F(ResourcesFolderTest, DontDingSilencesOnlyThePlacesThatHonourIt)
{
    useFolderWith({QStringLiteral("ding.wav")});
    auto &sounds = ScriptedUI::instance().sounds;
    // Takes the flag and ignores it, so that it fits the same function pointer as playding. A
    // lambda without captures converts to one.
    const auto always = [](bool) { playdingalways(); };
    struct Case {
        bool dontding;
        void (*play)(bool);
        int played;
    } cases[] = {{false, playding, 1}, {true, playding, 0}, {false, always, 1}, {true, always, 1}};
    for (const Case &c : cases) {
        sounds.clear();
        c.play(c.dontding);
        EXPECT_EQ(sounds.size(), c.played) << "dontding " << c.dontding;
        // EXPECT_EQ lets the test go on, and first() needs a non-empty list, so the path is looked
        // at only where a sound is due.
        if (c.played) {
            EXPECT_EQ(sounds.first(), folder.filePath(QStringLiteral("ding.wav")));
        }
    }
}

TEST_F(ResourcesFolderTest, MissingOrBrokenSoundIsNotLookedForAgain)
{
    useFolderWith({});
    EXPECT_EQ(DING(), nullptr);
    playding(false);
    playdingalways();
    EXPECT_TRUE(ScriptedUI::instance().sounds.isEmpty());
    EXPECT_TRUE(ScriptedUI::instance().messages.isEmpty());

    // The file appears during the run: the first answer stands until the next start.
    ASSERT_TRUE(QFile::copy(QStringLiteral(QS_RESOURCES_DIR "/ding.wav"), folder.filePath(QStringLiteral("ding.wav"))));
    // Unlike a picture, a missing sound is remembered: the null from the first DING() stays
    // although the file is there now.
    EXPECT_EQ(DING(), nullptr);

    // Without this the remembered null would answer the last check, and the broken file would
    // never be tried.
    forgetEverything();
    QFile broken(folder.filePath(QStringLiteral("ding.wav")));
    // QFile::copy carries the source's permissions over, so the copy is removed and written anew
    // rather than opened for writing.
    ASSERT_TRUE(broken.remove());
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not a sound at all");
    // Closing writes out the buffered text before DING() reads the file.
    broken.close();
    EXPECT_EQ(DING(), nullptr) << "a file that is not a WAV sound is no sound";
}

TEST(Cursors, EachCursorIsMadeOnceForItsRole)
{
    struct Case {
        std::shared_ptr<platform::MouseCursor> (*accessor)();
        Qt::CursorShape shape;
    } cases[] = {{resizerhor, Qt::SplitHCursor},
                 {resizervert, Qt::SplitVCursor},
                 {hand, Qt::ClosedHandCursor},
                 {handpointer, Qt::PointingHandCursor}};
    for (const Case &c : cases) {
        const auto cursor = c.accessor();
        ASSERT_NE(cursor, nullptr);
        // The shared_ptr held here keeps the first cursor alive, so equal pointers mean the same
        // object and not a new one at a reused address.
        EXPECT_EQ(c.accessor(), cursor);
        EXPECT_EQ(cursor->cursor().shape(), c.shape);
    }
}
