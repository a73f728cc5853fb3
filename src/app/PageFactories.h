#pragma once
// Gives the main window the makers of the page objects it owns (the pages stand above the
// window, so the window cannot name them itself). Runs before the first window is made.
void installPageFactories();
