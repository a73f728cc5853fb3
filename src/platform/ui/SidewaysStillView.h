#pragma once
// The view the list controls show their rows in, whatever it is (the platform list box's tree,
// the query result list's table; their selection and scroll bars are ListSelection's): it
// brings the current cell into view by moving the rows up or down only, so that a selection
// never scrolls the list sideways (its heading and first columns stay in place).
#include <QtWidgets/QScrollBar>

namespace platform {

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
