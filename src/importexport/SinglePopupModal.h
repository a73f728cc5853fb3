#pragma once
// The table chooser as a modal dialog placed over its main window, first choosing the table
// the main window shows (see SinglePopupChooser.h). Opened when the constructor returns.
#include "importexport/SinglePopupChooser.h"

class SinglePopupModal final : public SinglePopupChooser {
    Q_OBJECT
public:
    SinglePopupModal();
};
