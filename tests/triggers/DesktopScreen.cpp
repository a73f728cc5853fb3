// The windows of this program are checked against their designed places: a desktop-sized
// screen has room for them as designed.
#include "support/TestScreen.h"

namespace {
[[maybe_unused]] const bool kDesktopScreen = TestScreen::use(1920, 1080);
} // namespace
