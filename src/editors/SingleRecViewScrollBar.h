#pragma once
// The vertical scroll bar of the single-record view's form; its value is the number of
// pixels by which every field row stands above its home top.
#include "platform/ui/ScrollBar.h"

#include <cstdint>

class SingleRecViewScrollBar : public platform::ScrollBar {
    Q_OBJECT
public:
    explicit SingleRecViewScrollBar(QWidget *parent = nullptr);

    int64_t valuechangedelta = 4; // the design step; the form's handlers work on Value only
};
