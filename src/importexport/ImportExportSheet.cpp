#include "importexport/ImportExportSheet.h"

#include "controls/CrossplatProgressBar.h"
#include "core/ExportClass.h"
#include "core/ImportExportModule.h"
#include "core/Module1.h"
#include "core/SuperDatabaseClass.h"
#include "controls/ResultListbox.h"
#include "grid/listboxcanvasClass.h"
#include "importexport/CsvExportRun.h"
#include "importexport/DelimitedTextWriter.h"
#include "importexport/RecordCount.h"
#include "importexport/SqlDumpImportRun.h"
#include "mainwindow/MainWindowBase.h"
#include "mainwindow/SQLiteDumpShell.h"
#include "platform/system/AtomicWriter.h"
#include "platform/ui/Label.h"
#include "platform/ui/PushButton.h"
#include "platform/sqlite/RecordSet.h"
#include "platform/text/SqlText.h"
#include "platform/text/TextOutputStream.h"
#include "platform/text/Text.h"
#include "platform/ui/UI.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QEventLoop>
#include <QtCore/QFileInfo>
#include <QtCore/QTimer>

#include <algorithm>
#include <exception>

namespace {
// The writers give the event loop a moment this often, so that the cancel keystroke and the
// bar's repaints get through while a long export runs.
constexpr int kRowsPerPoll = 200;

bool sameWord(const QString &a, const char *b) { return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0; }

// A data line built from the values' bytes, so that no value is converted on its way to the
// file: a blob's bytes (a 00 or FF among them) are written whole, the text values after the
// rewrites of escape mode, which touch only ASCII bytes. `blobs` says which values are BLOBs;
// without it, a value is one when its bytes cannot be a text. `blobCount` counts them.
QByteArray bytesLine(const QList<QByteArray> &values, const DelimitedTextWriter::Format &format, bool encloseAll,
                     const QString &lineEnd, int64_t &blobCount, const QList<bool> &blobs = {})
{
    const auto &options = ImportExportModule::currentexport;
    const bool escape = options && options->escapespecials;
    QByteArray line;
    for (qsizetype j = 0; j < values.size(); ++j) {
        if (j > 0)
            line += char(format.separator.unicode());
        const bool blob = j < blobs.size() ? blobs[j] : DelimitedTextWriter::holdsBlobBytes(values[j]);
        blobCount += blob ? 1 : 0;
        DelimitedTextWriter::appendValue(line, values[j].constData(), values[j].size(), format, escape, encloseAll,
                                         blob);
    }
    return line + lineEnd.toUtf8();
}

// A value of the facade's rows as the database delivers it: text and blobs as their bytes,
// numbers as their text, NULL as the empty text.
QByteArray fieldBytes(const platform::DatabaseField &field)
{
    if (field.IsNull())
        return QByteArray();
    const platform::DatabaseValue &value = field.Value();
    if (value.type == platform::ValueType::Text || value.type == platform::ValueType::Blob)
        return value.NativeBytes();
    return field.StringValue().toUtf8();
}

bool escapeValues() { return ImportExportModule::currentexport && ImportExportModule::currentexport->escapespecials; }

bool includeNames()
{
    return ImportExportModule::currentexport && ImportExportModule::currentexport->includefieldnames;
}
} // namespace

ImportExportSheet::ImportExportSheet()
{
    Layout();
    CreateControls();
    Open();
}

ImportExportSheet::~ImportExportSheet() = default;

void ImportExportSheet::Layout()
{
    setTitle(QString()); // a progress sheet: the main window's title
    setFrame(Frame::Sheet);
    setContentSize(361, 137);
    setResizeable(false);
    setBackColor(QColor(0xEF, 0xEF, 0xEF)); // under the fixed black and grey texts
}

