#include "platform/ui/Control.h"

#include "platform/ui/LayoutScale.h"
#include "platform/ui/TextScale.h"
#include "platform/ui/Window.h"

#include <QtGui/QFontDatabase>
#include <QtGui/QFontInfo>
#include <QtGui/QResizeEvent>
#include <QtWidgets/QApplication>

#include <cmath>

namespace platform {

QFont runtimeFont(const QString &name, double size, bool bold, bool italic, bool underline)
{
    QFont font = QApplication::font();
    if (name.compare(QLatin1String("SmallSystem"), Qt::CaseInsensitive) == 0) {
        font = smallSystemFont();
    } else if (name.compare(QLatin1String("Monaco"), Qt::CaseInsensitive) == 0) {
        // Its default size is the application font's, as a canvas draws it: the platform's own
        // fixed font stays small when the desktop's text grows.
        const int pixels = QFontInfo(font).pixelSize();
        font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
        font.setPixelSize(pixels);
    } else if (!name.isEmpty() && name.compare(QLatin1String("System"), Qt::CaseInsensitive) != 0 &&
               name.compare(QLatin1String("Tahoma"), Qt::CaseInsensitive) != 0) {
        font.setFamily(name);
    }
    if (size > 0)
        font.setPixelSize(qRound(size));
    font.setBold(bold);
    font.setItalic(italic);
    font.setUnderline(underline);
    return font;
}

// The platform's own small font stays as the platform set it when the application font grows
// (a desktop's font handed over, or one the program sets): the small font follows the
// application font instead, in the proportion of the design's small text to its font.
QFont smallSystemFont()
{
    constexpr double kSmallShare = 0.75;
    QFont font = QApplication::font();
    font.setPixelSize(std::max(8, int(QFontInfo(font).pixelSize() * kSmallShare)));
    return font;
}

void setPaletteColor(QWidget *widget, QPalette::ColorRole role, const QColor &color)
{
    QPalette palette = widget->palette();
    palette.setColor(role, color);
    widget->setPalette(palette);
}

void setFixedSurface(QWidget *widget, QPalette::ColorRole surface, QPalette::ColorRole text, const QColor &color)
{
    QPalette palette = widget->palette();
    palette.setColor(surface, color);
    if (!palette.isBrushSet(QPalette::Active, text))
        palette.setColor(text, qGray(color.rgb()) >= 128 ? QColor(Qt::black) : QColor(Qt::white));
    widget->setPalette(palette);
}

void useFixedListColours(QWidget *list)
{
    QPalette palette = list->palette();
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::AlternateBase, QColor(0xF0, 0xF0, 0xF0));
    palette.setColor(QPalette::Text, Qt::black);
    palette.setColor(QPalette::WindowText, Qt::black);
    // The selection too: the handlers' fixed text must read on the highlight under it.
    palette.setColor(QPalette::Highlight, QColor(0x1F, 0x5F, 0xB0));
    palette.setColor(QPalette::HighlightedText, Qt::white);
    list->setPalette(palette);
}

Control::Control(QWidget *parent) : QWidget(parent) {}

Control::~Control()
{
    if (Window *window = TrueWindow())
        window->removeControl(this);
}

void Control::attach(const QString &name, int index)
{
    name_ = name;
    index_ = index;
    setObjectName(index < 0 ? name : name + QLatin1Char('(') + QString::number(index) + QLatin1Char(')'));
}

void Control::setBounds(int left, int top, int width, int height)
{
    const int dx = left - bounds_.x();
    const int dy = top - bounds_.y();
    bounds_ = QRect(left, top, width, height);
    applyGeometry();
    if (dx || dy)
        moveContained(dx, dy);
}

void Control::moveContained(int dx, int dy)
{
    for (auto &child : contained_)
        if (child)
            child->setBounds(child->Left() + dx, child->Top() + dy, child->Width(), child->Height());
}

void Control::applyGeometry()
{
    const Window *window = TrueWindow();
    const QRect shown = shownRect(window ? window->shownRect(bounds_) : bounds_);
    QWidget::setGeometry(shown.x(), shown.y(), std::max(0, shown.width()), std::max(0, shown.height()));
}

void Control::setLocks(bool left, bool top, bool right, bool bottom)
{
    LockLeft = left;
    LockTop = top;
    LockRight = right;
    LockBottom = bottom;
}

// Keeps the distances to the locked edges when the content area grows by (dw, dh). Applied
// to each control on its own: controls inside others carry their own locks.
void Control::applyLockDelta(int dw, int dh)
{
    QRect r = bounds_;
    if (LockRight) {
        if (LockLeft)
            r.setWidth(r.width() + dw);
        else
            r.moveLeft(r.x() + dw);
    }
    if (LockBottom) {
        if (LockTop)
            r.setHeight(r.height() + dh);
        else
            r.moveTop(r.y() + dh);
    }
    bounds_ = r;
    applyGeometry();
}

