#pragma once
// A page panel with a row of tabs on top; clicking a tab makes its page current. The strip is a
// Tab stop of its window (arrows move between its tabs), each tab has an Alt mnemonic, and
// Ctrl+Tab / Ctrl+PgDn (Ctrl+Shift+Tab / Ctrl+PgUp back) turn the pages from anywhere in the
// window: a keyboard user reaches every page.
#include "platform/ui/PagePanel.h"

#include <vector>

class QTabBar;

namespace platform {

class TabPanel : public PagePanel {
    Q_OBJECT
public:
    explicit TabPanel(QWidget *parent = nullptr);

    void setPanelCount(int count) override;
    QString Caption(int page) const;
    void setCaption(int page, const QString &caption);
    QTabBar *tabBar() const { return tabs_; }

protected:
    void valueChanged() override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void turn(int step);
    void showCaptions();

    QTabBar *tabs_;
    std::vector<QString> captions_;
};

} // namespace platform
