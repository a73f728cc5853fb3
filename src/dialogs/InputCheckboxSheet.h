#pragma once
// The name input dialog as a sheet of a main window (see InputCheckbox.h); white background.
// Build one per use, after setting Module1::pwindow; it is opened (Event_Open has run) when
// the constructor returns.
#include "dialogs/InputCheckbox.h"

class InputCheckboxSheet final : public InputCheckbox {
    Q_OBJECT
public:
    InputCheckboxSheet();
};