void Control::setVisible(bool visible)
{
    visible_ = visible;
    updateShown();
}

void Control::setContainer(Control *container, int page)
{
    if (container_)
        std::erase_if(container_->contained_, [this](const QPointer<Control> &c) { return c == this; });
    container_ = container;
    page_ = page;
    if (container)
        container->contained_.push_back(this);
    updateShown();
}

int Control::Page() const
{
    if (page_ >= 0 || !container_)
        return page_;
    return container_->Page();
}

// The control it lies in decides for it: a page panel shows only its current page's
// controls; any other container shows what it holds while it is shown itself.
bool Control::ShownInWindow() const
{
    if (!visible_)
        return false;
    if (!container_)
        return true;
    if (!container_->ShownInWindow())
        return false;
    return page_ < 0 || container_->shownPage() == page_;
}

void Control::updateShown()
{
    QWidget::setVisible(ShownInWindow());
    for (auto &child : contained_)
        if (child)
            child->updateShown();
}

bool Control::TabStop() const { return focusPolicy() & Qt::TabFocus; }

void Control::setTabStop(bool stop)
{
    QWidget *target = inner_ ? inner_ : this;
    Qt::FocusPolicy policy = target->focusPolicy();
    if (stop)
        policy = Qt::FocusPolicy(policy | Qt::TabFocus);
    else
        policy = Qt::FocusPolicy(policy & ~Qt::TabFocus);
    target->setFocusPolicy(policy);
    if (target != this)
        setFocusPolicy(policy);
}

void Control::setTextFont(const QString &name)
{
    fontName_ = name;
    applyFont();
}

void Control::setTextSize(double size)
{
    fontSize_ = size;
    applyFont();
}

void Control::setBold(bool bold)
{
    bold_ = bold;
    applyFont();
}

void Control::setItalic(bool italic)
{
    italic_ = italic;
    applyFont();
}

void Control::setUnderline(bool underline)
{
    underline_ = underline;
    applyFont();
}

double textScaleOf(const Control &control)
{
    const Window *window = control.TrueWindow();
    return window ? window->textScale() : LayoutScale::ofText();
}

double shownTextSize(double size, double scale) { return scale == 1 ? size : std::floor(size * scale); }

int shownDefaultSize(int pixels, double scale)
{
    const double desktop = LayoutScale::ofText();
    return scale >= desktop ? pixels : std::max(1, int(std::floor(pixels * scale / desktop)));
}

// A size the design fixes keeps its proportion to the desktop's font (see Window::textScale),
// in whole pixels that never take it beyond that proportion: its place grows only as much; the
// default size follows a window that holds its text back.
void Control::applyFont()
{
    const double scale = textScaleOf(*this);
    QFont font = runtimeFont(fontName_, shownTextSize(fontSize_, scale), bold_, italic_, underline_);
    if (fontSize_ <= 0)
        if (const int pixels = QFontInfo(font).pixelSize(); shownDefaultSize(pixels, scale) != pixels)
            font.setPixelSize(shownDefaultSize(pixels, scale));
    setFont(font);
}

Window *Control::TrueWindow() const
{
    for (QWidget *w = parentWidget(); w; w = w->parentWidget())
        if (auto *window = qobject_cast<Window *>(w))
            return window;
    return nullptr;
}

void Control::Close()
{
    if (Window *window = TrueWindow())
        window->removeControl(this);
    QWidget::setVisible(false);
    deleteLater();
}

void Control::Refresh()
{
    update();
    repaint();
}

void Control::SetFocus() { setFocus(Qt::OtherFocusReason); }

void Control::setInner(QWidget *inner)
{
    inner_ = inner;
    inner->setParent(this);
    inner->setGeometry(rect());
    setFocusProxy(inner);
    setFocusPolicy(inner->focusPolicy());
    inner->installEventFilter(this);
}

void Control::resizeEvent(QResizeEvent *event)
{
    if (inner_)
        inner_->setGeometry(0, 0, event->size().width(), event->size().height());
    QWidget::resizeEvent(event);
}

void Control::enterEvent(QEnterEvent *event)
{
    fire(MouseEnter);
    QWidget::enterEvent(event);
}

void Control::leaveEvent(QEvent *event)
{
    fire(MouseExit);
    QWidget::leaveEvent(event);
}

void Control::focusInEvent(QFocusEvent *event)
{
    if (!inner_)
        fire(GotFocus);
    QWidget::focusInEvent(event);
}

void Control::focusOutEvent(QFocusEvent *event)
{
    if (!inner_)
        fire(LostFocus);
    QWidget::focusOutEvent(event);
}

bool Control::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == inner_) {
        if (event->type() == QEvent::FocusIn)
            fire(GotFocus);
        else if (event->type() == QEvent::FocusOut)
            fire(LostFocus);
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace platform