void ImportExportSheet::CreateControls()
{
    auto &step = NewControl<platform::Label>(QStringLiteral("StaticText1"));
    step.setBounds(20, 59, 318, 12);
    step.setText(QStringLiteral("Description..."));
    step.setTextFont(QStringLiteral("System"));
    step.setTextSize(9);
    step.setTextColor(QColor(102, 102, 102));
    step.TabIndex = 0;
    auto &bar = NewControl<CrossplatProgressBar>(QStringLiteral("Progressbar1"));
    bar.setBounds(20, 75, 318, 20);
    bar.maximum = 0;
    bar.value = 0;
    bar.TabIndex = 1;
    auto &title = NewControl<platform::Label>(QStringLiteral("StaticText2"));
    title.setBounds(20, 17, 318, 20);
    title.setText(QStringLiteral("..."));
    title.setTextFont(QStringLiteral("System"));
    title.setTextSize(11);
    title.setTextColor(Qt::black);
    title.TabIndex = 2;
    auto &cancel = NewControl<platform::PushButton>(QStringLiteral("PushButton1"));
    cancel.setBounds(258, 105, 80, 20);
    cancel.setCaption(QStringLiteral("Cancel"));
    cancel.setCancel(true);
    cancel.setDefault(true); // the sheet's one button: Return and Escape both stop the job
    cancel.TabIndex = 3;
    cancel.Action = platform::Bind(this, &ImportExportSheet::PushButton1_Action);
    // Long enough for the sheet to be drawn before its writer starts, and no longer: the user
    // waits for the export, not for a pause.
    timer1_.setPeriod(30);
    timer1_.setMode(platform::Timer::ModeOff);
    timer1_.Action = [this] { Timer1_Action(); };
    applyTabOrder();
}

platform::Label &ImportExportSheet::StaticText1() const
{
    return ControlAs<platform::Label>(QStringLiteral("StaticText1"));
}
platform::Label &ImportExportSheet::StaticText2() const
{
    return ControlAs<platform::Label>(QStringLiteral("StaticText2"));
}
CrossplatProgressBar &ImportExportSheet::Progressbar1() const
{
    return ControlAs<CrossplatProgressBar>(QStringLiteral("Progressbar1"));
}
platform::PushButton &ImportExportSheet::PushButton1() const
{
    return ControlAs<platform::PushButton>(QStringLiteral("PushButton1"));
}

void ImportExportSheet::Event_Open()
{
    parentwindow = Module1::pwindow;
    StaticText1().setText(ImportExportModule::ImpExLabel);
    Progressbar1().maximum = ImportExportModule::ImpExpbarmax;
    Progressbar1().value = ImportExportModule::impexvalue;
    repaintBar();
    timer1_.setMode(platform::Timer::ModeSingle);
}

// Escape presses Cancel (the window's cancel button); the platform's other cancel keystroke
// does the same.
bool ImportExportSheet::Event_KeyDown(const QString &key)
{
    if (key != QStringLiteral("."))
        return false;
    cancelJob();
    return true;
}

void ImportExportSheet::PushButton1_Action(platform::PushButton &) { cancelJob(); }

// A running writer sees the flag at its next batch, stops and closes the sheet itself; a job
// whose writer has not started yet is over at once.
void ImportExportSheet::cancelJob()
{
    cancelled_ = true;
    if (jobState_ != JobState::Waiting)
        return;
    jobState_ = JobState::Over;
    timer1_.setMode(platform::Timer::ModeOff);
    // A dump that ended before its sheet started following it was no export to cancel.
    if (sameWord(ImportExportModule::ImpExCommand, "exportsqldump") && parentwindow &&
        !parentwindow->DumpShell().IsRunning()) {
        Close();
        return;
    }
    if (ImportExportModule::ImpExFile)
        reportCancelled(*ImportExportModule::ImpExFile);
    else
        Close();
}

// The close box cancels as Cancel does: the sheet stays until the writer has stopped.
bool ImportExportSheet::Event_CancelClose(bool)
{
    if (jobState_ == JobState::Over)
        return false;
    cancelJob();
    return jobState_ == JobState::Running;
}

void ImportExportSheet::reportCancelled(const platform::FolderItem &file)
{
    closeThenTell(QStringLiteral("The export was cancelled; ") + file.NativePath() + QStringLiteral(" is as it was."));
}

