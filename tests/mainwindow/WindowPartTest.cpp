// The state folders above the main window keep for it: one instance per window and class,
// made on first use, gone with its window.
#include "mainwindow/TABLEBROWSER.h"
#include "mainwindow/WindowPart.h"

#include <gtest/gtest.h>

namespace {
// Shared by both part classes and changed only in their constructors and destructors, so it still
// tells what was destroyed once the window is gone.
int partsAlive = 0;

class LoadState : public WindowPart {
public:
    explicit LoadState(TABLEBROWSER &window) : window(window) { ++partsAlive; }
    ~LoadState() override { --partsAlive; }
    TABLEBROWSER &window;
    int loads = 0;
};

class WriteState : public WindowPart {
public:
    explicit WriteState(TABLEBROWSER &) { ++partsAlive; }
    ~WriteState() override { --partsAlive; }
};
} // namespace

TEST(WindowPart, EachWindowHasItsOwnPartOfEachClassMadeOnFirstUseAndGoneWithIt)
{
    auto first = std::make_unique<TABLEBROWSER>();
    auto second = std::make_unique<TABLEBROWSER>();

    LoadState &firstLoad = WindowPart::of<LoadState>(*first);
    // A value other than the initial 0, so a part made anew by a later lookup would show.
    firstLoad.loads = 3;
    EXPECT_EQ(&firstLoad.window, first.get());
    EXPECT_EQ(&WindowPart::of<LoadState>(*first), &firstLoad);
    EXPECT_EQ(WindowPart::of<LoadState>(*first).loads, 3);

    LoadState &secondLoad = WindowPart::of<LoadState>(*second);
    EXPECT_NE(&secondLoad, &firstLoad);
    EXPECT_EQ(secondLoad.loads, 0);

    // A part of another class joins the same window without replacing the LoadState already there.
    WindowPart::of<WriteState>(*first);
    EXPECT_EQ(&WindowPart::of<LoadState>(*first), &firstLoad);
    EXPECT_EQ(partsAlive, 3);

    first->Close();
    first.reset();
    // Of the three parts, the first window's LoadState and WriteState went with it, leaving the
    // second's LoadState.
    EXPECT_EQ(partsAlive, 1);
    second->Close();
    second.reset();
    EXPECT_EQ(partsAlive, 0);
}
