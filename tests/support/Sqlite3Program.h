#pragma once
// The sqlite3 program run once, as other applications and users run it on a file: the way the
// tests make files "as real applications make them" and read files back with a reader that is
// not this program's.
#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QStringList>

struct Sqlite3Run {
    bool finished = false; // ended within the wait, on its own
    int exitCode = -1;
    QString out;
    QString err;

    bool ok() const { return finished && exitCode == 0; }
    // The standard output's lines, empty ones left out.
    QStringList lines() const;
    // What went wrong, empty when nothing did: the program's errors, " (failed)" added where it
    // ended with a failure; or that it did not finish.
    QString problems() const;
};

// Runs `sqlite3 arguments...` with `input` on its standard input (closed after it), waiting at
// most `waitMs`.
Sqlite3Run runSqlite3(const QStringList &arguments, const QByteArray &input = {}, int waitMs = 20000);
