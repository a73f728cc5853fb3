/*
 * Keeps a tab bar and the panel's current page in step, in both directions. A change of tab
 * reaches setValue through currentChanged, while valueChanged and setPanelCount copy Value() to
 * the bar with its signals blocked, so that the copy does not come back as another setValue.
 */
#include "platform/TabPanel.h"

#include <QtGui/QPainter>
#include <QtWidgets/QTabBar>

namespace platform {

TabPanel::TabPanel(QWidget *parent) : PagePanel(parent), tabs_(new QTabBar(this))
{
    setAttribute(Qt::WA_TransparentForMouseEvents, false);
    // Added before the connection below: the first tab becomes current at once, and its signal
    // would otherwise call setValue during construction.
    tabs_->addTab(QString());
    connect(tabs_, &QTabBar::currentChanged, this, [this](int index) {
        if (index >= 0)
            setValue(index);
    });
}

void TabPanel::setPanelCount(int count)
{
    PagePanel::setPanelCount(count);
    const bool blocked = tabs_->blockSignals(true);
    while (tabs_->count() < count)
        tabs_->addTab(QString());
    while (tabs_->count() > count)
        tabs_->removeTab(tabs_->count() - 1);
    tabs_->setCurrentIndex(Value());
    tabs_->blockSignals(blocked);
}

QString TabPanel::Caption(int page) const { return tabs_->tabText(page); }

void TabPanel::setCaption(int page, const QString &caption) { tabs_->setTabText(page, caption); }

void TabPanel::valueChanged()
{
    const bool blocked = tabs_->blockSignals(true);
    tabs_->setCurrentIndex(Value());
    tabs_->blockSignals(blocked);
}

void TabPanel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::Mid));
    // The frame starts on the tab row's last pixel line: with tabs 30 high, its top edge is at y =
    // 29.
    painter.drawRect(rect().adjusted(0, tabs_->height() - 1, -1, -1));
}

void TabPanel::resizeEvent(QResizeEvent *event)
{
    PagePanel::resizeEvent(event);
    tabs_->setGeometry(0, 0, width(), tabs_->sizeHint().height());
}

} // namespace platform
