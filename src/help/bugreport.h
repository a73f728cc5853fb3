#pragma once
// The bug report form ("Bug Report"): a description, three screenshot wells and an optional
// e-mail address, sent as one row of `bugreports` to the feedback database. Modeless, at most
// one at a time; it closes on Cancel, Escape, its close box, or after a row was sent.
#include "platform/Window.h"

namespace platform {
class Label;
class PushButton;
class TextArea;
class TextField;
} // namespace platform
class screenshotwell;
class WindowbottomRail36;

class bugreport : public platform::Window {
    Q_OBJECT
public:
    bugreport();
    ~bugreport() override;
    // The open bug report window, or a new one.
    static bugreport &Shared();

    void Layout();
    void CreateControls();
    void _CreateControls0();

    // ---- control accessors ----
    platform::Label &StaticText1() const;
    platform::TextArea &EditField4() const;
    screenshotwell &IWell(int index) const;
    platform::Label &StaticText5() const;
    platform::Label &StaticText6() const;
    platform::TextField &EditField5() const;
    WindowbottomRail36 &Canvas1() const;
    platform::Label &StaticText7() const;
    platform::PushButton &PushButton1() const;
    platform::PushButton &PushButton2() const;

    // ---- handlers ----
    void EditField4_GotFocus(platform::Control &field);
    void PushButton1_Action(platform::PushButton &button);
    void PushButton2_Action(platform::PushButton &button);

    void Event_Open() override;
    bool Event_KeyDown(const QString &key) override;
};
