#pragma once
// The sort arrow of a list's heading, pointing up for ascending as the content grid draws it.
// Qt's header hands the style its Ascending order as a downward arrow; the style the lists'
// headers draw with turns it round, and the header keeps the true order for whoever reads it.
class QHeaderView;

namespace platform {

void showSortArrow(QHeaderView &header, int column, bool ascending);

} // namespace platform
