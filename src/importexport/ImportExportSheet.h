#pragma once
// The progress sheet of one export job. A launcher fills the job record of ImportExportModule,
// sets Module1::pwindow and shows the sheet modally; the sheet opens with the record's label
// and bar, and its single-shot timer (which lets the sheet paint first) runs the writer of the
// job's command word, then closes the sheet a quarter of a second later.
//
//   built --Open: label and bar from the record--> waiting --Timer1 (30 ms)--> running
//        --writer done--> 250 ms --> closed
//   waiting / running --Cancel, Escape, the close box--> the writer stops, the sheet closes and
//        says "The export was cancelled; <file> is as it was." (the target untouched, the
//        temporary file removed)
//
// "exportsqldump" follows the SQL dump that the window's dump shell runs: the bar shows the
// bytes written against the database file's size, Cancel stops the sqlite3 program (the target
// untouched), and the shell's own report of the outcome comes once the sheet has closed.
//
// A writer that completes its file says how many records it wrote (none from an empty table
// is still a file: its names line, or nothing). "importquordump" runs the SQL dump import of ImpExFile (all or nothing, see SqlDumpImport).
// A writer that fails in any way (an exception) closes the sheet at once and is reported.
// A job whose command word has no writer ("exportquordump") closes the sheet at once, so the
// modal show never hangs. A writer that cannot create or complete its
// file says so in a message box; the file it targets is then left as it was (the text stream
// writes to a temporary file that replaces the target only on a complete write).
#include "platform/system/Timer.h"
#include "platform/ui/Window.h"

#include <QtCore/QPointer>

#include <cstdint>
#include <memory>

class MainWindowBase;
class CrossplatProgressBar;
class CsvExportRun;
namespace platform {
class FolderItem;
class Label;
class PushButton;
class TextOutputStream;
} // namespace platform

class ImportExportSheet : public platform::Window {
    Q_OBJECT
public:
    ImportExportSheet();
    ~ImportExportSheet() override;

    // The main window whose database, grid or result list the writers read.
    QPointer<MainWindowBase> parentwindow;

    platform::Label &StaticText1() const;         // current step
    CrossplatProgressBar &Progressbar1() const;   // progress
    platform::Label &StaticText2() const;         // title
    platform::Timer &Timer1() { return timer1_; } // starts the run once shown

    // What an export says of a table it could not read: the reason, closed with one period.
    static QString unreadableText(const QString &reason);

    void Timer1_Action();
    void Event_Open() override;
    bool Event_KeyDown(const QString &key) override;
    bool Event_CancelClose(bool appQuitting) override;

    platform::PushButton &PushButton1() const; // Cancel
    void PushButton1_Action(platform::PushButton &button);

    // The writers. Each returns false when its file could not be created or written (after
    // saying so); a missing file or an empty source is not a failure.
    bool exportspecialquery(const std::shared_ptr<platform::FolderItem> &file, const QString &type);
    bool exporttable(const std::shared_ptr<platform::FolderItem> &file, const QString &table, const QString &type);
    bool exporttablecontentresult(const std::shared_ptr<platform::FolderItem> &file, const QString &type);
    // Follows the window's running SQL dump into `file` to its end, or stops it on a cancel.
    bool exportsqldump(const std::shared_ptr<platform::FolderItem> &file);
    // Runs the SQL dump `file` on the main window's local database, all or nothing, and
    // offers the failed statement in the cell text viewer.
    void importquordumpnew(const std::shared_ptr<platform::FolderItem> &file);

    // The platform's cancel keystroke (Escape, or Ctrl+.) pressed while a writer runs.
    bool UserCancelled();

protected:
    // For the windowed form, which builds its own frame and controls.
    struct Unbuilt {};
    explicit ImportExportSheet(Unbuilt) {}
    // The end of every line the writers write: the options' line end, else LF.
    QString dataLineEnd() const;
    // Runs the export writer of the job's command word; false when the word names no export.
    bool runExportWriter();
    void repaintBar();
    // Stops the job: a running writer at its next batch, a waiting one at once.
    void cancelJob();
    // Closes the sheet and says that the export was cancelled and `file` left as it was.
    void reportCancelled(const platform::FolderItem &file);
    // Closes the sheet, then tells `text`: the outcome of the job never stands over its sheet.
    void closeThenTell(const QString &text);

    // Where the job stands: before its writer, in it, or over.
    enum class JobState { Waiting, Running, Over };
    JobState jobState_ = JobState::Waiting;

private:
    void Layout();
    void CreateControls();
    // Runs the writer of the job's command word; false when the word has none.
    bool runWriter();
    // Closes the sheet and says that the export failed (and why, when known).
    void reportFailure(const QString &what);
    // Closes the file and says how many records it holds, or why it could not be written;
    // `encloseAll` says whether every comma-separated value was enclosed.
    bool finishFile(platform::TextOutputStream &stream, const platform::FolderItem &file, int64_t records,
                    int64_t blobs, const QString &type, bool encloseAll = true);
    void waitForExport(CsvExportRun &run);
    // The table export of a server's or an encrypted file's rows, read through the facade.
    bool exporttableThroughFacade(const std::shared_ptr<platform::FolderItem> &file, const QString &table,
                                  const QString &type);
    // The cause comes from the system's text of the failure (a full disk, a missing permission).
    void reportUnwritable(const platform::FolderItem &file, const QString &systemText);
    void reportUnreadable(const QString &reason);
    // How many records went to the file and, when `blobs` were among the values, how they stand.
    // `nulls` NULL values were written as empty fields, which read back as empty texts.
    void reportWritten(int64_t records, const platform::FolderItem &file, int64_t blobs, const QString &type,
                       bool encloseAll = true, int64_t nulls = 0);

protected:
    // The NULL values the writer of the sheet's job wrote as empty fields, for its report.
    int64_t nullsWritten_ = 0;
    platform::Timer timer1_;
    bool cancelled_ = false;

private:
    int rowsSincePoll_ = 0;
};
