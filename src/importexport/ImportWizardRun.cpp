// The import run of the import wizard: checks the map, confirms the field count, then lets a
// CsvImportRun parse the data file and insert its records on its own thread while the wizard
// shows the counters, then reports what the table holds. The whole run sits in a savepoint of
// its own: a record whose insert fails is counted and reported, a run that stops part-way (an
// unexpected fault, another program's lock) leaves the table as it was, and a run whose
// transaction the database ended (a full disk) stops there; a stopped run's message names the
// record, the cause, and that nothing was imported.
#include "importexport/ImportWizard.h"

#include "core/Module1.h"
#include "core/SuperDatabaseClass.h"
#include "dialogs/GeneralApprovalModal.h"
#include "importexport/CsvImportRun.h"
#include "importexport/RecordCount.h"
#include "platform/ui/CheckBox.h"
#include "platform/sqlite/DatabaseRecord.h"
#include "platform/ui/Label.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/PushButton.h"
#include "platform/ui/Rectangle.h"
#include "platform/text/SqlText.h"
#include "platform/text/Text.h"
#include "platform/ui/UI.h"

#include <QtCore/QEventLoop>
#include <QtCore/QTimer>

#include <algorithm>

namespace {
const QString kSavepoint = QStringLiteral("SAVEPOINT quorsqlite_import");
const QString kRelease = QStringLiteral("RELEASE quorsqlite_import");
const QString kRollbackTo = QStringLiteral("ROLLBACK TO quorsqlite_import");
const QString kEol = QStringLiteral("\n");
const QString kRolledBack = QStringLiteral("The import was rolled back.");

} // namespace

void ImportWizard::performimport()
{
    FieldsEscapedBy = escapeCharacterOf(PopupMenu2().Text());
    currentRow.clear();
    if (importfile.isEmpty() || !target_ || !target_->database())
        return;
    listyesmaps();
    if (yesmaps.Ubound() == 0) {
        platform::ui().MsgBox(QStringLiteral("No map was created.  Import is aborted."));
        return;
    }
    // The first line was read when the file and options were chosen; the whole file is read by
    // the run, off this thread.
    if (firstLine_.outcome == ImportFirstLineRead::Outcome::TooLong)
        return;
    const bool fileRead = firstLine_.outcome == ImportFirstLineRead::Outcome::Read;
    const QByteArray separator = fieldseparator.left(1).toUtf8();
    const char separatorByte = separator.isEmpty() ? ',' : separator.at(0);
    if (!confirmFieldCount(firstLine_.fieldCount))
        return;
    ImportFirstLine = CheckBox1().Value();
    if (!fileRead) {
        reportImport({}, false);
        return;
    }
    Rectangle1().setVisible(true);
    if (!beginImportTransaction())
        return;
    imptable = importtable; // the database layer takes a name as the schema spells it
    std::shared_ptr<SuperDatabaseClass> db = target_->database();
    db->SuppressErrors = true;
    CsvImportRun run(db, imptable, mappedPairs());
    importing_ = true;
    run_ = &run;
    // The run is a task of its window: a close of the window while the run works on the
    // window's connection waits until the run has ended and its outcome has been reported.
    const std::shared_ptr<ImportTarget> target = target_;
    target->workStarted();
    run.start(importfile, firstLine_.encoding, separatorByte, FieldsEscapedBy.toUtf8(), ImportFirstLine,
              [db](bool keep) { return endImportTransaction(*db, keep); });
    waitForRun(run);
    importing_ = false;
    run_ = nullptr;
    db->SuppressErrors = false;
    if (!run.fileRead) {
        reportImport({}, false);
    } else {
        takeOutcome(run);
        reportImport(run.parseErrors, true);
    }
    target->workEnded();
}

std::vector<CsvImportRun::Pair> ImportWizard::mappedPairs() const
{
    std::vector<CsvImportRun::Pair> pairs;
    for (int64_t i = 1; i <= yesmaps.Ubound(); ++i)
        pairs.push_back({yesmaps[i], fieldnames[i]});
    return pairs;
}