// The sheet closes before its outcome is told: left open under the message, emptied, its live
// Cancel would seem to stop an export that is over.
void ImportExportSheet::closeThenTell(const QString &text)
{
    jobState_ = JobState::Over;
    Close();
    platform::ui().MsgBox(text);
}

bool ImportExportSheet::UserCancelled()
{
    if (++rowsSincePoll_ >= kRowsPerPoll) {
        rowsSincePoll_ = 0;
        QCoreApplication::processEvents();
    }
    return cancelled_;
}

void ImportExportSheet::repaintBar() { Progressbar1().Refresh(); }

QString ImportExportSheet::dataLineEnd() const
{
    const auto &options = ImportExportModule::currentexport;
    return DelimitedTextWriter::lineEndFor(options ? options->LineTerminator : QString());
}

// Any failure inside a writer closes the sheet and is reported: a sheet left open would keep
// its main window blocked with nothing running behind it. The file stream of a failed writer
// is discarded unclosed, so its target stays as it was.
void ImportExportSheet::Timer1_Action()
{
    if (jobState_ != JobState::Waiting)
        return;
    jobState_ = JobState::Running;
    try {
        const bool ran = runWriter();
        const bool closedByWriter = jobState_ == JobState::Over;
        jobState_ = JobState::Over;
        if (!ran) {
            // No writer belongs to this word: nothing is written, and nothing would close the sheet.
            Close();
            return;
        }
        if (closedByWriter)
            return;
    } catch (const std::exception &failure) {
        reportFailure(QString::fromUtf8(failure.what()));
        return;
    } catch (...) {
        reportFailure(QString());
        return;
    }
    QTimer::singleShot(250, this, [this] { Close(); });
}

void ImportExportSheet::reportFailure(const QString &what)
{
    closeThenTell(QStringLiteral("The export failed") + (what.isEmpty() ? QString() : QStringLiteral(": ") + what) +
                  QStringLiteral(".  The export file was not written."));
}

bool ImportExportSheet::runWriter()
{
    repaintBar();
    if (runExportWriter())
        return true;
    if (!sameWord(ImportExportModule::ImpExCommand, "importquordump"))
        return false;
    importquordumpnew(ImportExportModule::ImpExFile);
    return true;
}

bool ImportExportSheet::runExportWriter()
{
    using namespace ImportExportModule;
    const QString &command = ImpExCommand;
    if (sameWord(command, "exportspecialquery")) {
        StaticText2().setText(QStringLiteral("Export Special Query Result"));
        StaticText1().setText(QStringLiteral("Creating File..."));
        exportspecialquery(ImpExFile, impexoutputtype);
    } else if (sameWord(command, "exporttable")) {
        StaticText2().setText(QStringLiteral("Export Table '") + ImpExTable + QStringLiteral("' as ") +
                              impexoutputtype);
        exporttable(ImpExFile, ImpExTable, impexoutputtype);
    } else if (sameWord(command, "exportcontent")) {
        StaticText2().setText(QStringLiteral("Export Content Result as ") + impexoutputtype);
        exporttablecontentresult(ImpExFile, impexoutputtype);
    } else if (sameWord(command, "exportsqldump")) {
        StaticText2().setText(QStringLiteral("Dump Database to sql file"));
        exportsqldump(ImpExFile);
    } else {
        return false;
    }
    return true;
}

void ImportExportSheet::reportUnwritable(const platform::FolderItem &file, const QString &systemText)
{
    closeThenTell(QStringLiteral("The export file could not be written because ") +
                  platform::writeFailureCause(systemText) + QStringLiteral(": ") + file.NativePath());
}

QString ImportExportSheet::unreadableText(const QString &reason)
{
    return platform::endSentence(QStringLiteral("The table could not be read: ") + reason) +
           QStringLiteral("  The export file was not written.");
}

void ImportExportSheet::reportUnreadable(const QString &reason) { closeThenTell(unreadableText(reason)); }

