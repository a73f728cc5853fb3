#pragma once
// The batch runner of the SQL Query page: on its own thread it splits the user's SQL into
// statements, asks SQLite what each one is (it writes, it only reads, it returns rows), refuses
// a batch it cannot run before sending anything, opens the manual transaction before every
// writing statement where the window's manual-commit mode asks for one, and sends the
// statements one by one through the window's facade. The batch's one statement returning rows
// ends it; its record set, the rows the writing statements changed and any failure (naming the
// statement that failed) go to the SPECIALQUERYCOMPLETIONTIMER.
//
//   ready --Run--> split/asked/checked --refused--> finished (error, nothing sent)
//                      |ok
//                      v
//            statements in order --one fails or stop()--> finished (error names statement N)
//                      |rows returned or end
//                      v
//                   finished
//
// A stop (the window closing) interrupts the running statement, which SQLite takes back, and
// rolls back the transaction the batch itself opened: nothing half done is left to save.
#include "platform/sqlite/StatementTraits.h"
#include "facadework/PreemptiveThreadRB.h"

#include <atomic>
#include <optional>

class SPECIALQUERYCOMPLETIONTIMER;

class SpecialQueryThreadRB : public PreemptiveThreadRB {
public:
    // The window whose transaction flag the batch reads and sets. It outlives the task: a
    // window does not close while one of its tasks runs.
    MainWindowBase *owner = nullptr;
    // The title of another main window of this program that holds a transaction open on the
    // same database (read on the UI thread when the batch starts; empty when none), so a lock
    // on it is that window's.
    QString lockHolder;

    // Any thread: ends the batch now. The running statement is interrupted, no further one starts.
    void stop();
    bool stopped() const { return stopRequested_.load(); }

protected:
    void TaskBody() override;

private:
    // What SQLite says of the statement now (earlier statements of the batch have run); on a
    // server, what its words say.
    std::optional<platform::StatementTraits> traitsOf(const QString &statement);
    void runBatch(SPECIALQUERYCOMPLETIONTIMER &out, const QStringList &statements);
    // Each returns False when the batch stops there.
    bool runStatement(SPECIALQUERYCOMPLETIONTIMER &out, const QString &statement, int number, bool last);
    bool openManualTransaction(SPECIALQUERYCOMPLETIONTIMER &out, int number);
    bool runWithoutRows(SPECIALQUERYCOMPLETIONTIMER &out, const QString &statement, int number, bool writes);
    void runQueryStatement(SPECIALQUERYCOMPLETIONTIMER &out, const QString &statement, int number);
    void fail(SPECIALQUERYCOMPLETIONTIMER &out, const QString &message);
    QString failedStatementMessage(int number, const QString &statement);
    QString blockedCommitNote(const QString &message);
    // A refusal of the whole batch before any of its statements runs.
    void refuseBatch(SPECIALQUERYCOMPLETIONTIMER &out, const QString &message, int total);
    bool onServer() const;
    void rollBackOwnTransaction();
    // After a failure: true when SQLite refused the statement only for the transaction that was
    // opened for it alone, which is then rolled back so that the statement runs again outside.
    bool leftEmptyTransaction();
    // Adds to the failure's message what the batch's other statements did: the earlier ones
    // ran (pending in the manual transaction), the later ones did not run.
    void tellWhatTheFailureLeft(SPECIALQUERYCOMPLETIONTIMER &out, int failed, int total);

    std::atomic<bool> stopRequested_{false};
    std::atomic<bool> stopSeen_{false};
    // The batch opened the manual transaction and it holds only the batch's changes.
    bool openedTransaction_ = false;
    // The transaction that was opened for the statement now running holds nothing else yet.
    bool transactionEmpty_ = false;
};
