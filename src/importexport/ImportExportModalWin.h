#pragma once
// The windowed form of the export progress sheet ("Import - Export"), for a platform that does
// not show export jobs as sheets; the launchers here show the sheet, so this window is reached
// from code. It runs the same job record with the same writers (every line ending in the
// platform's line end), hides every main window while it is open and shows them again when it
// closes, and carries the two SQL dump importers, which its dispatch does not start.
//
//   Shared() --Open: main windows hidden, placed over Module1::pwindow, label and bar from the
//   job record--> shown --Timer1 (500 ms)--> runacommand: writer of the command word
//        --> 250 ms --> closed: main windows shown again
//
// A command word without a writer ("exportquordump", "importquordump", any other) closes the
// window at once, so the main windows never stay hidden behind a window without a way out.
// The importers run as the sheet's does (all or nothing, see SqlDumpImport); the second also
// shows the error label StaticText3 once a statement has failed.
#include "importexport/ImportExportSheet.h"

class ImportExportModalWin final : public ImportExportSheet {
    Q_OBJECT
public:
    ImportExportModalWin();
    ~ImportExportModalWin() override;

    // The open window, or a new one (deleted when it closes) whose Event_Open has run.
    static ImportExportModalWin &Shared();

    platform::Label &StaticText3() const; // "There are errors" / Esc note

    void Timer1_Action();
    void runacommand();
    void Event_Open() override;
    void Event_Activate() override;
    void Event_Close() override;

    // The SQL dump importers: all or nothing, the failed statement offered in the cell text
    // viewer (after the main windows are shown again). The window stays open.
    void importquordumpnew(const std::shared_ptr<platform::FolderItem> &file);
    void importquordumpnewer(const std::shared_ptr<platform::FolderItem> &file);

    // The window's left over a main window at `parentLeft`, `parentWidth` wide: centred,
    // truncated toward zero.
    static int centredLeft(int parentLeft, int parentWidth, int ownWidth);

private:
    void Layout();
    void CreateControls();
    void _CreateControls0();
    void runImport(const std::shared_ptr<platform::FolderItem> &file, platform::Label *errorLabel);
    static void setMainWindowsVisible(bool visible);
};
