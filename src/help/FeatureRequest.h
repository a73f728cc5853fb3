#pragma once
// The feature request form ("Feature Request"): a description and an optional e-mail
// address, sent as one row of `featreqs` to the feedback database. Modeless, at most one at
// a time; it closes on Cancel, Escape, its close box, or after a row was sent.
#include "platform/Window.h"

namespace platform {
class Label;
class PushButton;
class TextArea;
class TextField;
} // namespace platform
class WindowbottomRail36;

class FeatureRequest : public platform::Window {
    Q_OBJECT
public:
    FeatureRequest();
    ~FeatureRequest() override;
    // The open feature request window, or a new one.
    static FeatureRequest &Shared();

    void Layout();
    void CreateControls();
    void _CreateControls0();

    // ---- control accessors ----
    platform::Label &StaticText1() const;
    platform::TextArea &EditField1() const;
    platform::TextField &EditField2() const;
    platform::Label &StaticText2() const;
    WindowbottomRail36 &Canvas1() const;
    platform::Label &StaticText3() const;
    platform::PushButton &PushButton2() const;
    platform::PushButton &PushButton1() const;

    // ---- handlers ----
    void PushButton2_Action(platform::PushButton &button);
    void PushButton1_Action(platform::PushButton &button);
    bool Event_KeyDown(const QString &key) override;
};
