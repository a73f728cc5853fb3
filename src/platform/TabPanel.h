#pragma once
// A page panel with a row of tabs on top; clicking a tab makes its page current.
#include "platform/PagePanel.h"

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
    QTabBar *tabs_;
};

} // namespace platform