// An export that wrote BLOB or NULL values says how they stand in the file, so that whoever
// reads it knows how to take them back.
void ImportExportSheet::reportWritten(int64_t records, const platform::FolderItem &file, int64_t blobs,
                                      const QString &type, bool encloseAll, int64_t nulls)
{
    QString text = QStringLiteral("%1 %2 written to %3")
                       .arg(recordCount(records), records == 1 ? QStringLiteral("was") : QStringLiteral("were"),
                            file.NativePath());
    QStringList notes;
    if (blobs > 0)
        notes << DelimitedTextWriter::blobNote(DelimitedTextWriter::formatFor(type), escapeValues(), encloseAll);
    if (nulls > 0)
        notes << DelimitedTextWriter::nullNote(nulls);
    if (!notes.isEmpty())
        text += QStringLiteral(".  ") + notes.join(QStringLiteral("  "));
    closeThenTell(text);
}

// A cancelled export leaves its stream unclosed, so the target keeps what it held.
bool ImportExportSheet::finishFile(platform::TextOutputStream &stream, const platform::FolderItem &file,
                                   int64_t records, int64_t blobs, const QString &type, bool encloseAll)
{
    if (cancelled_) {
        reportCancelled(file);
        return false;
    }
    if (stream.Close()) {
        reportWritten(records, file, blobs, type, encloseAll, nullsWritten_);
        return true;
    }
    reportUnwritable(file, stream.ErrorString());
    return false;
}

bool ImportExportSheet::exportspecialquery(const std::shared_ptr<platform::FolderItem> &file, const QString &type)
{
    if (!file || !parentwindow)
        return true;
    platform::TextOutputStream stream;
    if (!stream.Create(*file)) {
        reportUnwritable(*file, stream.ErrorString());
        return false;
    }
    const auto format = DelimitedTextWriter::formatFor(type);
    ResultListbox &list = parentwindow->ControlAs<ResultListbox>(QStringLiteral("ListBox2"));
    const int columns = list.ColumnCount();
    if (includeNames()) {
        QStringList names;
        for (int j = 0; j < columns; ++j)
            names << list.Heading(j);
        stream.Write(DelimitedTextWriter::headerLine(names, format) + dataLineEnd());
    }
    auto &bar = Progressbar1();
    int64_t written = 0;
    int64_t blobs = 0;
    for (int i = 0; i < list.ListCount() && !UserCancelled(); ++i, ++written) {
        QList<QByteArray> values;
        // A NULL cell is an empty field, never the word the list shows for it.
        for (int j = 0; j < columns; ++j)
            values << (list.CellIsNull(i, j) ? QByteArray() : list.CellBytes(i, j));
        for (int j = 0; j < columns; ++j)
            nullsWritten_ += list.CellIsNull(i, j) ? 1 : 0;
        stream.WriteBytes(bytesLine(values, format, false, dataLineEnd(), blobs));
        ++bar.value;
        repaintBar();
    }
    return finishFile(stream, *file, written, blobs, type, false);
}

// A local file's table is written by a CsvExportRun on its own thread while the sheet keeps
// painting its bar; a server's or an encrypted file's rows go through the facade here.
bool ImportExportSheet::exporttable(const std::shared_ptr<platform::FolderItem> &file, const QString &table,
                                    const QString &type)
{
    if (!parentwindow || !parentwindow->mySuperDb)
        return true;
    auto &bar = Progressbar1();
    if (!file)
        return true;
    StaticText1().setText(QStringLiteral("Grabbing the data from ") + table);
    bar.setVisible(true);
    bar.maximum = 0;
    repaintBar();
    CsvExportRun run(parentwindow->mySuperDb, platform::quoteIdentifier(table),
                     {DelimitedTextWriter::formatFor(type), escapeValues(), includeNames(), dataLineEnd().toUtf8()});
    run.start(*file);
    waitForExport(run);
    if (!run.local)
        return exporttableThroughFacade(file, table, type);
    bar.value = 0;
    bar.setVisible(false);
    repaintBar();
    if (!run.readFailure.isEmpty()) {
        reportUnreadable(run.readFailure);
        return false;
    }
    if (cancelled_ && !run.fileWritten) {
        reportCancelled(*file); // the run threw its file away: the target keeps what it held
        return false;
    }
    if (!run.fileCreated || !run.fileWritten) {
        reportUnwritable(*file, run.writeFailure);
        return false;
    }
    reportWritten(run.written, *file, run.blobs, type, true, run.nulls);
    return true;
}

