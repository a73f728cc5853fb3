#include "platform/ui/TextArea.h"

#include "platform/ui/FocusFrame.h"

#include "platform/ui/Window.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QKeyEvent>
#include <QtGui/QTextBlock>
#include <QtGui/QTextCursor>
#include <QtGui/QTextDocument>
#include <QtGui/QAbstractTextDocumentLayout>
#include <QtGui/QTextLayout>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QTextEdit>

namespace platform {

TextArea::TextArea(QWidget *parent) : Control(parent), edit_(new QTextEdit)
{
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
QString TextArea::Text() const { return edit_->toPlainText(); }

void TextArea::setText(const QString &text) { edit_->setPlainText(text); }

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
            run.color = format.foreground().style() == Qt::NoBrush ? edit_->palette().color(QPalette::Text)
                                                                   : format.foreground().color();
            if (!runs.empty() && sameStyle(runs.back(), run))
                runs.back().text += run.text;
            else
                runs.push_back(run);
        }
        if (block.next().isValid()) {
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
    for (const StyledRun &run : runs)
        AppendRun(run);
}

void TextArea::AppendRun(const StyledRun &run)
{
    QTextCursor cursor(edit_->document());
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(run.text, formatOf(run));
}

int TextArea::SelStart() const { return edit_->textCursor().selectionStart(); }

int TextArea::SelLength() const
{
    const QTextCursor cursor = edit_->textCursor();
    return cursor.selectionEnd() - cursor.selectionStart();
}

QString TextArea::SelText() const
{
    return edit_->textCursor().selectedText().replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
}

void TextArea::setSelection(int start, int length)
{
    QTextCursor cursor = edit_->textCursor();
    const int end = edit_->document()->characterCount() - 1;
    cursor.setPosition(std::clamp(start, 0, end));
    cursor.setPosition(std::clamp(start + length, 0, end), QTextCursor::KeepAnchor);
    edit_->setTextCursor(cursor);
}

void TextArea::setSelText(const QString &text) { edit_->textCursor().insertText(text); }

void TextArea::SelectAll() { edit_->selectAll(); }

void TextArea::mergeSelectionFormat(const QTextCharFormat &format)
{
    QTextCursor cursor = edit_->textCursor();
    cursor.mergeCharFormat(format);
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
    format.setFont(font, QTextCharFormat::FontPropertiesSpecifiedOnly);
    mergeSelectionFormat(format);
}

void TextArea::setSelTextFont(const QString &font)
{
    QTextCharFormat format;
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
    if (!block.isValid())
        return;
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
    edit_->setTabChangesFocus(true);
    QCoreApplication::sendEvent(edit_, &plain);
    edit_->setTabChangesFocus(false);
    return true;
}

bool TextArea::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == edit_ && event->type() == QEvent::KeyPress && movedFocusOn(*static_cast<QKeyEvent *>(event)))
        return true;
    if (watched == edit_ && event->type() == QEvent::KeyPress && KeyDown)
        if (KeyDown(*this, Window::keyText(static_cast<QKeyEvent *>(event))))
            return true;
    return Control::eventFilter(watched, event);
}

} // namespace platform
