#pragma once
// The controls the journeys press and read, named for what the user sees them as. Each
// answers the name its window registers the control under, for clickControl,
// pressFooterButton, FindControl and ControlAs: `pressFooterButton(window, duplicateButton())`.
// tools/control_roles.py prints the main window's whole map; every other window's accessors
// say each control's role beside its declaration.
#include <QtCore/QString>

struct ControlRoles {
    // ---- main window, Content page ----
    static QString tableChooser() { return QStringLiteral("PopupMenu1"); }
    static QString recordGrid() { return QStringLiteral("Contentlistbox"); }
    static QString refreshTablesButton() { return QStringLiteral("Canvas20"); }
    static QString searchFieldPopup() { return QStringLiteral("PopupMenu2"); }         // one per search row
    static QString searchOperatorPopup() { return QStringLiteral("PopupMenu3"); }      // one per search row
    static QString searchValueField() { return QStringLiteral("EditField1"); }         // one per search row
    static QString addSearchRowButton() { return QStringLiteral("addparam"); }         // one per search row
    static QString searchValuePicker() { return QStringLiteral("parampopup"); }        // one per search row
    static QString deleteSearchRowButton() { return QStringLiteral("subtractparam"); } // one per search row
    static QString searchConjunctionToggle() { return QStringLiteral("conjunction"); } // AND/OR, one per search row
    static QString searchButton() { return QStringLiteral("PushButton1"); }            // the default button
    static QString showAllButton() { return QStringLiteral("PushButton3"); }
    static QString lastRowsButton() { return QStringLiteral("PushButton5"); }   // Last XXX
    static QString limitedGetButton() { return QStringLiteral("PushButton6"); } // Get, with the row-limit box
    static QString orderByLabel() { return QStringLiteral("ORDERLabel"); }
    static QString sortColumnPopup() { return QStringLiteral("ORDERPopup"); }
    static QString lastQueryStrip() { return QStringLiteral("Rectangle2"); }  // behind the last query; flashes on copy
    static QString untitledLabel() { return QStringLiteral("statictext23"); } // hidden
    static QString gridHorizontalScrollBar() { return QStringLiteral("ScrollBar2"); }
    static QString statusLine() { return QStringLiteral("Canvas531"); }
    static QString addRecordButton() { return QStringLiteral("Canvas6"); }
    static QString duplicateButton() { return QStringLiteral("Canvas4"); }
    static QString deleteSelectedButton() { return QStringLiteral("Canvas5"); }
    static QString deleteAllButton() { return QStringLiteral("Canvas5223"); }
    static QString refreshQueryButton() { return QStringLiteral("Canvas3"); }
    static QString sumColumnsButton() { return QStringLiteral("Canvas7"); }
    static QString sortRecordsButton() { return QStringLiteral("Canvas2"); }
    static QString limitColumnsButton() { return QStringLiteral("Canvas1"); }
    static QString encodingPopup() { return QStringLiteral("Canvas5311"); }
    static QString setGlobalValueButton() { return QStringLiteral("Canvas9"); }

    // ---- main window, Structure page ----
    static QString tableList() { return QStringLiteral("ListBox3"); }
    static QString fieldGrid() { return QStringLiteral("Listbox4"); }
    static QString addTableButton() { return QStringLiteral("Canvas191"); }
    static QString duplicateTableButton() { return QStringLiteral("Canvas171"); }
    static QString dropTableButton() { return QStringLiteral("Canvas181"); }
    static QString refreshTableListButton() { return QStringLiteral("Canvas161"); }
    static QString addIndexButton() { return QStringLiteral("Canvas251"); }
    static QString dropIndexButton() { return QStringLiteral("Canvas241"); }
    static QString structureIndexList() { return QStringLiteral("ListBox5"); }
    static QString deleteFieldButton() { return QStringLiteral("DeleteFieldButton"); }