// The bar follows the rows written, on a timer; the platform's cancel keystroke stops the run.
void ImportExportSheet::waitForExport(CsvExportRun &run)
{
    auto &bar = Progressbar1();
    bool writing = false;
    QEventLoop loop;
    QTimer tick;
    tick.setInterval(20);
    QObject::connect(&tick, &QTimer::timeout, &loop, [&] {
        if (!writing && run.rowCount > 0) {
            writing = true;
            Module1::modalresponse = false;
            bar.maximum = run.rowCount;
            StaticText1().setVisible(true);
            StaticText1().setText(QStringLiteral("Creating file..."));
        }
        if (writing) {
            bar.value = run.written;
            repaintBar();
        }
        if (cancelled_)
            run.cancel();
        if (run.finished())
            loop.quit();
    });
    tick.start();
    loop.exec();
    run.join();
}

bool ImportExportSheet::exporttableThroughFacade(const std::shared_ptr<platform::FolderItem> &file,
                                                 const QString &table, const QString &type)
{
    if (!parentwindow || !parentwindow->mySuperDb)
        return true;
    SuperDatabaseClass &db = *parentwindow->mySuperDb;
    const QString quoted = platform::quoteIdentifier(table);
    platform::RecordSetRef count = db.SQLSelect(QStringLiteral("SELECT COUNT(*) FROM ") + quoted);
    if (!count || count->EOF_()) {
        reportUnreadable(db.errormessage());
        return false;
    }
    auto &bar = Progressbar1();
    StaticText1().setText(QStringLiteral("Grabbing the data from ") + table);
    bar.setVisible(true);
    bar.maximum = 0;
    repaintBar();
    const int64_t rowCount = count->IdxField(1).IntegerValue();
    // A table without rows still gives its file (the names line, or an empty file).
    platform::RecordSetRef rows = db.SQLSelect(QStringLiteral("SELECT * FROM ") + quoted);
    if (!rows) {
        reportUnreadable(db.errormessage());
        return false;
    }
    const auto format = DelimitedTextWriter::formatFor(type);
    if (!file) {
        bar.value = 0;
        bar.setVisible(false);
        return true;
    }
    platform::TextOutputStream stream;
    if (!stream.Create(*file)) {
        reportUnwritable(*file, stream.ErrorString());
        return false;
    }
    Module1::modalresponse = false;
    bar.setVisible(true);
    bar.maximum = rowCount;
    bar.value = 0;
    repaintBar();
    StaticText1().setVisible(true);
    StaticText1().setText(QStringLiteral("Creating file..."));
    const int64_t fields = rows->FieldCount();
    if (includeNames() && fields > 0) {
        QStringList names;
        for (int64_t j = 1; j <= fields; ++j)
            names << rows->ColumnName(j);
        stream.Write(DelimitedTextWriter::headerLine(names, format) + dataLineEnd());
    }
    int64_t written = 0;
    int64_t blobCount = 0;
    for (rows->MoveFirst(); !rows->EOF_() && !UserCancelled(); rows->MoveNext(), ++written) {
        QList<QByteArray> values;
        QList<bool> blobs;
        for (int64_t j = 1; j <= fields; ++j) {
            const platform::DatabaseField &field = rows->IdxField(j);
            values << fieldBytes(field);
            blobs << (!field.IsNull() && field.Value().type == platform::ValueType::Blob);
            nullsWritten_ += field.IsNull() ? 1 : 0;
        }
        stream.WriteBytes(bytesLine(values, format, true, dataLineEnd(), blobCount, blobs));
        ++bar.value;
        repaintBar();
    }
    const bool finished = finishFile(stream, *file, written, blobCount, type);
    bar.value = 0;
    bar.setVisible(false);
    repaintBar();
    return finished;
}

