#pragma once
// The name input dialog as a free-standing modal dialog window (see InputCheckbox.h), placed
// level with the top of the main window in Module1::pwindow and centred across its width.
// Build one per use, after setting Module1::pwindow; it is opened (Event_Open has run) when
// the constructor returns.
#include "dialogs/InputCheckbox.h"

class InputCheckboxModal final : public InputCheckbox {
    Q_OBJECT
public:
    InputCheckboxModal();
    void Event_Open() override;
};
