#pragma once
// What the list controls share about scrolling, whatever view shows their rows (the platform
// list box's tree, the query result list's table): their scroll-bar modes as Qt's policies, and
// a view that brings the current cell into view by moving the rows up or down only, so that a
// selection never scrolls the list sideways (its heading and first columns stay in place).
#include "platform/ui/Listbox.h"

#include <QtWidgets/QScrollBar>

namespace platform {

inline Qt::ScrollBarPolicy scrollBarPolicy(Listbox::ScrollBarMode mode)
{
    switch (mode) {
    case Listbox::ScrollBarMode::Never: return Qt::ScrollBarAlwaysOff;
    case Listbox::ScrollBarMode::Always: return Qt::ScrollBarAlwaysOn;
    case Listbox::ScrollBarMode::AsNeeded: break;
    }
    return Qt::ScrollBarAsNeeded;
}

template <class View> class SidewaysStillView : public View {
public:
    void scrollTo(const QModelIndex &index, typename View::ScrollHint hint) override
    {
        QScrollBar *sideways = this->horizontalScrollBar();
        const int kept = sideways->value();
        View::scrollTo(index, hint);
        sideways->setValue(kept);
    }
};

} // namespace platform