bool ImportExportSheet::exporttablecontentresult(const std::shared_ptr<platform::FolderItem> &file, const QString &type)
{
    if (!file || !parentwindow)
        return true;
    platform::TextOutputStream stream;
    if (!stream.Create(*file)) {
        reportUnwritable(*file, stream.ErrorString());
        return false;
    }
    listboxcanvasClass &grid = parentwindow->Contentlistbox();
    auto &bar = Progressbar1();
    bar.setVisible(true);
    bar.maximum = grid.listcount();
    bar.value = 0;
    repaintBar();
    StaticText1().setVisible(true);
    StaticText1().setText(QStringLiteral("Creating file..."));
    const auto format = DelimitedTextWriter::formatFor(type);
    if (includeNames()) {
        QStringList names;
        for (int64_t j = 0; j < grid.columncount; ++j)
            names << (j <= grid.heading.Ubound() ? grid.heading[j] : QString());
        stream.Write(DelimitedTextWriter::headerLine(names, format) + dataLineEnd());
    }
    int64_t written = 0;
    int64_t blobs = 0;
    for (int64_t i = 0; i < grid.listcount() && !UserCancelled(); ++i, ++written) {
        QList<QByteArray> values;
        QList<bool> blobValues;
        for (int64_t j = 0; j < grid.columncount; ++j) {
            // A cell's value (a REAL's full digits, not its shown ones); a NULL cell as an empty
            // field, never as the marker the grid shows. A BLOB is written as a BLOB whatever its
            // bytes, as the table's export writes it.
            const GridCell cell = grid.cellvalue(i, j);
            values << (cell.isnull ? QByteArray() : cell.valueBytes());
            nullsWritten_ += cell.isnull ? 1 : 0;
            blobValues << (cell.blob || DelimitedTextWriter::holdsBlobBytes(values.back()));
        }
        stream.WriteBytes(bytesLine(values, format, true, dataLineEnd(), blobs, blobValues));
        ++bar.value;
        repaintBar();
    }
    if (!finishFile(stream, *file, written, blobs, type))
        return false;
    ImportExportModule::currentexport.reset();
    bar.value = 0;
    return true;
}

// The dump is written by the sqlite3 program beside this sheet, which only shows its bytes
// against the database file's size and stops the program on a cancel. The launcher tells the
// outcome once the sheet has closed.
bool ImportExportSheet::exportsqldump(const std::shared_ptr<platform::FolderItem> &file)
{
    if (!file || !parentwindow)
        return true;
    SQLiteDumpShell &shell = parentwindow->DumpShell();
    auto &bar = Progressbar1();
    StaticText1().setText(QStringLiteral("Dumping ") + QFileInfo(shell.filepath).fileName() + QStringLiteral("..."));
    bar.maximum = std::max<int64_t>(QFileInfo(shell.filepath).size(), 1);
    QEventLoop loop;
    QTimer tick;
    tick.setInterval(20);
    QObject::connect(&tick, &QTimer::timeout, &loop, [&] {
        bar.value = shell.BytesWritten();
        repaintBar();
        if (cancelled_ || !shell.IsRunning())
            loop.quit();
    });
    tick.start();
    loop.exec();
    if (shell.IsRunning()) {
        shell.Close(); // the program stops, its temporary file goes
        reportCancelled(*file);
        return false;
    }
    jobState_ = JobState::Over;
    Close();
    return true;
}

void ImportExportSheet::importquordumpnew(const std::shared_ptr<platform::FolderItem> &file)
{
    cancelled_ = false;
    SqlDumpImportRun::run(parentwindow, file,
                          {StaticText1(), Progressbar1(), nullptr, [this] { return UserCancelled(); }});
}
