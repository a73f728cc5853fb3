#pragma once
// The owner-drawn row of tabs above the custom-query editor: one tab per query text. It owns
// the titles, the selection, the tab widths and the per-tab query texts; it lays the tabs out
// from its left edge in title order, selects the tab under a mouse release and tells its owner
// through Change. Tab reaches it (it frames itself then) and the Left and Right keys choose the
// neighbouring tab as a click on it does; it handles no drags or hovering.
//
//   created (no titles, one False flag) --Event_Open--> open: titles from CSVTitles, widths,
//   InitialTab selected, the fifteen pictures built --release over another tab--> SetTab,
//   Change
//
// Lists count from 0. Once open, TabTitles, selected, tabWidths and QueryStrings have the
// same length and exactly one flag is set. The owner adds tabs by appending to all four lists
// and to totaltabswidth itself; tabs are never removed.
#include "platform/ui/Canvas.h"

#include <QtCore/QStringList>

#include <cstdint>
#include <functional>
#include <vector>

namespace platform {
class Graphics;
}

class TabControlCanvas : public platform::Canvas {
    Q_OBJECT
public:
    explicit TabControlCanvas(QWidget *parent = nullptr);
    ~TabControlCanvas() override;

    // ---- properties ----------------------------------------------------------------------
    QStringList TabTitles;
    std::vector<bool> selected{false};
    std::vector<int64_t> tabWidths;
    int64_t totaltabswidth = 0;
    int64_t tabheight = 20;
    QString textfont = QStringLiteral("Tahoma");
    int64_t textsize = 11;
    QString CSVTitles = QStringLiteral("Tab 1,Tab 2,Tab 3");
    int64_t InitialTab = 0;
    // The pictures the strip is drawn with, built by LoadClassGraphics; a name ending in
    // "mask" is the mask of the picture named without it.
    platform::PicturePtr darktabbackground;
    platform::PicturePtr darktabdivider;
    platform::PicturePtr darktableft;
    platform::PicturePtr darktabright;
    platform::PicturePtr interiorgradient;
    platform::PicturePtr railleft;
    platform::PicturePtr railleftmask;
    platform::PicturePtr railpic;
    platform::PicturePtr railright;
    platform::PicturePtr railrightmask;
    platform::PicturePtr whitetabback;
    platform::PicturePtr whitetableft;
    platform::PicturePtr whitetableftmask;
    platform::PicturePtr whitetabright;
    platform::PicturePtr whitetabrightmask;
    QStringList QueryStrings;

    // ---- operations, in slot order -------------------------------------------------------
    void Event_Open();
    void Event_MouseUp(int64_t x, int64_t y);
    bool Event_MouseDown(int64_t x, int64_t y);
    void Event_Paint(platform::Graphics &g);
    void loadMyTabs();
    // The first selected tab; 0 when none is selected.
    int64_t SelectedTab() const;
    // Makes `index` the only selected tab and repaints; raises nothing. OutOfBoundsException
    // for an index outside the tabs (after the flags were cleared).
    void SetTab(int64_t index);
    void SetTabWidths();
    int64_t value() const { return SelectedTab(); }
    // Height of railpic; 0 before the pictures are built.
    int64_t RailHeight() const;
    int64_t TabCount() const { return TabTitles.size(); }
    int64_t LastTab() const { return TabCount() - 1; }
    // A picture from its text form "width|height|RRRGGGBBB,..."; OutOfBoundsException when
    // the text has fewer than three fields or fewer than width x height entries.
    static platform::PicturePtr LoadImage(const QString &text);
    void LoadClassGraphics();

    // ---- events raised to the owner ------------------------------------------------------
    std::function<void(TabControlCanvas &)> Change;
    // Never raised: the strip handles its open notification itself.
    std::function<void(TabControlCanvas &)> Open;

    // The tab whose x range holds x strictly inside (left < x < left + width); -1 for none.
    static int64_t tabAt(const std::vector<int64_t> &widths, int64_t x);
    // The pixel width a title gets: its "Tahoma" 11 string width, truncated, plus 30.
    static int64_t measuredTabWidth(const QString &title);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void paintTabRow(platform::Graphics &g, int64_t selectedTab);
    void paintUnselectedTitles(platform::Graphics &g, int64_t selectedTab);
    void paintSelectedFace(platform::Graphics &g, int64_t selectedTab, int64_t left);
    void paintSelectedTitle(platform::Graphics &g, int64_t selectedTab, int64_t left);
    void paintRail(platform::Graphics &g, int64_t selectedTab, int64_t left);
    int64_t leftOf(int64_t tab) const;
};
