#pragma once
// An empty copy of a local file's schema, in memory: every CREATE of the file's sqlite_master run
// in its order into a database of its own, with the connection settings that change how SQLite
// judges a schema change (legacy_alter_table, writable_schema, trusted_schema) as the window's
// connection has them. SQLite judges a change of the copy's schema as it judges the file's, with
// no row to rewrite: a trial drop there costs what the schema costs, not what the table holds.
// The copy's connection is opened as the window's is, by the same library, and the program adds
// no module or collation of its own: both know the same full-text and R*Tree tables.
//
// None where the copy could judge otherwise than the file, and the caller then works on the
// file itself: a server or an encrypted file (judged by another SQLite than the copy's); a
// connection with temporary objects of its own (they may reach an attached database's tables,
// which only that connection sees); a CREATE that the copy refuses (a collation or module that
// only the program that made the file has, a schema written by hand).
#include <memory>

class SuperDatabaseClass;
namespace platform {
class SQLiteDatabase;
} // namespace platform

class EmptySchemaCopy {
public:
    static std::unique_ptr<platform::SQLiteDatabase> of(SuperDatabaseClass &db);
};
