#include "platform/ui/ButtonPresses.h"

namespace platform {

namespace {
uint64_t presses = 0; // UI thread only
} // namespace

uint64_t buttonPresses() { return presses; }

void noteButtonPress() { ++presses; }

} // namespace platform
