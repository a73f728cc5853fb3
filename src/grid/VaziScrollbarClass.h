#pragma once
// A scroll bar beside or below a grid: the vertical one scrolls by rows (its value is the
// first visible row), the horizontal one by columns.
#include "platform/ui/ScrollBar.h"

class listboxcanvasClass;

class VaziScrollbarClass : public platform::ScrollBar {
    Q_OBJECT
public:
    explicit VaziScrollbarClass(QWidget *parent = nullptr);

    // Fits the maximum to the grid's rows: listcount - Ceil((height - 16) / rowheight) + 1, or
    // 0 when that is not above 0. The value is left to the bar.
    void CalibrateFromListboxCanvas(const listboxcanvasClass &grid);
};
