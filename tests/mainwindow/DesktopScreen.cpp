// The dialogs of this program are checked against their designed sizes grown with the font, also
// at 1.5 and 2 device pixels per point: a screen with room for them at 2x has them shown as
// designed, where the platform's own (800x600) would have them shrunk into it.
#include "support/TestScreen.h"

namespace {
[[maybe_unused]] const bool kDesktopScreen = TestScreen::use(3840, 2160);
} // namespace
