/*
 * Keeps one lazily opened sound in a function-local static that loading, playing and resetting all
 * go through; playding only puts the setting's check in front of playdingalways.
 */
#include "resources/SuccessSound.h"

#include "resources/ResourcesFolder.h"

namespace {

struct DingSlot {
    bool loaded = false;
    // Also null after a try that found no folder; `loaded` tells that from not yet tried.
    platform::SoundPtr permaSound;
};

DingSlot &dingSlot()
{
    static DingSlot slot;
    return slot;
}

} // namespace

platform::SoundPtr DING()
{
    DingSlot &slot = dingSlot();
    if (!slot.loaded) {
        slot.loaded = true; // before the attempt: a failed load is not repeated
        const QString path = ResourcesFolder::FilePath(QStringLiteral("ding.wav"));
        if (!path.isEmpty())
            slot.permaSound = platform::Sound::Open(path);
    }
    return slot.permaSound;
}

void playding(bool dontDing)
{
    if (dontDing)
        return;
    playdingalways();
}

void playdingalways()
{
    if (const platform::SoundPtr sound = DING())
        sound->Play();
}

void forgetDingForTests() { dingSlot() = DingSlot{}; }
