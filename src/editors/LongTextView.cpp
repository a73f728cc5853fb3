/*
 * Draws a long text or hex value line by line and handles its scrolling, selection and keys.
 * Characters come from the source, their division into lines from the line table, and the scroll
 * bar's value is the index of the first line shown. Setters only mark the lines as outdated and
 * ask for a repaint; relayout cuts them when they are next needed, so code that reads lines or
 * sets a scroll position calls it first. The selection runs between an anchor and a caret, both
 * character positions in the source, so it survives a new cut.
 */
#include "editors/LongTextView.h"

#include "platform/ui/UI.h"

#include <QtGui/QFontMetrics>
#include <QtGui/QKeyEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QStyle>

#include <algorithm>

LongTextView::LongTextView(QWidget *parent) : platform::Control(parent), bar_(new QScrollBar(Qt::Vertical, this))
{
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::IBeamCursor);
    // Qt no longer clears the background, so paintEvent has to fill the whole area itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setTextFont(QStringLiteral("Monaco"));
    setTextSize(12);
    bar_->setCursor(Qt::ArrowCursor);
    connect(bar_, &QScrollBar::valueChanged, this, [this] { update(); });
}

void LongTextView::setText(const QString &text) { showSource(LongTextSource::ofText(text)); }

void LongTextView::setBytes(const QByteArray &bytes) { showSource(LongTextSource::ofBytes(bytes)); }

void LongTextView::showSource(LongTextSource source)
{
    source_ = std::move(source);
    anchor_ = caret_ = 0;
    // No real width is 0 (relayout uses at least 16), so the next relayout is sure to cut the new
    // source.
    charactersPerLine_ = 0;
    // One empty line stands in until then, so no line points past the end of a shorter new text.
    lines_.layout(QStringView(), 2);
    bar_->setValue(0);
    update();
}

qsizetype LongTextView::LineCount() const
{
    relayout();
    return lines_.count();
}

void LongTextView::setSelection(qsizetype start, qsizetype length)
{
    anchor_ = std::clamp<qsizetype>(start, 0, source_.size());
    // The end is counted from the unclamped start: start -2 with length 5 selects 0 to 3. A
    // negative length selects nothing.
    caret_ = std::clamp<qsizetype>(start + length, anchor_, source_.size());
    update();
}

void LongTextView::copy() const
{
    // With nothing selected the clipboard keeps what it holds.
    if (SelLength() > 0)
        platform::ui().SetClipboardText(SelText());
}

qsizetype LongTextView::ScrollPosition() const { return bar_->value(); }

void LongTextView::setScrollPosition(qsizetype line)
{
    // The bar limits a value to its range, so the range must fit the current text before the value
    // is set.
    relayout();
    bar_->setValue(int(line));
}

void LongTextView::setTextMargin(int pixels)
{
    margin_ = pixels;
    charactersPerLine_ = 0; // cut again for the new width
    update();
}

int LongTextView::lineHeight() const { return std::max(1, QFontMetrics(font()).lineSpacing()); }

// Counts whole lines only: a height of 100 with margins of 2 and lines of 15 gives 96 / 15 = 6.
// The minimum of 1 keeps paging and scrolling moving in a very low view.
int LongTextView::shownLines() const { return std::max(1, (height() - 2 * margin_) / lineHeight()); }

void LongTextView::relayout() const
{
    const QFontMetrics metrics(font());
    const int textWidth = width() - bar_->sizeHint().width() - 2 * margin_;
    const qsizetype perLine = std::max(16, textWidth / std::max(1, metrics.horizontalAdvance(QLatin1Char('M'))));
    const bool cutAgain = perLine != charactersPerLine_;
    const qsizetype firstShown = lines_.count() > bar_->value() ? lines_.start(bar_->value()) : 0;
    if (cutAgain) {
        charactersPerLine_ = perLine;
        source_.layout(lines_, perLine);
    }
    // The scroll range follows the lines and the height.
    const QSignalBlocker quiet(bar_);
    // The bar's signals are blocked here because paintEvent calls relayout: a value change would
    // otherwise ask for another repaint from within painting.
    bar_->setPageStep(shownLines());
    bar_->setRange(0, int(std::max<qsizetype>(0, lines_.count() - shownLines())));
    // Comes after setRange, since the old range could cut the value short.
    if (cutAgain)
        bar_->setValue(int(lines_.lineOf(firstShown)));
}

