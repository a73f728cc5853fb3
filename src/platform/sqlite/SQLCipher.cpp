#include "platform/sqlite/SQLCipher.h"

#include "platform/sqlite/SqliteApi.h"

#include <dlfcn.h>

namespace platform {

namespace {

constexpr const char *libraryName = "libsqlcipher.so.0";

struct LoadedLibrary {
    SqliteApi api{};
    bool loaded = false;
    QString error;
};

// Resolves `name` into `slot`; false (and the error noted) when the symbol is missing.
template <class F> bool resolve(void *library, const char *name, F &slot, QString &error)
{
    slot = reinterpret_cast<F>(dlsym(library, name));
    if (!slot && error.isEmpty())
        error = QStringLiteral("%1 lacks %2").arg(QLatin1String(libraryName), QLatin1String(name));
    return slot != nullptr;
}

void *&handle()
{
    static void *library = nullptr;
    return library;
}

// AddressSanitizer's dlopen refuses RTLD_DEEPBIND, because a deep-bound library allocates with
// the C library's malloc rather than the sanitizer's. No memory crosses between the library
// and this program (values are copied out through its API), so in such a build the library
// is opened through the C library's own dlopen.
// GCC announces the sanitizer with __SANITIZE_ADDRESS__, clang through __has_feature.
#if defined(__SANITIZE_ADDRESS__)
#define QS_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QS_ADDRESS_SANITIZER 1
#endif
#endif

void *openLibrary()
{
    constexpr int flags = RTLD_NOW | RTLD_LOCAL | RTLD_DEEPBIND;
#if defined(QS_ADDRESS_SANITIZER)
    using Open = void *(*)(const char *, int);
    void *libc = dlopen("libc.so.6", RTLD_NOW | RTLD_NOLOAD);
    if (auto open = libc ? reinterpret_cast<Open>(dlsym(libc, "dlopen")) : nullptr)
        return open(libraryName, flags);
#endif
    return dlopen(libraryName, flags);
}

LoadedLibrary load()
{
    LoadedLibrary result;
    void *library = openLibrary();
    handle() = library;
    if (!library) {
        result.error = QString::fromLocal8Bit(dlerror());
        return result;
    }
    SqliteApi &a = result.api;
    QString &e = result.error;
    // Stops at the first missing entry point, the one the error names.
    bool ok = resolve(library, "sqlite3_open_v2", a.open_v2, e) &&
              resolve(library, "sqlite3_close_v2", a.close_v2, e) && resolve(library, "sqlite3_key", a.key, e) &&
              resolve(library, "sqlite3_db_config", a.db_config, e) &&
              resolve(library, "sqlite3_enable_load_extension", a.enable_load_extension, e) &&
              resolve(library, "sqlite3_busy_timeout", a.busy_timeout, e) &&
              resolve(library, "sqlite3_prepare_v2", a.prepare_v2, e) && resolve(library, "sqlite3_step", a.step, e) &&
              resolve(library, "sqlite3_finalize", a.finalize, e) &&
              resolve(library, "sqlite3_column_count", a.column_count, e) &&
              resolve(library, "sqlite3_stmt_readonly", a.stmt_readonly, e) &&
              resolve(library, "sqlite3_column_name", a.column_name, e) &&
              resolve(library, "sqlite3_column_decltype", a.column_decltype, e) &&
              resolve(library, "sqlite3_column_type", a.column_type, e) &&
              resolve(library, "sqlite3_column_int64", a.column_int64, e) &&
              resolve(library, "sqlite3_column_double", a.column_double, e) &&
              resolve(library, "sqlite3_column_text", a.column_text, e) &&
              resolve(library, "sqlite3_column_blob", a.column_blob, e) &&
              resolve(library, "sqlite3_column_bytes", a.column_bytes, e) &&
              resolve(library, "sqlite3_bind_int64", a.bind_int64, e) &&
              resolve(library, "sqlite3_bind_double", a.bind_double, e) &&
              resolve(library, "sqlite3_bind_text", a.bind_text, e) &&
              resolve(library, "sqlite3_bind_blob", a.bind_blob, e) &&
              resolve(library, "sqlite3_bind_null", a.bind_null, e) &&
              resolve(library, "sqlite3_errcode", a.errcode, e) && resolve(library, "sqlite3_errmsg", a.errmsg, e) &&
              resolve(library, "sqlite3_last_insert_rowid", a.last_insert_rowid, e) &&
              resolve(library, "sqlite3_changes", a.changes, e) &&
              resolve(library, "sqlite3_total_changes", a.total_changes, e) &&
              resolve(library, "sqlite3_get_autocommit", a.get_autocommit, e) &&
              resolve(library, "sqlite3_commit_hook", a.commit_hook, e) &&
              resolve(library, "sqlite3_set_authorizer", a.set_authorizer, e) &&
              resolve(library, "sqlite3_interrupt", a.interrupt, e) &&
              resolve(library, "sqlite3_libversion", a.libversion, e) &&
              resolve(library, "sqlite3_db_mutex", a.db_mutex, e) &&
              resolve(library, "sqlite3_mutex_enter", a.mutex_enter, e) &&
              resolve(library, "sqlite3_mutex_leave", a.mutex_leave, e) &&
              resolve(library, "sqlite3_bind_parameter_count", a.bind_parameter_count, e) &&
              resolve(library, "sqlite3_bind_parameter_name", a.bind_parameter_name, e);
    // A library missing entry points is kept loaded (it may be in use elsewhere) but not used.
    result.loaded = ok;
    return result;
}

const LoadedLibrary &library()
{
    static const LoadedLibrary loaded = load();
    return loaded;
}

} // namespace

const SqliteApi *SQLCipher::api() { return library().loaded ? &library().api : nullptr; }

void *SQLCipher::symbol(const char *name) { return library().loaded ? dlsym(handle(), name) : nullptr; }

QString SQLCipher::loadError() { return library().error; }

} // namespace platform
