#pragma once
// Mouse gestures on a list box's rows, made with real input events at the rows' places.
#include <QtCore/QRect>

namespace platform {
class Listbox;
}

// Where `row` lies in the list's viewport.
QRect listRowRect(platform::Listbox &list, int row);

// A press on a row, a move past the drag distance in steps, a release in the gap above
// `toRow`: the mouse a user drags a row with.
void dragListRow(platform::Listbox &list, int fromRow, int toRow);
