#pragma once
// What a journey checks of a database file after the program changed it, read through a
// second, independent SQLite connection (never the program's own).
#include <QtCore/QString>
#include <QtCore/QStringList>

namespace FileCheck {

// "ok" when PRAGMA integrity_check finds nothing; its first complaint otherwise.
QString integrity(const QString &path);
// The rows PRAGMA foreign_key_check reports, one "table|rowid|parent" each; empty when none.
QStringList foreignKeyProblems(const QString &path);
// Every row of `sql`, each as its values joined by "|", NULL as "<null>".
QStringList rows(const QString &path, const QString &sql);
// Every row of `table` with each value followed by its storage class, ordered by rowid
// where the table has one: "1:integer|Ann:text|<null>:null".
QStringList typedRows(const QString &path, const QString &table);
// The schema: "type name on table" for every index, trigger, view and table, sorted.
QStringList schema(const QString &path);
// Every object's stored text, byte for byte, as "type name: sql", by name: for "the file is
// as it was".
QStringList schemaTexts(const QString &path);
// The CREATE text of one object, or "<none>".
QString createText(const QString &path, const QString &name);

} // namespace FileCheck

// A journey's standard after a change: integrity and foreign keys sound. Use as
// EXPECT_FILE_SOUND(path);
#define EXPECT_FILE_SOUND(path)                                                                                        \
    do {                                                                                                               \
        EXPECT_EQ(FileCheck::integrity(path), QStringLiteral("ok"));                                                   \
        EXPECT_EQ(FileCheck::foreignKeyProblems(path), QStringList());                                                 \
    } while (false)
