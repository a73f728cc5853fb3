#pragma once
// The built-in pictures of the query tab strip, held as texts in the tab strip's picture
// format (read by TabControlCanvas::LoadImage), in the order the strip stores them.
#include <array>

struct TabStripPictureText {
    const char *name;
    const char *text;
};

const std::array<TabStripPictureText, 15> &tabStripPictureTexts();