// The window keeps painting while the run works on its own thread; the counters are shown
// from the run's own counts on a timer, not after every record.
void ImportWizard::waitForRun(CsvImportRun &run)
{
    QEventLoop loop;
    QTimer tick;
    tick.setInterval(25);
    QObject::connect(&tick, &QTimer::timeout, &loop, [&] {
        showCounters(run.succeeded, run.failed);
        if (run.finished())
            loop.quit();
    });
    tick.start();
    loop.exec();
    run.join();
}

void ImportWizard::showCounters(int64_t added, int64_t failed)
{
    SuccessCounterText().setText(QString::number(added));
    if (failed > 0)
        FailureCounterText().setText(QString::number(failed));
}

// What the table holds afterwards is what is called added: a run that the database stopped,
// or whose transaction could not be kept, added nothing, and every record of the file that is
// not in the table counts as failed.
void ImportWizard::takeOutcome(CsvImportRun &run)
{
    const int64_t attempted = run.recordsRead;
    const bool counted = run.rowsBefore >= 0 && run.rowsAfter >= 0;
    // Uncounted (the table could not be read afterwards): only a run whose transaction was
    // kept added its records.
    const bool kept = !run.transactionEnded && !run.abandoned && run.endFailure.isEmpty() && run.fault.isEmpty();
    sucks = counted ? std::max<int64_t>(0, run.rowsAfter - run.rowsBefore) : kept ? run.succeeded.load() : 0;
    errcount = std::max<int64_t>(0, attempted - sucks);
    QStringList lines = run.recordErrors;
    for (const QString &reason : {run.stopReason, run.endFailure, run.fault})
        if (!reason.isEmpty())
            lines << reason;
    if (errcount == 0 && !lines.isEmpty())
        errcount = run.failed;
    lines << run.foldedRecords << run.raggedRecords;
    errlog = lines.join(kEol);
    // A cancelled run was rolled back: what the table holds says whether that held.
    importcancelled = run.cancelled && sucks == 0 && run.endFailure == kRolledBack;
    if (importcancelled) {
        errcount = 0;
        errlog.clear();
    }
    raggednote = raggedNote(run);
    if (run.foldedLineEnds > 0)
        raggednote = QStringLiteral("%1 into quoted fields that a double quote followed by other text left open, "
                                    "from record # %2 (line %3) on.")
                         .arg(run.foldedLineEnds == 1
                                  ? QStringLiteral("1 line of the file was folded")
                                  : QStringLiteral("%1 lines of the file were folded").arg(run.foldedLineEnds))
                         .arg(run.firstFold.first)
                         .arg(run.firstFold.second) +
                     (raggednote.isEmpty() ? QString() : QStringLiteral("  ") + raggednote);
    encodingnote = encodingNote(firstLine_.encoding, run);
    sharedcause = run.sharedCause;
    stopmessage.clear();
    const QString endReason = run.endFailure == kRolledBack ? QString() : run.endFailure;
    const QString cancelReason = importcancelled ? QStringLiteral("The import was cancelled.") : QString();
    for (const QString &reason : {cancelReason, run.stopReason, endReason, run.fault})
        if (sucks == 0 && stopmessage.isEmpty() && !reason.isEmpty())
            stopmessage = reason + QStringLiteral("  Nothing was imported; the table is as it was.");
    showCounters(sucks, errcount);
    if (run.transactionEnded && target_)
        target_->transactionEnded();
}

// What became of the records whose field count differs from the first line's, or "".
QString ImportWizard::raggedNote(const CsvImportRun &run)
{
    QStringList parts;
    const QString first = QString::number(run.firstLineFields);
    if (run.longerRecords > 0)
        parts << QStringLiteral(
                     "%1 had more fields than the %2 of the first line: their extra fields were not imported.")
                     .arg(recordCount(run.longerRecords), first);
    if (run.shorterRecords > 0)
        parts << QStringLiteral("%1 had fewer fields than the %2 of the first line: the columns of their missing "
                                "fields were not set.")
                     .arg(recordCount(run.shorterRecords), first);
    return parts.join(QStringLiteral("  "));
}

