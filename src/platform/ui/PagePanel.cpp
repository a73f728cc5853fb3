#include "platform/ui/PagePanel.h"

namespace platform {

PagePanel::PagePanel(QWidget *parent) : Control(parent)
{
    // The panel itself is invisible: clicks on it reach the window below.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void PagePanel::setValue(int page)
{
    if (page == value_)
        return;
    value_ = page;
    updateShown();
    valueChanged();
    if (Change)
        Change(*this);
}

void PagePanel::setPanelCount(int count) { panelCount_ = std::max(0, count); }

} // namespace platform
