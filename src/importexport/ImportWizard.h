#pragma once
// The window of one import of a delimited text file into one table of a main window's
// database: the data file and its options (first line, field delimiter, escape character),
// the file's fields beside the table's columns with the map between them (a row marked "->"
// imports that field into the column beside it), and Import / Cancel. Modeless; at most one
// at a time (Shared()). When Import is pressed the import runs on a thread of its own while
// the wizard keeps painting its counters (closing it meanwhile cancels the import as Cancel
// does), then reports, and the window closes afterwards.
//
// Life:  opened by the import command --(first line read: a long one on a thread of its own,
//        "Reading the data file..." listed and Import off meanwhile)--> lists filled --> user maps
//        --Import--> performimport --> report --> closed;   Cancel / Escape / close box -->
//        closed, nothing written (a read still running is dropped).
#include "importexport/CsvImportRun.h"
#include "importexport/ImportFirstLineRead.h"
#include "importexport/ImportTarget.h"
#include "platform/system/Array.h"
#include "platform/ui/Window.h"

#include <QtCore/QByteArray>
#include <QtCore/QPointer>
#include <QtCore/QStringList>

#include <atomic>
#include <cstdint>
#include <memory>

class SuperDatabaseClass;
namespace platform {
class CheckBox;
class Graphics;
class GroupBox;
class Label;
class Listbox;
class PopupMenu;
class PushButton;
class Rectangle;
class TextField;
class Timer;
} // namespace platform

class ImportWizard : public platform::Window {
public:
    ImportWizard();
    ~ImportWizard() override;
    // The open wizard, or a new one.
    static ImportWizard &Shared();
    // The open wizard, or null (tests).
    static ImportWizard *Current();

    // Import state (element 0 of yesmaps / fieldnames is a placeholder).
    QString fieldseparator = QStringLiteral(",");
    platform::Array<int64_t> yesmaps{0};
    platform::Array<QString> fieldnames{QString()};
    QString importfile; // the data file's path; empty when none is set
    QString importtable;
    QString changemapto;
    QList<QByteArray> currentRow;
    int64_t errcount = 0;
    QString errlog;
    QString fieldenclosure = QStringLiteral("\"");
    QString FieldsEscapedBy; // empty: no escape character
    // The escape popup's item for no escape character, and the character an item stands for.
    static QString noEscapeItem() { return QStringLiteral("none"); }
    static QString escapeCharacterOf(const QString &item) { return item == noEscapeItem() ? QString() : item; }
    bool ImportFirstLine = false;
    QString imptable;
    int64_t sucks = 0;
    // Why a run that kept nothing stopped, and what became of the table; "" otherwise.
    QString stopmessage;
    // Whether the last run was cancelled by the user (and rolled back).
    bool importcancelled = false;
    // What became of records with more or fewer fields than the first line; "" when none.
    QString raggednote;
    // The one cause every failed record failed for; "" when there were several or none.
    QString sharedcause;
    // How the file was read when that is worth saying (not plain UTF-8); "" otherwise.
    QString encodingnote;

    // Controls.
    platform::TextField &EditField1() const;    // file to import
    platform::PushButton &PushButton10() const; // "Change file"
    platform::Label &StaticText4() const;       // how to map, in short
    platform::Listbox &ListBox1() const;        // "Map from data file:" fields
    platform::Listbox &ListBox3() const;        // "Map into Database Fields:" columns
    platform::Listbox &ListBox2() const;        // "Map": -> or bullet per row
    platform::Rectangle &Rectangle1() const;    // band behind the list headings
    platform::Label &FailureCounterText() const;
    platform::Label &SuccessCounterText() const;
    platform::CheckBox &CheckBox1() const;     // "Import first line"
    platform::PopupMenu &PopupMenu1() const;   // field delimiter
    platform::PopupMenu &PopupMenu2() const;   // escape character
    platform::TextField &EditField3() const;   // record delimiter (read-only)
    platform::TextField &EditField4() const;   // the encoding the file is read in (read-only)
    platform::PushButton &PushButton6() const; // "Map All"
    platform::PushButton &PushButton7() const; // "Clear Map"
    platform::PushButton &PushButton2() const; // Cancel
    platform::PushButton &PushButton1() const; // Import

