#pragma once
// The chooser as a sheet on its main window, first choosing its first row (see
// SinglePopupChooser.h). Opened when the constructor returns.
#include "importexport/SinglePopupChooser.h"

class SinglePopupSheet final : public SinglePopupChooser {
    Q_OBJECT
public:
    SinglePopupSheet();
};
