#pragma once
// The start's word on what an earlier run lost: for each recovery record it left (a transaction
// not committed, a statement abandoned, see core/RecoveryLeftover.h), one box names the file,
// the time and the statements (Ctrl+C copies the box's text) and offers to put them into that
// file's SQL Query page, where nothing runs until the user runs it. Yes opens the file with them
// there, No forgets the record, Cancel keeps it for the next start.
class App;
struct RecoveryLeftover;

class RecoveryOffer {
public:
    // Tells every record left in the recovery folder, one after another.
    static void tellLeftovers(App &app);

private:
    static void putIntoQueryPage(App &app, const RecoveryLeftover &left);
};
