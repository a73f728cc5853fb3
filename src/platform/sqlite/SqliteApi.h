#pragma once
// The SQLite entry points a connection uses, as one table of function pointers. Two tables
// exist: the system SQLite linked into the program, and SQLCipher loaded at run time for
// encrypted files (SQLCipher.h). A connection holds the table it was opened with and makes
// every call through it, so the two libraries' handles never meet and the connection code
// is one whatever library serves the file.
//
// Only opaque handle types and constants come from the system header; both libraries share
// that ABI.
#include <sqlite3.h>

namespace platform {

struct SqliteApi {
    int (*open_v2)(const char *, sqlite3 **, int, const char *);
    int (*close_v2)(sqlite3 *);
    // Null in a library without encryption.
    int (*key)(sqlite3 *, const void *, int);
    int (*db_config)(sqlite3 *, int, ...);
    int (*enable_load_extension)(sqlite3 *, int);
    int (*busy_timeout)(sqlite3 *, int);
    int (*prepare_v2)(sqlite3 *, const char *, int, sqlite3_stmt **, const char **);
    int (*step)(sqlite3_stmt *);
    int (*finalize)(sqlite3_stmt *);
    int (*column_count)(sqlite3_stmt *);
    // Whether the prepared statement leaves the database file unchanged (transaction control,
    // ATTACH and DETACH count as unchanged).
    int (*stmt_readonly)(sqlite3_stmt *);
    const char *(*column_name)(sqlite3_stmt *, int);
    const char *(*column_decltype)(sqlite3_stmt *, int);
    int (*column_type)(sqlite3_stmt *, int);
    sqlite3_int64 (*column_int64)(sqlite3_stmt *, int);
    double (*column_double)(sqlite3_stmt *, int);
    const unsigned char *(*column_text)(sqlite3_stmt *, int);
    const void *(*column_blob)(sqlite3_stmt *, int);
    int (*column_bytes)(sqlite3_stmt *, int);
    int (*bind_int64)(sqlite3_stmt *, int, sqlite3_int64);
    int (*bind_double)(sqlite3_stmt *, int, double);
    int (*bind_text)(sqlite3_stmt *, int, const char *, int, void (*)(void *));
    int (*bind_blob)(sqlite3_stmt *, int, const void *, int, void (*)(void *));
    int (*bind_null)(sqlite3_stmt *, int);
    int (*errcode)(sqlite3 *);
    const char *(*errmsg)(sqlite3 *);
    sqlite3_int64 (*last_insert_rowid)(sqlite3 *);
    // Rows the connection's last INSERT, UPDATE or DELETE changed (triggers' not counted), and
    // the rows all of them changed since it opened, which tells whether a statement was one.
    int (*changes)(sqlite3 *);
    int (*total_changes)(sqlite3 *);
    int (*get_autocommit)(sqlite3 *);
    // The callback SQLite calls just before it commits a transaction (returning 0 lets it).
    void *(*commit_hook)(sqlite3 *, int (*)(void *), void *);
    // The callback SQLite asks of every action a statement takes as it prepares it.
    int (*set_authorizer)(sqlite3 *, int (*)(void *, int, const char *, const char *, const char *, const char *),
                          void *);
    void (*interrupt)(sqlite3 *);
    const char *(*libversion)();
    // The connection's own mutex (null when the library runs without them), taken over a run of
    // rows so that each call within it finds it already held.
    sqlite3_mutex *(*db_mutex)(sqlite3 *);
    void (*mutex_enter)(sqlite3_mutex *);
    void (*mutex_leave)(sqlite3_mutex *);
    // The statement's parameters: how many, and the name of one (null for a nameless "?").
    int (*bind_parameter_count)(sqlite3_stmt *);
    const char *(*bind_parameter_name)(sqlite3_stmt *, int);

    // The system SQLite the program links.
    static const SqliteApi &system();
};

} // namespace platform
