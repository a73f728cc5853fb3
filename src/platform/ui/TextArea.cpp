/*
 * Wraps a rich text editor that is in one of two states. Normally the editor's document is the
 * text; while holding_ is set, held_ is the text and the editor shows just a read-only preview of
 * it. Setting or pasting a long text enters that state through hold, and setText leaves it through
 * release. Reading the text or the selection and handling keys therefore check holding_ first. Key
 * events pass through eventFilter, which tries the held text's keys, then the focus keys, then the
 * KeyDown handler.
 */
#include "platform/ui/TextArea.h"

#include "platform/ui/FocusFrame.h"
#include "platform/ui/LongTextPreview.h"
#include "platform/ui/TextAreaEdit.h"
#include "platform/ui/Window.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtGui/QKeyEvent>
#include <QtGui/QTextBlock>
#include <QtGui/QTextCursor>
#include <QtGui/QTextDocument>
#include <QtGui/QAbstractTextDocumentLayout>
#include <QtGui/QTextLayout>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QTextEdit>

namespace platform {

TextArea::TextArea(QWidget *parent) : Control(parent), edit_(new TextAreaEdit)
{
    // The cast is valid because the initialiser above made edit_ as a TextAreaEdit.
    static_cast<TextAreaEdit *>(edit_)->Pasting = [this](const QString &text) { return pasted(text); };
    edit_->setAcceptRichText(false);
    edit_->setTabChangesFocus(true);
    setInner(edit_);
    // The editor with the keyboard shows it by a frame in the highlight colour: a read-only one
    // shows no caret, and an editable one's caret blinks.
    new FocusFrame(edit_);
    connect(edit_, &QTextEdit::textChanged, this, [this] {
        if (TextChange)
            TextChange(*this);
    });
    connect(edit_, &QTextEdit::selectionChanged, this, [this] {
        if (SelChange)
            SelChange(*this);
    });
}

// The runtime separates lines with a single line feed; Qt's paragraph separator is mapped.
QString TextArea::Text() const { return holding_ ? held_ : edit_->toPlainText(); }

void TextArea::setText(const QString &text)
{
    // The limits are checked here and on a paste, so changing them leaves the text already shown
    // as it is.
    if (longCharacters_ > 0 && LongTextPreview::tooLongToLayOut(text, longCharacters_, longLineLength_)) {
        hold(text);
        return;
    }
    // Released before the editor changes: setPlainText raises TextChange at once, and a handler
    // calling Text() must get the new text, not held_.
    release();
    edit_->setPlainText(text);
}

void TextArea::setLongTextLimit(qsizetype characters, qsizetype lineLength)
{
    longCharacters_ = characters;
    longLineLength_ = lineLength;
}

bool TextArea::pasted(const QString &text)
{
    // False hands the text back to TextAreaEdit, which inserts it in Qt's way.
    if (longCharacters_ <= 0)
        return false;
    // Comes before the read-only check, since hold itself makes the editor read-only. Going
    // through setText lets a short paste end the hold.
    if (holding_) {
        setText(text);
        return true;
    }
    if (edit_->isReadOnly())
        return false;
    // Cheap first: a paste that makes neither a long text nor a long line is laid out as typed.
    const QString before = edit_->toPlainText();
    const QTextCursor cursor = edit_->textCursor();
    // The text as it would be after the paste: "X" over the "cd" of "abcdef" gives "ab" + "X" +
    // "ef".
    const QString whole = before.left(cursor.selectionStart()) + text + before.mid(cursor.selectionEnd());
    if (!LongTextPreview::tooLongToLayOut(whole, longCharacters_, longLineLength_))
        return false;
    hold(whole);
    return true;
}

void TextArea::hold(const QString &text)
{
    // Remembered on the first hold only; when one long text replaces another, the editor is
    // read-only because of the hold, and that must not be taken for the caller's setting.
    if (!holding_)
        readOnlyBeforeHold_ = edit_->isReadOnly();
    // State first, editor last: setPlainText raises TextChange, whose handler must already see the
    // whole text through Text().
    holding_ = true;
    held_ = text;
    edit_->setReadOnly(true);
    edit_->setPlainText(LongTextPreview::shown(text));
}

void TextArea::release()
{
    // With no hold, readOnlyBeforeHold_ is out of date, and restoring it would undo a later
    // setReadOnly.
    if (!holding_)
        return;
    holding_ = false;
    held_.clear();
    edit_->setReadOnly(readOnlyBeforeHold_);
}

bool TextArea::heldKey(QEvent &event)
{
    // Holds because eventFilter passes in key presses and shortcut overrides only, both of which
    // are key events.
    auto &key = static_cast<QKeyEvent &>(event);
    const bool copy = key.matches(QKeySequence::Copy);
    const bool cut = key.matches(QKeySequence::Cut);
    const bool paste = key.matches(QKeySequence::Paste);
    const bool erase = key.key() == Qt::Key_Backspace || key.key() == Qt::Key_Delete;
    // Qt asks this before it tries shortcuts; accepting makes the key arrive as a normal key
    // press, handled below.
    if (event.type() == QEvent::ShortcutOverride) {
        // The kept text answers these keys itself, never the menus' read-only editor.
        if (copy || cut || paste)
            event.accept();
        return copy || cut || paste;
    }
    // Copied before a cut empties held_ further down.
    if (copy || cut)
        QGuiApplication::clipboard()->setText(held_);
    // Works in a read-only editor: the paste comes to pasted through TextAreaEdit, and its holding
    // branch replaces the text.
    if (paste)
        edit_->paste();
    if (cut || erase)
        setText(QString());
    return copy || cut || paste || erase;
}

bool TextArea::ReadOnly() const { return edit_->isReadOnly(); }

void TextArea::setReadOnly(bool readOnly) { edit_->setReadOnly(readOnly); }

void TextArea::setTextColor(const QColor &color) { setPaletteColor(edit_, QPalette::Text, color); }

void TextArea::setBackColor(const QColor &color) { setFixedSurface(edit_, QPalette::Base, QPalette::Text, color); }

void TextArea::setAcceptTabs(bool accept) { edit_->setTabChangesFocus(!accept); }

QTextCharFormat TextArea::formatOf(const StyledRun &run) const
{
    QTextCharFormat format;
    QFont font = run.font.isEmpty() ? edit_->font() : runtimeFont(run.font, 0);
    if (run.size > 0)
        font.setPixelSize(qRound(run.size));
    // Set either way, so a run that is not bold stays so even when the area's own font is bold.
    font.setBold(run.bold);
    font.setItalic(run.italic);
    font.setUnderline(run.underline);
    format.setFont(font);
    format.setForeground(run.color);
    return format;
}

namespace {
bool sameStyle(const StyledRun &a, const StyledRun &b)
{
    return a.font == b.font && a.size == b.size && a.bold == b.bold && a.italic == b.italic &&
           a.underline == b.underline && a.color == b.color;
}
} // namespace

// Walks the document's paragraphs and their fragments. What equals the area's own font family or
// size is returned as empty or 0, so that such runs keep following the area when they are set
// again.
std::vector<StyledRun> TextArea::StyledRuns() const
{
    std::vector<StyledRun> runs;
    const QFont base = edit_->font();
    for (QTextBlock block = edit_->document()->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QTextCharFormat format = fragment.charFormat();
            const QFont font = format.font();
            StyledRun run;
            run.text = fragment.text();
            run.font = font.family() == base.family() ? QString() : font.family();
            run.size = font.pixelSize() > 0 && font.pixelSize() != base.pixelSize() ? font.pixelSize() : 0;
            run.bold = font.bold();
            run.italic = font.italic();
            run.underline = font.underline();
            // Text with no colour of its own is shown in the palette's, so that one is reported.
            run.color = format.foreground().style() == Qt::NoBrush ? edit_->palette().color(QPalette::Text)
                                                                   : format.foreground().color();
            if (!runs.empty() && sameStyle(runs.back(), run))
                runs.back().text += run.text;
            else
                runs.push_back(run);
        }
        // A line end belongs to the run before it: a bold "a" above a plain "b" gives "a\n" and
        // "b". The last paragraph adds none.
        if (block.next().isValid()) {
            // A document that begins with an empty line has no run yet to carry the line end.
            if (runs.empty())
                runs.push_back(StyledRun{});
            runs.back().text += QLatin1Char('\n');
        }
    }
    return runs;
}

