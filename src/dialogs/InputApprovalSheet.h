#pragma once
// The text input dialog as a sheet of a main window (see InputApproval.h); white background,
// and the field has the focus from the start.
// Build one per use; it is opened (Event_Open has run) when the constructor returns.
#include "dialogs/InputApproval.h"

class InputApprovalSheet final : public InputApproval {
    Q_OBJECT
public:
    InputApprovalSheet();
    void Event_Open() override;
};
