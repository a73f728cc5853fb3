#pragma once
// A radio button. The radio buttons of one window that lie in the same container (and page)
// form a group: setting one clears the others. Action fires when a button becomes set.
#include "platform/ui/Control.h"

class QRadioButton;

namespace platform {

class RadioButton : public Control {
    Q_OBJECT
public:
    explicit RadioButton(QWidget *parent = nullptr);

    QString Caption() const;
    void setCaption(const QString &caption);
    bool Value() const;
    void setValue(bool value);

    std::function<void(RadioButton &)> Action;

    QRadioButton *radioButton() const { return radio_; }

protected:
    // A caption wider than its place (a font wider than the design's) takes room to the right.
    QRect shownRect(const QRect &bounds) const override;
    void applyFont() override;

private:
    void clearOthers();

    QRadioButton *radio_;
};

} // namespace platform
