/*
 * Keeps the tab strip and the panel's page number in step. A tab chosen by the user goes to
 * setValue through currentChanged; a value that changes comes back through valueChanged, which
 * moves the strip with its signals blocked so that the two do not call each other in turn.
 * captions_ holds the plain captions, one per tab, and the strip's marked texts are rebuilt from
 * it.
 */
#include "platform/ui/TabPanel.h"

#include <QtGui/QKeySequence>
#include <QtGui/QPainter>
#include <QtGui/QShortcut>
#include <QtWidgets/QTabBar>

namespace platform {

namespace {
// The caption as the strip shows it: its first letter that no earlier tab took marks its Alt key.
QString withMnemonic(const QString &caption, QString &taken)
{
    QString shown = caption;
    // Doubled before the marker goes in, or the marker would be doubled too and show as a plain
    // ampersand.
    shown.replace(QLatin1Char('&'), QStringLiteral("&&"));
    for (qsizetype i = 0; i < shown.size(); ++i) {
        const QChar letter = shown[i].toLower();
        // Compared in lower case: after "File" takes f, "Find" becomes "F&ind".
        if (!letter.isLetterOrNumber() || taken.contains(letter))
            continue;
        taken += letter;
        return shown.insert(i, QLatin1Char('&'));
    }
    return shown;
}
} // namespace

TabPanel::TabPanel(QWidget *parent) : PagePanel(parent), tabs_(new QTabBar(this))
{
    // The attribute would keep the mouse from child widgets as well, the strip among them.
    setAttribute(Qt::WA_TransparentForMouseEvents, false);
    // Added before the connection below, so this first tab sends nothing to setValue.
    tabs_->addTab(QString());
    captions_.resize(1);
    tabs_->setFocusPolicy(Qt::StrongFocus);
    setFocusProxy(tabs_);
    setFocusPolicy(Qt::StrongFocus);
    connect(tabs_, &QTabBar::currentChanged, this, [this](int index) {
        // The index is -1 when the strip has no tab left.
        if (index >= 0)
            setValue(index);
    });
    const std::pair<QKeySequence, int> turns[] = {
        {QKeySequence(Qt::CTRL | Qt::Key_Tab), 1},
        {QKeySequence(Qt::CTRL | Qt::Key_PageDown), 1},
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab), -1},
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab), -1},
        {QKeySequence(Qt::CTRL | Qt::Key_PageUp), -1},
    };
    for (const auto &[keys, step] : turns) {
        auto *shortcut = new QShortcut(keys, this);
        shortcut->setContext(Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, this, [this, step = step] { turn(step); });
    }
}

// The next or the previous page, round: the strip takes the keys, so that arrows go on.
void TabPanel::turn(int step)
{
    const int count = tabs_->count();
    if (count <= 0 || !isVisible())
        return;
    // Adding count keeps a step back from going negative: of 3 tabs, from 0 by -1 gives (-1 + 3) %
    // 3 = 2.
    tabs_->setCurrentIndex(((tabs_->currentIndex() + step) % count + count) % count);
    tabs_->setFocus(Qt::TabFocusReason);
}

void TabPanel::setPanelCount(int count)
{
    PagePanel::setPanelCount(count);
    // Adding and removing tabs can move the current one, which must not reach setValue halfway.
    const bool blocked = tabs_->blockSignals(true);
    while (tabs_->count() < count)
        tabs_->addTab(QString());
    while (tabs_->count() > count)
        tabs_->removeTab(tabs_->count() - 1);
    // showCaptions indexes captions_ by tab number without a check, so the sizes must match before
    // it runs.
    captions_.resize(size_t(tabs_->count()));
    tabs_->setCurrentIndex(Value());
    tabs_->blockSignals(blocked);
    showCaptions();
}

QString TabPanel::Caption(int page) const
{
    return page >= 0 && size_t(page) < captions_.size() ? captions_[size_t(page)] : QString();
}

void TabPanel::setCaption(int page, const QString &caption)
{
    if (page < 0 || page >= tabs_->count())
        return;
    captions_[size_t(page)] = caption;
    // All tabs are redone, as one caption's letter can change what is left for later ones.
    showCaptions();
}

void TabPanel::showCaptions()
{
    QString taken;
    for (int page = 0; page < tabs_->count(); ++page)
        tabs_->setTabText(page, withMnemonic(captions_[size_t(page)], taken));
}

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
    // The outline starts on the strip's last pixel row; the -1s keep the right and bottom lines
    // inside the widget.
    painter.drawRect(rect().adjusted(0, tabs_->height() - 1, -1, -1));
}

void TabPanel::resizeEvent(QResizeEvent *event)
{
    PagePanel::resizeEvent(event);
    tabs_->setGeometry(0, 0, width(), tabs_->sizeHint().height());
}

} // namespace platform
