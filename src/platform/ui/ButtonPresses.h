#pragma once
// A running count of push-button presses (clicks and Push calls), so that a window can tell
// whether its own key handler already pressed a button for a key.
#include <cstdint>

namespace platform {

uint64_t buttonPresses();
void noteButtonPress();

} // namespace platform
