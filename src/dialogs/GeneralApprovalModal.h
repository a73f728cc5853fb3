#pragma once
// The confirmation dialog as a free-standing modal dialog window (see GeneralApproval.h).
// Build one per use; it is opened (Event_Open has run) when the constructor returns.
#include "dialogs/GeneralApproval.h"

class GeneralApprovalModal final : public GeneralApproval {
    Q_OBJECT
public:
    GeneralApprovalModal();
};
