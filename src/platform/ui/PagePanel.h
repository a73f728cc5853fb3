#pragma once
// A panel of pages without chrome: the controls that lie on it (Control::setContainer with a
// page) are shown only while their page is the current one (Value, from 0). Change fires on
// every real change of Value, by the user or by code.
#include "platform/ui/Control.h"

namespace platform {

class PagePanel : public Control {
    Q_OBJECT
public:
    explicit PagePanel(QWidget *parent = nullptr);

    int Value() const { return value_; }
    void setValue(int page);
    int PanelCount() const { return panelCount_; }
    virtual void setPanelCount(int count);
    int shownPage() const override { return value_; }

    std::function<void(PagePanel &)> Change;

protected:
    virtual void valueChanged() {}

private:
    int value_ = 0;
    int panelCount_ = 1;
};

} // namespace platform
