#pragma once
// What the writes of content rows do once a content load's rows are all in the grid: a row kept
// through a lost connection shows its typed cells again, and a new record row asked for while
// the load ran opens. The writes stand on the loads, so the load's completion reaches them only
// through this view, which their window part implements (recordwrites/RecordWrites.h), found
// among the window's parts and never made by the load: a window that wrote nothing has nothing
// to follow a load with.
class listboxcanvasClass;

class ContentLoadFollower {
public:
    virtual ~ContentLoadFollower() = default;
    // The load's rows are all in `grid`, its selection and scroll range reset.
    virtual void contentRowsShown(listboxcanvasClass &grid) = 0;
};