// The encoding the file was read in, when it is not plain UTF-8, the records whose texts held
// bytes that are no text of it, and the values that went in as BLOBs because they are no text;
// "" when there is nothing to say.
QString ImportWizard::encodingNote(const ImportTextEncoding::Reading &reading, const CsvImportRun &run)
{
    const bool unknown = reading.kind == ImportTextEncoding::Kind::Unknown;
    const QString encoding = ImportTextEncoding::name(reading);
    const QString noText = unknown ? QStringLiteral("not UTF-8")
                                   : QStringLiteral("no ") + encoding + QStringLiteral(" text");
    QStringList said;
    if (run.recordsWithStrayBytes > 0)
        said << QStringLiteral("%1 held bytes that are %2, which were %3")
                    .arg(recordCount(run.recordsWithStrayBytes),
                         reading.isUtf8() || unknown ? QStringLiteral("not UTF-8") : noText,
                         run.strayBytesKept() ? QStringLiteral("kept as they stand")
                                              : QStringLiteral("stored as replacement characters"));
    if (run.fieldsStoredAsBlobs > 0)
        said << QStringLiteral("%1 %2 %3 (a zero byte, or bytes of no character) went in as BLOBs of their bytes")
                    .arg(run.fieldsStoredAsBlobs)
                    .arg(run.fieldsStoredAsBlobs == 1 ? QStringLiteral("value that is")
                                                      : QStringLiteral("values that are"),
                         noText);
    QString read = QStringLiteral("The file was read as ") + encoding;
    if (unknown)
        read = QStringLiteral("The file's text encoding could not be told") +
               (reading.charset.isEmpty() ? QString()
                                          : QStringLiteral(" (perhaps %1)").arg(QString::fromLatin1(reading.charset))) +
               QStringLiteral(", so its texts were kept as the bytes they are");
    if (!said.isEmpty())
        return read + QStringLiteral("; ") + said.join(QStringLiteral("; ")) + QLatin1Char('.');
    return reading.kind == ImportTextEncoding::Kind::Utf8 ? QString() : read + QLatin1Char('.');
}

// The field count of the first line, read as the records are; the user confirms it.
bool ImportWizard::confirmFieldCount(qsizetype n)
{
    Module1::modalresponse = false;
    GeneralApprovalModal dialog;
    dialog.StaticText1().setText(QStringLiteral("I am reading this file as having ") + QString::number(n) +
                                 QStringLiteral(" fields per record.  If this is incorrect, you can edit the first "
                                                "line of the file to make sure values have not special characters."));
    dialog.PushButton1().setCaption(QStringLiteral("IMPORT"));
    placeDialog(dialog);
    dialog.ShowModal();
    if (!Module1::modalresponse)
        return false;
    Module1::modalresponse = false;
    return true;
}

// Without autocommit the window's transaction is opened as for any change (and left open
// for the user to commit); inside it, or with autocommit, the run takes a savepoint so that
// it is one unit of work that either completes or leaves nothing behind.
bool ImportWizard::beginImportTransaction()
{
    SuperDatabaseClass &db = *target_->database();
    if (!target_->openTransaction()) {
        platform::ui().MsgBox(db.errormessage());
        return false;
    }
    db.SQLExecute(kSavepoint);
    if (db.errorcode() != 0) {
        platform::ui().MsgBox(db.errormessage());
        return false;
    }
    return true;
}

