#pragma once
// A one-line text entry. TextChange fires on every change of the text, typed or set by code.
// A mask of '#' characters ("#####") accepts digits only, at most that many.
#include "platform/ui/Control.h"

class QLineEdit;

namespace platform {

class TextField : public Control {
    Q_OBJECT
public:
    explicit TextField(QWidget *parent = nullptr);

    QString Text() const;
    // The text, taken out: the field is left empty with no undo steps, so that the string
    // returned holds the only copy of what was typed (a key the caller wipes after use).
    QString TakeText();
    void setText(const QString &text);
    bool ReadOnly() const;
    void setReadOnly(bool readOnly);
    void setPassword(bool password);
    void setMask(const QString &mask);
    QString Mask() const { return mask_; }
    // Most characters accepted (0: no limit).
    void setLimitText(int limit);
    // 0 default, 1 left, 2 centre, 3 right.
    void setTextAlign(int align);
    void setTextColor(const QColor &color);
    void setBackColor(const QColor &color);
    void setCueText(const QString &cue);
    void setHasBorder(bool border);

    // Selection, positions from 0 as the runtime counts them.
    int SelStart() const;
    int SelLength() const;
    QString SelText() const;
    void setSelection(int start, int length);
    void setSelText(const QString &text);
    void SelectAll();

    std::function<void(TextField &)> TextChange;
    std::function<bool(TextField &, const QString &key)> KeyDown;

    QLineEdit *lineEdit() const { return edit_; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLineEdit *edit_;
    QString mask_;
};

} // namespace platform