    // Handlers.
    void PushButton10_Action(platform::PushButton &sender);
    bool ListBox2_CellClick(platform::Listbox &sender, int row, int column, int x, int y);
    bool ListBox2_CellBackgroundPaint(platform::Listbox &sender, platform::Graphics &g, int row, int column);
    bool ListBox2_CellTextPaint(platform::Listbox &sender, platform::Graphics &g, int row, int column, int x, int y);
    void Timer1_Action();
    void PopupMenu1_Change(platform::PopupMenu &sender);
    void PopupMenu2_Change(platform::PopupMenu &sender);
    void PushButton6_Action(platform::PushButton &sender);
    void PushButton7_Action(platform::PushButton &sender);
    void PushButton2_Action(platform::PushButton &sender);
    void PushButton1_Action(platform::PushButton &sender);
    bool Event_KeyDown(const QString &key) override;

protected:
    // Ctrl+Q quits from the wizard too, as from a main window (an import running is cancelled).
    bool event(QEvent *event) override;

public:
    // Methods.
    void derivecustfields();
    void performimport();
    void loaddatafilefields();
    void setFieldSeparator();
    void listyesmaps();
    static int64_t quotecount(const QString &text);
    // What the user reads when the data file's first line cannot be read within the memory budget.
    static QString firstLineTooLongMessage();
    void handleLine(int64_t recordNumber, const QList<QByteArray> &fields);

    // The opening steps of the import command after the table and the file were chosen, over the
    // window `target` stands for.
    void openFor(std::shared_ptr<ImportTarget> target, const QString &table, const QString &filePath);

private:
    void Layout();
    void CreateControls();
    void createOptionControls();
    void createMapControls();
    void createStatusBand();
    bool confirmFieldCount(qsizetype fields);
    // Lists what `read` found of the data file's first line (or tells why it found nothing).
    void showFirstLine(const ImportFirstLineRead &read);
    // Ends the interest in a first line still being read: its result is dropped on arrival.
    void dropFirstLineRead();
    // The columns of the table being imported into (0 when it cannot be read).
    int tableColumnCount() const;
    // Starts the transaction the import runs in; false when the database refused it.
    bool beginImportTransaction();
    // Releases the import's savepoint (rolled back first unless `keep`); why it failed, or "".
    static QString endImportTransaction(SuperDatabaseClass &db, bool keep);
    static QString raggedNote(const CsvImportRun &run);
    static QString encodingNote(const ImportTextEncoding::Reading &reading, const CsvImportRun &run);
    std::vector<CsvImportRun::Pair> mappedPairs() const;
    void waitForRun(CsvImportRun &run);
    void showCounters(int64_t added, int64_t failed);
    void takeOutcome(CsvImportRun &run);
    bool Event_CancelClose(bool appQuitting) override;
    // A quit that finds an import running cancels it and waits for the wizard to close.
    bool ClosesOnceWorkEnds() const override { return closesOnceRunEnds_ && !IsClosed(); }
    void reportImport(const QStringList &parseErrors, bool fileRead);
    void showParseErrors(const QString &text);
    void placeDialog(platform::Window &dialog) const;

    // The window imported into (a run keeps its own copy, so a new opening cannot swap it).
    std::shared_ptr<ImportTarget> target_;
    // True while an import runs: the wizard stays open, Import does nothing and Cancel stops
    // the run (`run_`).
    bool importing_ = false;
    CsvImportRun *run_ = nullptr;
    // A quit asked the wizard to close while it imported: it closes once the run has ended.
    bool closesOnceRunEnds_ = false;
    // The data file's first line as last read for the present options; while a long line is
    // read on a thread (`readingFirstLine_`), its cancel flag and the number of its read (only
    // the latest read's result is shown).
    ImportFirstLineRead firstLine_;
    bool readingFirstLine_ = false;
    std::shared_ptr<std::atomic<bool>> firstLineCancel_;
    uint64_t firstLineReads_ = 0;
    // Timer1: keeps the source and map lists scrolled with the target list.
    std::unique_ptr<platform::Timer> timer1_;
};