void LongTextView::resizeEvent(QResizeEvent *event)
{
    platform::Control::resizeEvent(event);
    const int barWidth = bar_->sizeHint().width();
    bar_->setGeometry(width() - barWidth, 0, barWidth, height());
    update();
}

void LongTextView::paintEvent(QPaintEvent *)
{
    relayout();
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Base));
    painter.setFont(font());
    const qsizetype first = bar_->value();
    const qsizetype last = std::min(lines_.count(), first + shownLines());
    for (qsizetype line = first; line < last; ++line)
        paintLine(painter, line, margin_ + int(line - first) * lineHeight());
}

// The line in three pieces: before the selection, selected (on the highlight) and after it.
void LongTextView::paintLine(QPainter &painter, qsizetype line, int top) const
{
    const QFontMetrics metrics(font());
    const qsizetype start = lines_.start(line), end = lines_.end(line);
    const qsizetype selStart = std::clamp(SelStart(), start, end);
    const qsizetype selEnd = std::clamp(SelStart() + SelLength(), start, end);
    const QString all = source_.mid(start, end - start);
    const QStringView pieces[] = {QStringView(all).first(selStart - start),
                                  QStringView(all).sliced(selStart - start, selEnd - selStart),
                                  QStringView(all).sliced(selEnd - start)};
    const int baseline = top + metrics.ascent();
    int x = margin_;
    for (int piece = 0; piece < 3; ++piece) {
        const QString shown = pieces[piece].toString();
        const int advance = metrics.horizontalAdvance(shown);
        const bool selected = piece == 1;
        if (selected && advance > 0)
            painter.fillRect(x, top, advance, lineHeight(), palette().color(QPalette::Highlight));
        painter.setPen(palette().color(selected ? QPalette::HighlightedText : QPalette::Text));
        painter.drawText(x, baseline, shown);
        x += advance;
    }
}

void LongTextView::wheelEvent(QWheelEvent *event)
{
    // A usual wheel notch of 120 scrolls three lines; a positive delta goes towards the start.
    bar_->setValue(bar_->value() - event->angleDelta().y() / 40);
    event->accept();
}

qsizetype LongTextView::positionAt(const QPoint &point) const
{
    relayout();
    // A point above the first or below the last line counts as on that line, so a drag outside the
    // text still finds a position.
    const qsizetype line =
        std::clamp<qsizetype>(bar_->value() + (point.y() - margin_) / lineHeight(), 0, lines_.count() - 1);
    const QFontMetrics metrics(font());
    const qsizetype start = lines_.start(line), end = lines_.end(line);
    int x = margin_;
    for (qsizetype at = start; at < end; ++at) {
        const int advance = metrics.horizontalAdvance(source_.at(at));
        // The nearer side of a character wins: with margin 2 and width 7, x = 4 gives position 0
        // and x = 5 gives position 1.
        if (point.x() < x + advance / 2)
            return at;
        x += advance;
    }
    return end;
}

void LongTextView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return platform::Control::mousePressEvent(event);
    setFocus(Qt::MouseFocusReason);
    moveCaret(positionAt(event->position().toPoint()), event->modifiers() & Qt::ShiftModifier);
}

