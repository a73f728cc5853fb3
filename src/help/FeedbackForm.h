#pragma once
// What the two feedback forms share (bugreport and FeatureRequest): a heading label
// (StaticText1), a description box, a bottom rail (Canvas1) holding the e-mail note and the
// Submit and Cancel buttons (PushButton1 and PushButton2, in whichever roles the form gives
// them), Escape as Cancel and Return or Enter as Submit, and the sending of one row with its
// failure messages. Each form lays out its own controls from the pieces here.
#include "platform/ui/Window.h"

class QCloseEvent;
class QRect;
class WindowbottomRail36;
namespace platform {
class DatabaseRecord;
class Label;
class PushButton;
class TextArea;
} // namespace platform

class FeedbackForm : public platform::Window {
    Q_OBJECT
public:
    ~FeedbackForm() override;

    platform::Label &StaticText1() const; // heading
    WindowbottomRail36 &Canvas1() const;
    platform::PushButton &PushButton1() const; // Submit or Cancel (the form chooses)
    platform::PushButton &PushButton2() const; // Submit or Cancel (the form chooses)

    bool Event_KeyDown(const QString &key) override;
    // A quit asks before it throws a typed report away, as Escape does; at the end of the
    // session, when nobody is there to answer, the form goes.
    bool Event_CancelClose(bool appQuitting) override;

protected:
    // The close box asks before it throws a typed report away, as Escape does; a close the
    // form makes itself (Cancel, a report sent) asks nothing.
    void closeEvent(QCloseEvent *event) override;

    // `submitButton` and `cancelButton` name the buttons the keys press.
    FeedbackForm(const QString &submitButton, const QString &cancelButton);

    platform::Label &newLabel(const char *name, const char *text, const QRect &place, double size);
    // The description box: black 11-point text on white, Tab leaves it.
    platform::TextArea &newDescription(const char *name, const QRect &place, int tabIndex);
    // The bottom rail Canvas1 with its divider line, taking no focus.
    WindowbottomRail36 &newRail(const QRect &place, int tabIndex);
    // The "*Include email..." note on the rail.
    platform::Label &newEmailNote(const char *name, const QRect &place);
    // A button on the rail, 89 by 20.
    platform::PushButton &newRailButton(const char *name, const char *caption, int left, int top, int tabIndex);

    // Sends `record` as one row of `table`; true when it was inserted. A failure is shown to
    // the user: a failed connection as `connectFailedText`, or in the client's own words
    // when that is empty.
    bool sendRow(const QString &table, const platform::DatabaseRecord &record, const QString &connectFailedText);

    // What a field shows before anything is typed into it (the bug report's invitation): no
    // typed text to keep.
    QString untypedText;

private:
    QString submitButton_;
    QString cancelButton_;
};
