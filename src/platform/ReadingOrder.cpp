#include "platform/ReadingOrder.h"

#include "platform/Control.h"
#include "platform/PagePanel.h"

#include <algorithm>
#include <utility>

namespace platform {

namespace {

constexpr int kLine = 20;

// The page panel and page a control is shown on; no panel for a control of the window itself.
std::pair<const Control *, int> pageOf(const Control *control)
{
    for (const Control *at = control; at->Container(); at = at->Container())
        if (qobject_cast<const PagePanel *>(at->Container()))
            return {at->Container(), at->Page()};
    return {nullptr, -1};
}

// Where the control stands in its window: controls of a page and of the window itself (the
// toolbar) count their own positions from different origins.
QPoint placeOf(const Control *control) { return control->mapTo(control->window(), QPoint(0, 0)); }

// Whether two controls can be shown together: on the same page, or one of them on none.
bool shownTogether(const Control *a, const Control *b)
{
    const auto pageA = pageOf(a);
    const auto pageB = pageOf(b);
    return !pageA.first || !pageB.first || pageA == pageB;
}

} // namespace

std::vector<Control *> readingOrder(std::vector<Control *> controls)
{
    std::stable_sort(controls.begin(), controls.end(), [](const Control *a, const Control *b) {
        const int topA = placeOf(a).y();
        const int topB = placeOf(b).y();
        return topA != topB ? topA < topB : a->TabIndex < b->TabIndex;
    });
    // A row: the first control not yet placed, and every later one shown with it whose top lies
    // within half a line (or half the height of a lower first control) of its top.
    std::vector<Control *> order;
    std::vector<bool> placed(controls.size(), false);
    for (size_t first = 0; first < controls.size(); ++first) {
        if (placed[first])
            continue;
        const Control *lead = controls[first];
        const int bandEnd = placeOf(lead).y() + std::max(1, std::min(lead->Height(), kLine) / 2);
        const size_t rowStart = order.size();
        for (size_t i = first; i < controls.size() && placeOf(controls[i]).y() < bandEnd; ++i)
            if (!placed[i] && shownTogether(lead, controls[i])) {
                placed[i] = true;
                order.push_back(controls[i]);
            }
        std::stable_sort(order.begin() + std::ptrdiff_t(rowStart), order.end(),
                         [](const Control *a, const Control *b) { return placeOf(a).x() < placeOf(b).x(); });
    }
    return order;
}

} // namespace platform
