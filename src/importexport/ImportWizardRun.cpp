// The import run of the import wizard: checks the map, confirms the field count, parses the
// data file and inserts its records through the main window's database facade, then reports.
// The whole run sits in a savepoint of its own: a record whose insert fails is counted and
// reported, and a run that stops part-way (an unexpected fault) leaves the table as it was.
#include "importexport/ImportWizard.h"

#include "core/Module1.h"
#include "core/SuperDatabaseClass.h"
#include "dialogs/GeneralApprovalModal.h"
#include "editors/tableviewereditor1.h"
#include "importexport/DelimitedTextReader.h"
#include "mainwindow/TABLEBROWSER.h"
#include "platform/CheckBox.h"
#include "platform/DatabaseRecord.h"
#include "platform/Label.h"
#include "platform/PopupMenu.h"
#include "platform/PushButton.h"
#include "platform/Rectangle.h"
#include "platform/SqlText.h"
#include "platform/TextArea.h"
#include "platform/UI.h"

#include <QtCore/QFile>

namespace {
const QString kSavepoint = QStringLiteral("SAVEPOINT quorsqlite_import");
const QString kRelease = QStringLiteral("RELEASE quorsqlite_import");
const QString kRollbackTo = QStringLiteral("ROLLBACK TO quorsqlite_import");
const QString kEol = QStringLiteral("\n");

QByteArray firstLine(const QByteArray &data)
{
    qsizetype end = 0;
    while (end < data.size() && data.at(end) != '\r' && data.at(end) != '\n')
        ++end;
    return data.left(end);
}
} // namespace

void ImportWizard::performimport()
{
    FieldsEscapedBy = PopupMenu2().Text();
    currentRow.clear();
    if (importfile.isEmpty() || !parentwindow || !parentwindow->mySuperDb)
        return;
    listyesmaps();
    if (yesmaps.Ubound() == 0) {
        platform::ui().MsgBox(QStringLiteral("No map was created.  Import is aborted."));
        return;
    }
    QFile file(importfile);
    const bool fileRead = file.open(QIODevice::ReadOnly);
    const QByteArray data = fileRead ? file.readAll() : QByteArray();
    if (!confirmFieldCount(data))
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
    SuperDatabaseClass &db = *parentwindow->mySuperDb;
    db.SuppressErrors = true;
    QStringList parseErrors;
    bool parsedAll = false;
    try {
        const QByteArray separator = fieldseparator.left(1).toUtf8();
        DelimitedTextReader reader(separator.isEmpty() ? ',' : separator.at(0), FieldsEscapedBy.toUtf8());
        parseErrors = reader.read(data, [this](int64_t number, const QList<QByteArray> &fields) {
            currentRow.clear();
            for (const QByteArray &field : fields)
                newField(field);
            handleLine(number, currentRow);
        });
        parsedAll = true;
    } catch (...) {
        db.SuppressErrors = false;
        endImportTransaction(false);
        throw;
    }
    db.SuppressErrors = false;
    endImportTransaction(parsedAll);
    reportImport(parseErrors, true);
}

// The field count of the first line, split at every separator; the user confirms it.
bool ImportWizard::confirmFieldCount(const QByteArray &data)
{
    const qsizetype n = QString::fromUtf8(firstLine(data)).split(fieldseparator).size();
    Module1::modalresponse = false;
    GeneralApprovalModal dialog;
    dialog.StaticText1().setText(QStringLiteral("I am reading this file as having ") + QString::number(n)
                                 + QStringLiteral(" fields per record.  If this is incorrect, you can edit the first "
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
    SuperDatabaseClass &db = *parentwindow->mySuperDb;
    if (!db.AUTOCOMMIT() && !parentwindow->INTRANSACTION()) {
        db.SQLExecute(QStringLiteral("BEGIN TRANSACTION"));
        if (db.errorcode() != 0) {
            platform::ui().MsgBox(db.errormessage());
            return false;
        }
    }
    db.SQLExecute(kSavepoint);
    if (db.errorcode() != 0) {
        platform::ui().MsgBox(db.errormessage());
        return false;
    }
    return true;
}

void ImportWizard::endImportTransaction(bool parsedAll)
{
    SuperDatabaseClass &db = *parentwindow->mySuperDb;
    if (!parsedAll)
        db.SQLExecute(kRollbackTo);
    db.SQLExecute(kRelease);
}

void ImportWizard::newField(const QByteArray &text)
{
    currentRow.append(DelimitedTextReader::resolveEscapes(text, FieldsEscapedBy.toUtf8()));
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
    SuperDatabaseClass &db = *parentwindow->mySuperDb;
    db.insertrecord(imptable, record);
    if (db.errorcode() != 0) {
        ++errcount;
        FailureCounterText().setText(QString::number(errcount));
        FailureCounterText().repaint();
        const QString line = QStringLiteral("Record # ") + QString::number(recordNumber) + QStringLiteral(" Error: ")
                             + db.errormessage();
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
    if (errcount > 0)
        platform::ui().MsgBox(QStringLiteral("Added %1 records, %2 failed.").arg(sucks).arg(errcount));
    if (parseErrors.isEmpty() && errcount == 0) {
        platform::ui().MsgBox(QStringLiteral("Successfully added ") + QString::number(sucks) + QStringLiteral(" records."));
        return;
    }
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
    TABLEBROWSER *main = parentwindow.data();
    Module1::pwindow = main;
    if (main) {
        main->editlistbox = nullptr;
        main->editlistboxRB = nullptr;
        tableviewereditor1 &viewer = tableviewereditor1::Shared();
        viewer.EditField1().setText(text);
        viewer.ShowWithin(main);
    }
    Close();
}
