#pragma once
// The success sound "ding.wav" and the two ways features play it.
#include "platform/ui/Sound.h"

// The success sound, loaded on the first call; none when "ding.wav" is missing or is not a
// sound. Whatever the first call found is kept for the whole run: a missing file is not
// looked for again.
platform::SoundPtr DING();

// Plays the success sound once, unless `dontDing` (the "Don't Ding" setting, which the caller
// reads) is on; then the sound is not even asked for. Most successful database actions call this.
void playding(bool dontDing);
// Plays the success sound once whatever the setting (deleting a view or a trigger, saving a
// new view, updating a favourite query).
void playdingalways();

// Forgets the loaded sound, as at the start of a run (tests only).
void forgetDingForTests();
