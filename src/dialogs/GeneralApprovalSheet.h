#pragma once
// The confirmation dialog as a sheet of a main window (see GeneralApproval.h).
// Build one per use; it is opened (Event_Open has run) when the constructor returns.
#include "dialogs/GeneralApproval.h"

class GeneralApprovalSheet final : public GeneralApproval {
    Q_OBJECT
public:
    GeneralApprovalSheet();
};
