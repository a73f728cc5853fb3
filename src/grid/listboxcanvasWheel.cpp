// The wheel over the grid: deltaY notches and deltaX whole columns (positive toward later
// ones), stepped through the grid's scroll bars, whose owner then moves the grid. A notch
// moves as many rows as the desktop's lists move per notch (three unless the user set
// another number). A step that would pass an end stops at that end.
#include "grid/listboxcanvasClass.h"

#include "grid/VaziScrollbarClass.h"

#include <QtWidgets/QApplication>

#include <algorithm>

namespace {

// The bar's value moved by `delta`, kept within 0 and the bar's maximum.
int barValueAfter(const VaziScrollbarClass &bar, int64_t delta)
{
    return int(std::max<int64_t>(0, std::min<int64_t>(bar.Value() + delta, bar.Maximum())));
}

} // namespace

// The event is never reported as handled.
bool listboxcanvasClass::Event_MouseWheel(int64_t, int64_t, int64_t deltaX, int64_t deltaY)
{
    if (myscrollbar && deltaY != 0) {
        myscrollbar->setValue(barValueAfter(*myscrollbar, deltaY * std::max(1, QApplication::wheelScrollLines())));
        if (deltaY < 0)
            setscrollposition(myscrollbar->Value());
    }
    if (myHorizontalScrollbar && deltaX != 0) {
        myHorizontalScrollbar->setValue(barValueAfter(*myHorizontalScrollbar, deltaX));
        setscrollpositionX(myHorizontalScrollbar->Value());
    }
    return false;
}
