#pragma once
// A label of the single-record view's form that remembers its home top (its top with the
// form unscrolled), so that scrolling places it from the scroll value alone.
#include "platform/ui/Label.h"

#include <cstdint>

class ScrollingLabel : public platform::Label {
    Q_OBJECT
public:
    explicit ScrollingLabel(QWidget *parent = nullptr);

    int64_t InitialTop = 0;
};
