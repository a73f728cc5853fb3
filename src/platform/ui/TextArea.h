#pragma once
// A multi-line text editor with styled runs: each run is a stretch of text with its own font,
// size, style and colour. TextChange fires on every change, typed or set by code.
#include "platform/ui/Control.h"

#include <vector>

class QTextEdit;
class QTextCharFormat;
class QKeyEvent;

namespace platform {

// One stretch of text in one style. An empty font name or size 0 keeps the area's own.
struct StyledRun {
    QString text;
    QString font;
    double size = 0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    QColor color = Qt::black;
    bool operator==(const StyledRun &) const = default;
};

class TextArea : public Control {
    Q_OBJECT
public:
    explicit TextArea(QWidget *parent = nullptr);

    QString Text() const;
    void setText(const QString &text);
    bool ReadOnly() const;
    void setReadOnly(bool readOnly);
    void setTextColor(const QColor &color);
    void setBackColor(const QColor &color);
    // Whether Tab types a tab character (otherwise it moves the focus). Accepting tabs, the
    // area lets Ctrl+Tab and Ctrl+Shift+Tab move the focus on and back, as Qt's text editors do.
    void setAcceptTabs(bool accept);
    // A text over `characters` in all or with a line over `lineLength`, pasted or set, is kept
    // whole and shown by its start, read-only (0: every text is laid out): Text() is the whole.
    // Backspace or Delete clears it, a paste replaces it, Copy and Cut take it whole.
    void setLongTextLimit(qsizetype characters, qsizetype lineLength);
    bool HoldsLongText() const { return holding_; }

    // The text as runs (neighbouring runs of one style merged) and replacing it by runs.
    std::vector<StyledRun> StyledRuns() const;
    void setStyledRuns(const std::vector<StyledRun> &runs);
    void AppendRun(const StyledRun &run);

    // Selection, positions from 0.
    int SelStart() const;
    int SelLength() const;
    QString SelText() const;
    void setSelection(int start, int length);
    void setSelText(const QString &text);
    void SelectAll();
    // Styles applied to the selection.
    void setSelTextColor(const QColor &color);
    void setSelBold(bool bold);
    void setSelItalic(bool italic);
    void setSelUnderline(bool underline);
    void setSelTextSize(double size);
    void setSelTextFont(const QString &font);
    // Number of the first line shown (from 0) and scrolling to it.
    int ScrollPosition() const;
    void setScrollPosition(int line);

    std::function<void(TextArea &)> TextChange;
    std::function<void(TextArea &)> SelChange;
    std::function<bool(TextArea &, const QString &key)> KeyDown;

    QTextEdit *textEdit() const { return edit_; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Ctrl+Tab or Ctrl+Shift+Tab in an area that types tabs: the focus moves as a plain Tab
    // moves it elsewhere. False for any other key.
    bool movedFocusOn(const QKeyEvent &key);
    // A paste over the selection; true when it made a text to keep aside.
    bool pasted(const QString &text);
    void hold(const QString &text);
    void release();
    // The keys that act on a kept text; true when `event` was one of them.
    bool heldKey(QEvent &event);
    void mergeSelectionFormat(const QTextCharFormat &format);
    QTextCharFormat formatOf(const StyledRun &run) const;

    QTextEdit *edit_;
    qsizetype longCharacters_ = 0;
    qsizetype longLineLength_ = 0;
    bool holding_ = false;
    bool readOnlyBeforeHold_ = false;
    QString held_;
};

} // namespace platform
