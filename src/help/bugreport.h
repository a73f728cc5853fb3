#pragma once
// The bug report form ("Bug Report"): a description, three screenshot wells and an optional
// e-mail address, sent as one row of `bugreports` to the feedback database. Modeless, at most
// one at a time; it closes on Cancel, Escape, its close box, or after a row was sent.
#include "help/FeedbackForm.h"

namespace platform {
class TextField;
} // namespace platform
class screenshotwell;

class bugreport : public FeedbackForm {
    Q_OBJECT
public:
    bugreport();
    ~bugreport() override;
    // The open bug report window, or a new one.
    static bugreport &Shared();

    void Layout();
    void CreateControls();
    void _CreateControls0();

    // ---- control accessors (StaticText1, Canvas1, PushButton1 and 2: FeedbackForm) ----
    platform::TextArea &EditField4() const; // the report
    screenshotwell &IWell(int index) const;
    platform::Label &StaticText5() const;    // "Screen shots:" caption
    platform::Label &StaticText6() const;    // "Email address*:" caption
    platform::TextField &EditField5() const; // e-mail address
    platform::Label &StaticText7() const;    // required-field note

    // ---- handlers ----
    void EditField4_GotFocus(platform::Control &field);
    void PushButton1_Action(platform::PushButton &button);
    void PushButton2_Action(platform::PushButton &button);
};
