#pragma once
// A line (or lines, Multiline) of text the user reads. TextAlign: 0 default, 1 left,
// 2 centre, 3 right.
#include "platform/Control.h"

class QLabel;

namespace platform {

class Label : public Control {
    Q_OBJECT
public:
    explicit Label(QWidget *parent = nullptr);

    QString Text() const;
    void setText(const QString &text);
    int TextAlign() const { return align_; }
    void setTextAlign(int align);
    void setTextColor(const QColor &color);
    QColor TextColor() const;
    void setMultiline(bool multiline);
    void setSelectable(bool selectable);
    QLabel *label() const { return label_; }

private:
    QLabel *label_;
    int align_ = 0;
};

} // namespace platform
