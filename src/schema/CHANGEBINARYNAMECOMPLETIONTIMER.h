#pragma once
// The completion of a table rename, on the UI thread: reports the outcome, shows the table
// under the name it now has, renames it in the table choosers and resets the Structure page.
// `tablename` is the new name, `oldname` the old one.
#include "facadework/CompletionTimerThreadRB.h"

class CHANGEBINARYNAMECOMPLETIONTIMER final : public CompletionTimerThreadRB {
public:
    QString oldname;

protected:
    void Event_Run() override;
};
