#pragma once
// The SQL texts of the Triggers page and the create-trigger window, as pure functions so that
// they can be checked without a window. The create-trigger window's statement quotes every
// name it writes; `name` (the foreign-key triggers' names) quotes every name that is not a
// plain identifier or is an SQL keyword, so no name can ever change the statement's shape.
#include <QtCore/QString>
#include <QtCore/QStringList>

// The form of the create-trigger window, as the statement builder reads it.
struct TriggerForm {
    QString name;        // the trigger's name
    QString timing;      // "BEFORE", "AFTER" or "INSTEAD OF"
    int eventRow = 0;    // 0 DELETE, 1 INSERT, 2 UPDATE, 3 UPDATE OF
    QString event;       // the event popup's text
    QString table;       // the table or view
    QStringList columns; // the ticked columns (used by UPDATE OF only)
    QString whenClause;  // the WHEN clause as typed, with or without its keyword
    QString statement;   // the trigger's statement(s) as typed
};

class TriggerSql {
public:
    // `name` bare when it is a plain identifier (letters, digits and underscores, not starting
    // with a digit, no SQL keyword), otherwise as a double-quoted identifier.
    static QString name(const QString &name);
    // `name` for use inside a single-quoted SQL string: single quotes doubled.
    static QString inLiteral(const QString &name);
    // The query of the trigger list: all triggers for "View All" (any letter case) or no filter, ordered by
    // table and name, else the triggers of that one table, ordered by name.
    static QString listQuery(const QString &filter);
    // DROP TRIGGER for one trigger, its name always quoted.
    static QString dropStatement(const QString &trigger);
    // The trigger's text on one line of the list: each line break and the blanks around it, and
    // each tab, read as one space ("ON annotations\nBEGIN" shows "ON annotations BEGIN").
    static QString oneLine(const QString &sql);
    // The CREATE TRIGGER statement of the create-trigger window's form: every name quoted, the
    // WHEN clause given its keyword where it was typed without.
    static QString createStatement(const TriggerForm &form);
};
