#pragma once
// A recovery record that an earlier run of the program left behind (RecoveryRecord writes them):
// which file, since when, what was sent and not committed, and why the program ended. Read at
// the start, told to the user, and removed when the user has seen it.
//
// The record is lines of a tab-separated key and value, the value escaped (\\, \n, \r, \t):
//   QuorSQLite recovery record
//   file <path>   began <UTC time>   kind transaction|statement
//   sent <statement>   done   ...   end <why the program ended>
#include <QtCore/QByteArray>
#include <QtCore/QDateTime>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <optional>
#include <vector>

struct RecoveryLeftover {
    QString path; // the record itself
    QString file; // the database file
    QDateTime began;
    bool transaction = true; // false: one bare statement that was running
    QStringList statements;
    bool lastRunning = false; // the last statement had not ended
    QString endedBy;          // empty: the program ended without a word (killed, display lost)

    static constexpr const char *kFirstLine = "QuorSQLite recovery record";
    static QByteArray escaped(const QString &value);
    static QString unescaped(const QByteArray &value);
    // What `bytes` record; nothing for a text that is not a record.
    static std::optional<RecoveryLeftover> parse(const QByteArray &bytes);
    // The records in `folder` whose program no longer runs, oldest first.
    static std::vector<RecoveryLeftover> findAll(const QString &folder);

    // What the start tells the user.
    QString message() const;
    // The statements as SQL text, one per line, each ended by a semicolon.
    QString sqlText() const;
    // Removes the record.
    bool forget() const;
};