// A drag past the top or the bottom edge scrolls on by a line at each move.
void LongTextView::mouseMoveEvent(QMouseEvent *event)
{
    if (!(event->buttons() & Qt::LeftButton))
        return;
    const QPoint at = event->position().toPoint();
    if (at.y() < 0)
        bar_->setValue(bar_->value() - 1);
    else if (at.y() > height())
        bar_->setValue(bar_->value() + 1);
    // Read after the scroll, so the selection grows into the line just brought into view.
    moveCaret(positionAt(at), true);
}

void LongTextView::moveCaret(qsizetype position, bool extend)
{
    caret_ = std::clamp<qsizetype>(position, 0, source_.size());
    // When extending, the anchor stays put and the selection spans from it to the caret, in either
    // direction.
    if (!extend)
        anchor_ = caret_;
    update();
}

void LongTextView::scrollToCaret()
{
    relayout();
    const qsizetype line = lines_.lineOf(caret_);
    if (line < bar_->value())
        bar_->setValue(int(line));
    else if (line >= bar_->value() + shownLines())
        bar_->setValue(int(line - shownLines() + 1));
}

qsizetype LongTextView::caretAfterKey(const QKeyEvent &event) const
{
    // Only works out the target and moves nothing, so event() can also use it to ask whether a key
    // is a caret key; -1 means it is not.
    relayout();
    const qsizetype line = lines_.lineOf(caret_);
    const qsizetype column = caret_ - lines_.start(line);
    const auto onLine = [&](qsizetype target) {
        target = std::clamp<qsizetype>(target, 0, lines_.count() - 1);
        // Keeps the column, or stops at the end of a shorter line.
        return std::min(lines_.start(target) + column, lines_.end(target));
    };
    using Key = QKeySequence::StandardKey;
    const struct {
        Key move, select;
        qsizetype to;
    } moves[] = {
        {Key::MoveToNextChar, Key::SelectNextChar, std::min(caret_ + 1, source_.size())},
        {Key::MoveToPreviousChar, Key::SelectPreviousChar, std::max<qsizetype>(caret_ - 1, 0)},
        {Key::MoveToNextLine, Key::SelectNextLine, onLine(line + 1)},
        {Key::MoveToPreviousLine, Key::SelectPreviousLine, onLine(line - 1)},
        {Key::MoveToNextPage, Key::SelectNextPage, onLine(line + shownLines())},
        {Key::MoveToPreviousPage, Key::SelectPreviousPage, onLine(line - shownLines())},
        {Key::MoveToStartOfLine, Key::SelectStartOfLine, lines_.start(line)},
        {Key::MoveToEndOfLine, Key::SelectEndOfLine, lines_.end(line)},
        {Key::MoveToStartOfDocument, Key::SelectStartOfDocument, 0},
        {Key::MoveToEndOfDocument, Key::SelectEndOfDocument, source_.size()},
    };
    for (const auto &move : moves)
        if (event.matches(move.move) || event.matches(move.select))
            return move.to;
    return -1;
}

// The view's own keys go before the menu's shortcuts for them, as in every text field.
bool LongTextView::event(QEvent *event)
{
    if (event->type() == QEvent::ShortcutOverride) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->matches(QKeySequence::SelectAll) || key->matches(QKeySequence::Copy) || caretAfterKey(*key) >= 0) {
            // Accepting the override makes Qt send the key on as an ordinary key press, so
            // keyPressEvent must handle each key accepted here.
            event->accept();
            return true;
        }
    }
    return platform::Control::event(event);
}

void LongTextView::keyPressEvent(QKeyEvent *event)
{
    if (event->matches(QKeySequence::SelectAll)) {
        SelectAll();
    } else if (event->matches(QKeySequence::Copy)) {
        copy();
    } else if (const qsizetype to = caretAfterKey(*event); to >= 0) {
        // Both keys of a pair share one target; Shift alone decides whether the selection extends.
        moveCaret(to, event->modifiers() & Qt::ShiftModifier);
        scrollToCaret();
    } else {
        return platform::Control::keyPressEvent(event);
    }
    event->accept();
}
