#pragma once
// A check box. Action fires on every real change of Value, by a click or by code.
#include "platform/ui/Control.h"

class QCheckBox;

namespace platform {

class CheckBox : public Control {
    Q_OBJECT
public:
    explicit CheckBox(QWidget *parent = nullptr);

    QString Caption() const;
    void setCaption(const QString &caption);
    bool Value() const;
    void setValue(bool value);

    std::function<void(CheckBox &)> Action;

    QCheckBox *checkBox() const { return box_; }
    // Where the caption ends on screen, in window content coordinates, for placing a control
    // beside it.
    int CaptionRight() const;

protected:
    // A caption wider than its place (a font wider than the design's) takes room to the right.
    QRect shownRect(const QRect &bounds) const override;
    void applyFont() override;

private:
    QCheckBox *box_;
};

} // namespace platform