// Runs on the import's thread. A savepoint that cannot be released (the commit of an
// autocommit run failing on a full disk) is rolled back, so nothing half-kept remains.
QString ImportWizard::endImportTransaction(SuperDatabaseClass &db, bool keep)
{
    if (!keep)
        db.SQLExecute(kRollbackTo);
    db.SQLExecute(kRelease);
    if (db.errorcode() == 0)
        return keep ? QString() : kRolledBack;
    const QString failure = QStringLiteral("The imported records could not be kept: ") + db.errormessage() +
                            QLatin1Char('.');
    db.SQLExecute(kRollbackTo);
    db.SQLExecute(kRelease);
    return failure;
}

// One record into the table: each mapped pair whose field exists in the record gives a
// bound text value; a pair beside a blank target row names no column and is left out.
void ImportWizard::handleLine(int64_t recordNumber, const QList<QByteArray> &fields)
{
    if (recordNumber == 1 && !ImportFirstLine)
        return;
    platform::DatabaseRecord record;
    for (int64_t i = 1; i <= yesmaps.Ubound(); ++i) {
        const int64_t q = yesmaps[i];
        const QString column = platform::identifierName(fieldnames[i]);
        if (q <= fields.size() && !column.isEmpty())
            record.Column(column, QString::fromUtf8(fields.at(q - 1)));
    }
    SuperDatabaseClass &db = *target_->database();
    db.insertrecord(imptable, record);
    if (db.errorcode() != 0) {
        ++errcount;
        FailureCounterText().setText(QString::number(errcount));
        FailureCounterText().repaint();
        const QString line = QStringLiteral("Record # ") + QString::number(recordNumber) + QStringLiteral(" Error: ") +
                             db.errormessage();
        errlog = errcount == 1 ? line : errlog + kEol + line;
    } else {
        ++sucks;
        SuccessCounterText().setText(QString::number(sucks));
        SuccessCounterText().repaint();
    }
}

// Failed inserts are named with their count; parse errors and the failed records' messages
// can be viewed; only a run without any failure says "Successfully".
void ImportWizard::reportImport(const QStringList &parseErrors, bool fileRead)
{
    if (!fileRead) {
        platform::ui().MsgBox(QStringLiteral("The data file could not be read.  Nothing was imported."));
        return;
    }
    if (importcancelled) {
        platform::ui().MsgBox(stopmessage);
        return;
    }
    QString told = stopmessage;
    if (told.isEmpty() && errcount > 0) {
        told = QStringLiteral("Added %1, %2 failed.").arg(recordCount(sucks)).arg(errcount);
        // A refusal of every record for one cause says the cause at once.
        if (sucks == 0 && !sharedcause.isEmpty())
            told = platform::endSentence(told.chopped(1) + QStringLiteral(": ") + sharedcause);
    }
    if (stopmessage.isEmpty() && !raggednote.isEmpty())
        told = (told.isEmpty() ? QStringLiteral("Added %1.").arg(recordCount(sucks)) : told) + QStringLiteral("  ") +
               raggednote;
    const bool success = told.isEmpty() && parseErrors.isEmpty() && errcount == 0;
    if (success)
        told = QStringLiteral("Successfully added %1.").arg(recordCount(sucks));
    if (stopmessage.isEmpty() && !encodingnote.isEmpty())
        told += (told.isEmpty() ? QString() : QStringLiteral("  ")) + encodingnote;
    if (!told.isEmpty())
        platform::ui().MsgBox(told);
    if (success)
        return;
    if (parseErrors.isEmpty() && errlog.isEmpty())
        return;
    Module1::modalresponse = false;
    GeneralApprovalModal dialog;
    dialog.StaticText1().setText(QStringLiteral("There were errors during import."));
    dialog.PushButton1().setCaption(QStringLiteral("View Errors"));
    placeDialog(dialog);
    dialog.ShowModal();
    if (!Module1::modalresponse)
        return;
    Module1::modalresponse = false;
    QStringList lines = parseErrors;
    if (!errlog.isEmpty())
        lines << errlog;
    showParseErrors(lines.join(kEol));
}

void ImportWizard::showParseErrors(const QString &text)
{
    if (target_)
        target_->showText(text);
    Close();
}