    // ---- main window, Views, Query and Triggers pages ----
    static QString viewChooser() { return QStringLiteral("PopupMenu6"); }
    static QString addViewButton() { return QStringLiteral("Canvas63"); }
    static QString duplicateViewButton() { return QStringLiteral("Canvas632"); }
    static QString deleteViewButton() { return QStringLiteral("Canvas631"); }
    static QString reloadViewsButton() { return QStringLiteral("Canvas21"); }
    static QString viewResultRows() { return QStringLiteral("ListBox6"); }
    static QString viewErrorLine() { return QStringLiteral("StaticText25"); }
    static QString viewFigures() { return QStringLiteral("StaticText6"); }
    static QString queryEditor() { return QStringLiteral("EditField2"); }
    static QString runQueryButton() { return QStringLiteral("runquerybutton"); }
    static QString queryResultRows() { return QStringLiteral("ListBox2"); }
    static QString queryErrorLine() { return QStringLiteral("StaticText4"); }
    static QString queryFigures() { return QStringLiteral("StaticText5"); }
    static QString queryHistoryPopup() { return QStringLiteral("PopupMenu5"); }
    static QString favouriteQueriesPopup() { return QStringLiteral("PopupMenu4"); }
    static QString fitQueryColumnsButton() { return QStringLiteral("Canvas701"); }
    static QString triggerTableFilter() { return QStringLiteral("PopupMenu8"); }
    static QString triggerList() { return QStringLiteral("ListBox1"); }
    static QString refreshTriggersButton() { return QStringLiteral("Canvas37"); }
    static QString addTriggerButton() { return QStringLiteral("Canvas371"); }
    static QString deleteTriggerButton() { return QStringLiteral("Canvas372"); }

    // ---- the Preferences window ----
    static QString presentFileBrowserBox() { return QStringLiteral("CheckBox2"); }
    static QString autocommitPopup() { return QStringLiteral("PopupMenu6"); }
    static QString queryLimitField() { return QStringLiteral("EditField1"); }
    static QString separateEditorBox() { return QStringLiteral("CheckBox10"); }

    // ---- the import wizard ----
    static QString importFirstLineBox() { return QStringLiteral("CheckBox1"); }
    static QString mapAllButton() { return QStringLiteral("PushButton6"); }
    static QString importButton() { return QStringLiteral("PushButton1"); }
    static QString importSourceList() { return QStringLiteral("ListBox1"); } // the file's fields
    static QString importTargetList() { return QStringLiteral("ListBox3"); } // the table's columns
    static QString importMapList() { return QStringLiteral("ListBox2"); }    // "->" or bullet per row
    static QString importEscapePopup() { return QStringLiteral("PopupMenu2"); }

    // ---- the new-view sheet ----
    static QString viewNameField() { return QStringLiteral("EditField2"); }
    static QString viewSelectField() { return QStringLiteral("EditField1"); }

    // ---- the create-trigger window ----
    static QString triggerTablePopup() { return QStringLiteral("PopupMenu1"); }
    static QString triggerNameField() { return QStringLiteral("EditField1"); }
    static QString triggerTimingPopup() { return QStringLiteral("PopupMenu2"); }
    static QString triggerEventPopup() { return QStringLiteral("PopupMenu3"); }
    static QString triggerBodyField() { return QStringLiteral("EditField3"); }

    // ---- the foreign-key tool: the primary key's side and the foreign key's side ----
    static QString primaryKeyTablePopup() { return QStringLiteral("PopupMenu1"); }
    static QString primaryKeyFieldPopup() { return QStringLiteral("PopupMenu2"); }
    static QString foreignKeyTablePopup() { return QStringLiteral("PopupMenu4"); }
    static QString foreignKeyFieldPopup() { return QStringLiteral("PopupMenu5"); }

    // ---- the server connection window ----
    static QString savedConnectionsPopup() { return QStringLiteral("PopupMenu1"); }
    static QString hostField() { return QStringLiteral("EditField1"); }
    static QString userField() { return QStringLiteral("EditField2"); }
    static QString passwordField() { return QStringLiteral("EditField3"); }
    static QString portField() { return QStringLiteral("EditField4"); }
    static QString databaseField() { return QStringLiteral("EditField5"); }

    // ---- the set-value sheet ----
    static QString globalValueColumnPopup() { return QStringLiteral("PopupMenu1"); }
    static QString globalValueField() { return QStringLiteral("EditField1"); }
    static QString globalValueSelectedRowsRadio() { return QStringLiteral("RadioButton2"); }

    // ---- the question with a check box (duplicate table: with its rows) ----
    static QString questionCheckBox() { return QStringLiteral("CheckBox1"); }

    // ---- the favourite queries editor ----
    static QString favouritesList() { return QStringLiteral("ListBox1"); }
    static QString favouriteQueryField() { return QStringLiteral("EditField1"); }
    static QString deleteFavouriteButton() { return QStringLiteral("Canvas1"); }

    // ---- the new-index dialog ----
    static QString indexFieldPopup() { return QStringLiteral("PopupMenu1"); }
    static QString indexDuplicatesPopup() { return QStringLiteral("PopupMenu2"); }

    // ---- the column selector ----
    static QString columnSelectorList() { return QStringLiteral("ListBox1"); }

    // ---- the cell text editor ----
    static QString cellTextArea() { return QStringLiteral("EditField1"); }
};
