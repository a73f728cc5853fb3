#pragma once
// One offscreen screen of a chosen size for a whole test program: called from a static
// initialiser, before main starts Qt (TestMain reads QS_TEST_PLATFORM). A program whose
// windows are checked against their designed places asks for a desktop-sized screen, on which
// they fit as designed; the platform's own screen (800x600) would have them fitted into it.
namespace TestScreen {

// True once the screen is set (so that it can initialise a constant). A test that runs its own program again
// on another screen sets `sizeVariable` ("1280x720") for that run, which then takes that size.
bool use(int width, int height);
inline constexpr const char *sizeVariable = "QS_TEST_SCREEN_SIZE";

} // namespace TestScreen
