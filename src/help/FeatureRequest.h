#pragma once
// The feature request form ("Feature Request"): a description and an optional e-mail
// address, sent as one row of `featreqs` to the feedback database. Modeless, at most one at
// a time; it closes on Cancel, Escape, its close box, or after a row was sent.
#include "help/FeedbackForm.h"

namespace platform {
class TextField;
} // namespace platform

class FeatureRequest : public FeedbackForm {
    Q_OBJECT
public:
    FeatureRequest();
    ~FeatureRequest() override;
    // The open feature request window, or a new one.
    static FeatureRequest &Shared();

    void Layout();
    void CreateControls();
    void _CreateControls0();

    // ---- control accessors (StaticText1, Canvas1, PushButton1 and 2: FeedbackForm) ----
    platform::TextArea &EditField1() const;  // the request
    platform::TextField &EditField2() const; // e-mail address
    platform::Label &StaticText2() const;    // "Email address*:" caption
    platform::Label &StaticText3() const;    // required-field note

    // ---- handlers ----
    void PushButton2_Action(platform::PushButton &button);
    void PushButton1_Action(platform::PushButton &button);
};
