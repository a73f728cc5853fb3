// What the grid passes up to a window that owns it without being the main window: a click at
// the left end of a content row asks the owner for that record's single view.
#include "GridGestureFixture.h"

#include "grid/GridOwner.h"

namespace {

class RecordingOwner : public platform::Window, public GridOwner {
public:
    bool GridOwnerIsInactive() const override { return false; }
    bool GridOwnerIsAddingARecord() const override { return false; }
    void ShowRecordInSingleView(int64_t row) override { shown.push_back(row); }

    std::vector<int64_t> shown;
};

TEST_F(GridGestureTest, AClickAtARowsLeftEndAsksTheOwnerForThatRecord)
{
    RecordingOwner owner;
    grid->parentwindow = &owner;
    click(4, rowY(3));
    forgetClick();
    click(40, rowY(5)); // inside the row, away from its left end
    EXPECT_EQ(owner.shown, std::vector<int64_t>{3});
    grid->parentwindow = window;
}

} // namespace
