#pragma once
// Puts a window in the middle of the main display, as the help and feedback windows do when
// they open (floating point halves, cut toward zero).
namespace platform {
class Window;
}

class WindowPlacement {
public:
    static void centreOnMainScreen(platform::Window &window);
};
