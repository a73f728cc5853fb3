// The query tab strip's tabs, selection, widths and mouse handling. Its painting and its
// pictures are TabControlCanvasPaint.cpp.
#include "controls/TabControlCanvas.h"

#include "platform/ui/Graphics.h"
#include "platform/system/RuntimeExceptions.h"

#include <QtGui/QKeyEvent>

TabControlCanvas::TabControlCanvas(QWidget *parent) : platform::Canvas(parent)
{
    platform::Canvas::Open = [this](platform::Control &) { Event_Open(); };
    Paint = [this](platform::Canvas &, platform::Graphics &g) { Event_Paint(g); };
    MouseDown = [this](platform::Canvas &, int x, int y) { return Event_MouseDown(x, y); };
    MouseUp = [this](platform::Canvas &, int x, int y) { Event_MouseUp(x, y); };
}

TabControlCanvas::~TabControlCanvas() = default;

// The layout's backdrop only stood in for the strip until it can draw itself.
void TabControlCanvas::Event_Open()
{
    setBackdrop(nullptr);
    loadMyTabs();
    SetTabWidths();
    LoadClassGraphics();
}

// Titles are taken as they stand: blanks kept, empty pieces are tabs of their own.
void TabControlCanvas::loadMyTabs()
{
    if (!CSVTitles.isEmpty())
        TabTitles = CSVTitles.split(QLatin1Char(','));
    else
        TabTitles << QStringLiteral("Tab 1") << QStringLiteral("Tab 2") << QStringLiteral("Tab 3");
    selected.resize(size_t(TabTitles.size()), false);
    while (QueryStrings.size() < TabTitles.size())
        QueryStrings.append(QString());
    while (QueryStrings.size() > TabTitles.size())
        QueryStrings.removeLast();
    if (InitialTab < 0 || InitialTab >= int64_t(selected.size()))
        throw platform::OutOfBoundsException();
    selected[size_t(InitialTab)] = true;
}

int64_t TabControlCanvas::measuredTabWidth(const QString &title)
{
    platform::Graphics measure;
    measure.TextFont = QStringLiteral("Tahoma");
    measure.TextSize = 11;
    return int64_t(measure.StringWidth(title)) + 30;
}

// Appends without clearing: it runs once, when the strip opens.
void TabControlCanvas::SetTabWidths()
{
    for (const QString &title : std::as_const(TabTitles)) {
        const int64_t width = measuredTabWidth(title);
        tabWidths.push_back(width);
        totaltabswidth += width;
    }
}

int64_t TabControlCanvas::SelectedTab() const
{
    for (size_t i = 0; i < selected.size(); ++i)
        if (selected[i])
            return int64_t(i);
    return 0;
}

void TabControlCanvas::SetTab(int64_t index)
{
    std::fill(selected.begin(), selected.end(), false);
    if (index < 0 || index >= int64_t(selected.size()))
        throw platform::OutOfBoundsException();
    selected[size_t(index)] = true;
    Refresh();
}

int64_t TabControlCanvas::RailHeight() const { return railpic ? railpic->Height() : 0; }

int64_t TabControlCanvas::tabAt(const std::vector<int64_t> &widths, int64_t x)
{
    int64_t left = 0;
    for (size_t i = 0; i < widths.size(); ++i) {
        if (left < x && x < left + widths[i])
            return int64_t(i);
        left += widths[i];
    }
    return -1;
}

int64_t TabControlCanvas::leftOf(int64_t tab) const
{
    int64_t left = 0;
    for (int64_t i = 0; i < tab && i < int64_t(tabWidths.size()); ++i)
        left += tabWidths[size_t(i)];
    return left;
}

// The press position plays no part; claiming the press brings the release here.
bool TabControlCanvas::Event_MouseDown(int64_t, int64_t) { return true; }

// Only x counts: a release on the rail under a tab chooses that tab.
// Left and Right move the choice one tab over, stopping at either end; other keys, Space and
// Return included, go on to the window (a press at the strip's centre would pick any tab).
void TabControlCanvas::keyPressEvent(QKeyEvent *event)
{
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    const int step = event->key() == Qt::Key_Left ? -1 : event->key() == Qt::Key_Right ? 1 : 0;
    if (!plain || step == 0 || TabTitles.isEmpty()) {
        event->ignore();
        return;
    }
    event->accept();
    const int64_t tab = SelectedTab() + step;
    if (tab < 0 || tab >= int64_t(selected.size()) || tab >= TabCount())
        return;
    SetTab(tab);
    if (Change)
        Change(*this);
}

void TabControlCanvas::Event_MouseUp(int64_t x, int64_t)
{
    if (TabTitles.isEmpty())
        return;
    std::vector<int64_t> widths = tabWidths;
    widths.resize(size_t(TabTitles.size()), 0);
    const int64_t tab = tabAt(widths, x);
    if (tab < 0 || tab >= int64_t(selected.size()) || selected[size_t(tab)])
        return;
    SetTab(tab);
    if (Change)
        Change(*this);
}
