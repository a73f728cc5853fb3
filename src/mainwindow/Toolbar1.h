#pragma once
// The main window's toolbar: the "Database" item that hosts the database popup, the five
// page buttons, and the four transaction buttons. The class only builds the items; the window
// handles their presses and switches the transaction buttons' states.
#include "platform/ui/Toolbar.h"

class Toolbar1 : public platform::Toolbar {
    Q_OBJECT
public:
    Toolbar1();

    platform::ToolItem *ToolItem10 = nullptr; // "Database": hosts the database popup
    platform::ToolItem *ToolItem11 = nullptr; // space after the database popup
    platform::ToolItem *ContentButton = nullptr;
    platform::ToolItem *ViewsButton = nullptr;
    platform::ToolItem *CustomQueryButton = nullptr;
    platform::ToolItem *StructureButton = nullptr;
    platform::ToolItem *TriggerButton = nullptr;
    platform::ToolItem *ToolItem1 = nullptr; // flexible space before the transaction buttons
    platform::ToolItem *AutoCommitButton = nullptr;
    platform::ToolItem *BeginButton = nullptr;
    platform::ToolItem *RollBackButton = nullptr;
    platform::ToolItem *CommitButton = nullptr;

    // The page buttons in page order (0 Content ... 4 Triggers).
    platform::ToolItem *PageButton(int page) const;

    // Width limits and height of the database popup the "Database" item hosts.
    static constexpr int popupMinWidth = 50;
    static constexpr int popupMaxWidth = 240;
    static constexpr int popupHeight = 22;
};