void TextArea::setStyledRuns(const std::vector<StyledRun> &runs)
{
    edit_->clear();
    // Each run is a separate insertion, so TextChange can fire while the text is still partly
    // built.
    for (const StyledRun &run : runs)
        AppendRun(run);
}

void TextArea::AppendRun(const StyledRun &run)
{
    // A cursor of its own, so that appending does not replace the user's selection.
    QTextCursor cursor(edit_->document());
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(run.text, formatOf(run));
}

int TextArea::SelStart() const { return edit_->textCursor().selectionStart(); }

// A kept text is used whole: a selection in what is shown of it chooses nothing.
int TextArea::SelLength() const
{
    if (holding_)
        return 0;
    const QTextCursor cursor = edit_->textCursor();
    return cursor.selectionEnd() - cursor.selectionStart();
}

QString TextArea::SelText() const
{
    if (holding_)
        return {};
    // Qt joins selected paragraphs with its own separator character, while callers expect line
    // feeds.
    return edit_->textCursor().selectedText().replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
}

void TextArea::setSelection(int start, int length)
{
    QTextCursor cursor = edit_->textCursor();
    // The count includes the document's final paragraph end: "abc" counts 4, so the last position
    // is 3, and start 2 with length 5 selects just "c".
    const int end = edit_->document()->characterCount() - 1;
    cursor.setPosition(std::clamp(start, 0, end));
    cursor.setPosition(std::clamp(start + length, 0, end), QTextCursor::KeepAnchor);
    edit_->setTextCursor(cursor);
}

