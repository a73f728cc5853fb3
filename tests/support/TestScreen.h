#pragma once
// One offscreen screen of a chosen size for a whole test program: called from a static
// initialiser, before main starts Qt (TestMain reads QS_TEST_PLATFORM). A program whose
// windows are checked against their designed places asks for a desktop-sized screen, on which
// they fit as designed; the platform's own screen (800x600) would have them fitted into it.
namespace TestScreen {

// Always true, so that it can initialise a constant.
bool use(int width, int height);

} // namespace TestScreen
