#pragma once
// The text input dialog as a free-standing modal dialog window (see InputApproval.h); callers
// may place it (PlaceOver) before showing it.
// Build one per use; it is opened (Event_Open has run) when the constructor returns.
#include "dialogs/InputApproval.h"

class InputApprovalModal final : public InputApproval {
    Q_OBJECT
public:
    InputApprovalModal();
};
