#pragma once
// A confirmation sheet with two confirming answers beside Cancel: the table drop that may take
// the views it breaks along ("Delete With Views", "Delete Table Only"), the rename refused for a
// broken view ("Drop View", "Show View"). PushButton1 answers as GeneralApproval's confirming
// button; PushButton3, left of Cancel, answers Module1::modalresponse True with
// Module1::dialoguetext "second". The buttons are as wide as their captions ask and the sheet
// as wide as its three buttons, so neither caption is cut.
#include "dialogs/GeneralApproval.h"

class ChoiceSheet final : public GeneralApproval {
    Q_OBJECT
public:
    ChoiceSheet(const QString &first, const QString &second);

    platform::PushButton &PushButton3() const; // the second choice

    // Which answer the last sheet gave, read from the globals it set.
    enum class Choice { Cancel, First, Second };
    static Choice answered();

private:
    void placeButtons();
};
