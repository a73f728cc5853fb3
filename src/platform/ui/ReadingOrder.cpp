#include "platform/ui/ReadingOrder.h"

#include "platform/ui/Control.h"
#include "platform/ui/PagePanel.h"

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
    // Each control's place, measured once.
    struct Stop {
        Control *control;
        QPoint place;
    };
    std::vector<Stop> stops;
    stops.reserve(controls.size());
    for (Control *control : controls)
        stops.push_back({control, placeOf(control)});
    std::stable_sort(stops.begin(), stops.end(), [](const Stop &a, const Stop &b) {
        return a.place.y() != b.place.y() ? a.place.y() < b.place.y() : a.control->TabIndex < b.control->TabIndex;
    });
    // A row: the first control not yet placed, and every later one shown with it whose top lies
    // within half a line (or half the height of a lower first control) of its top.
    std::vector<Stop> rows;
    std::vector<bool> placed(stops.size(), false);
    for (size_t first = 0; first < stops.size(); ++first) {
        if (placed[first])
            continue;
        const Stop &lead = stops[first];
        const int bandEnd = lead.place.y() + std::max(1, std::min(lead.control->Height(), kLine) / 2);
        const size_t rowStart = rows.size();
        for (size_t i = first; i < stops.size() && stops[i].place.y() < bandEnd; ++i)
            if (!placed[i] && shownTogether(lead.control, stops[i].control)) {
                placed[i] = true;
                rows.push_back(stops[i]);
            }
        std::stable_sort(rows.begin() + std::ptrdiff_t(rowStart), rows.end(),
                         [](const Stop &a, const Stop &b) { return a.place.x() < b.place.x(); });
    }
    std::vector<Control *> order;
    order.reserve(rows.size());
    for (const Stop &stop : rows)
        order.push_back(stop.control);
    return order;
}

} // namespace platform