// Replaces the selection, or inserts at the caret when there is none. The cursor is a copy, but it
// edits the same document.
void TextArea::setSelText(const QString &text) { edit_->textCursor().insertText(text); }

void TextArea::SelectAll() { edit_->selectAll(); }

// Merging changes only the properties set in `format`; the rest of each character's style stays.
void TextArea::mergeSelectionFormat(const QTextCharFormat &format)
{
    QTextCursor cursor = edit_->textCursor();
    cursor.mergeCharFormat(format);
    // The cursor above is a copy; this reaches the editor's own, so that with nothing selected the
    // style applies to what is typed next.
    edit_->mergeCurrentCharFormat(format);
}

void TextArea::setSelTextColor(const QColor &color)
{
    QTextCharFormat format;
    format.setForeground(color);
    mergeSelectionFormat(format);
}

void TextArea::setSelBold(bool bold)
{
    QTextCharFormat format;
    format.setFontWeight(bold ? QFont::Bold : QFont::Normal);
    mergeSelectionFormat(format);
}

void TextArea::setSelItalic(bool italic)
{
    QTextCharFormat format;
    format.setFontItalic(italic);
    mergeSelectionFormat(format);
}

void TextArea::setSelUnderline(bool underline)
{
    QTextCharFormat format;
    format.setFontUnderline(underline);
    mergeSelectionFormat(format);
}

void TextArea::setSelTextSize(double size)
{
    QTextCharFormat format;
    QFont font;
    font.setPixelSize(qRound(size));
    // Only the pixel size is taken over; a full setFont would also force the default font's family
    // and weight on the selection.
    format.setFont(font, QTextCharFormat::FontPropertiesSpecifiedOnly);
    mergeSelectionFormat(format);
}

void TextArea::setSelTextFont(const QString &font)
{
    QTextCharFormat format;
    // Just the family is used, so the selection keeps its sizes and weights.
    format.setFontFamilies({runtimeFont(font, 0).family()});
    mergeSelectionFormat(format);
}

int TextArea::ScrollPosition() const
{
    const QTextCursor top = edit_->cursorForPosition(QPoint(0, 0));
    const QTextLayout *layout = top.block().layout();
    const int lineInBlock = layout ? layout->lineForTextPosition(top.positionInBlock()).lineNumber() : 0;
    return top.block().firstLineNumber() + std::max(0, lineInBlock);
}

void TextArea::setScrollPosition(int line)
{
    const QTextBlock block = edit_->document()->findBlockByLineNumber(std::max(0, line));
    // A line past the end leaves the view where it is.
    if (!block.isValid())
        return;
    // The top of the whole paragraph, so a line inside a wrapped one scrolls to that paragraph's
    // start.
    const int y = int(edit_->document()->documentLayout()->blockBoundingRect(block).top());
    edit_->verticalScrollBar()->setValue(y);
}

bool TextArea::movedFocusOn(const QKeyEvent &key)
{
    const bool tabKey = key.key() == Qt::Key_Tab || key.key() == Qt::Key_Backtab;
    if (!tabKey || !(key.modifiers() & Qt::ControlModifier) || edit_->tabChangesFocus())
        return false;
    // Qt's own focus walk, reached by the plain key the editor lets through for a moment.
    const bool back = key.key() == Qt::Key_Backtab || (key.modifiers() & Qt::ShiftModifier);
    QKeyEvent plain(QEvent::KeyPress, back ? Qt::Key_Backtab : Qt::Key_Tab, back ? Qt::ShiftModifier : Qt::NoModifier);
    // On only while sendEvent runs, which returns after the key is handled. The plain key passes
    // eventFilter again but has no Ctrl, so it does not come back here.
    edit_->setTabChangesFocus(true);
    QCoreApplication::sendEvent(edit_, &plain);
    edit_->setTabChangesFocus(false);
    return true;
}

bool TextArea::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == edit_ && holding_ &&
        (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride) && heldKey(*event))
        return true;
    if (watched == edit_ && event->type() == QEvent::KeyPress && movedFocusOn(*static_cast<QKeyEvent *>(event)))
        return true;
    // Command chords skip KeyDown, and a handler that returns true keeps the key from the editor.
    if (watched == edit_ && event->type() == QEvent::KeyPress && KeyDown &&
        !Window::isCommandChord(static_cast<QKeyEvent *>(event)))
        if (KeyDown(*this, Window::keyText(static_cast<QKeyEvent *>(event))))
            return true;
    return Control::eventFilter(watched, event);
}

} // namespace platform
