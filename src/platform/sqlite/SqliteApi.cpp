/*
 * Fills the function table for plain files with the sqlite3 functions linked into the program, so
 * it needs no symbol lookup at run time.
 */
#include "platform/sqlite/SqliteApi.h"

namespace platform {

// Returns the same object on each call: SQLiteDatabase::handle compares its address to tell a
// system connection from a SQLCipher one.
const SqliteApi &SqliteApi::system()
{
    // Entries match SqliteApi's members by position; the null third is key, which
    // SqliteConnection::open tests before calling. Swapping two of one signature, such as changes
    // and total_changes, would still compile.
    static const SqliteApi api{
        sqlite3_open_v2,
        sqlite3_close_v2,
        nullptr,
        sqlite3_db_config,
        sqlite3_enable_load_extension,
        sqlite3_busy_timeout,
        sqlite3_prepare_v2,
        sqlite3_step,
        sqlite3_finalize,
        sqlite3_column_count,
        sqlite3_stmt_readonly,
        sqlite3_column_name,
        sqlite3_column_decltype,
        sqlite3_column_type,
        sqlite3_column_int64,
        sqlite3_column_double,
        sqlite3_column_text,
        sqlite3_column_blob,
        sqlite3_column_bytes,
        sqlite3_bind_int64,
        sqlite3_bind_double,
        sqlite3_bind_text,
        sqlite3_bind_blob,
        sqlite3_bind_null,
        sqlite3_errcode,
        sqlite3_errmsg,
        sqlite3_last_insert_rowid,
        sqlite3_changes,
        sqlite3_total_changes,
        sqlite3_get_autocommit,
        sqlite3_commit_hook,
        sqlite3_set_authorizer,
        sqlite3_interrupt,
        sqlite3_libversion,
        sqlite3_db_mutex,
        sqlite3_mutex_enter,
        sqlite3_mutex_leave,
        sqlite3_bind_parameter_count,
        sqlite3_bind_parameter_name,
    };
    return api;
}

} // namespace platform
