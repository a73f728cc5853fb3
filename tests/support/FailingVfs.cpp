/*
 * Puts a layer between SQLite and its usual file layer, which forwards calls and can turn those
 * that change a file into I/O errors. The constructor registers one such layer as the default in
 * each library's registry; vfsOpen then gives each opened file the method table kMethods, whose
 * functions find the FailingVfs through the file's record. All layers of one instance share its
 * counter, so calls are numbered across files and libraries. Connections have to be opened after
 * the instance is made and closed before it ends.
 */
#include "support/FailingVfs.h"

#include "platform/sqlite/SQLCipher.h"

#include <sqlite3.h>

#include <cstddef>
#include <cstring>
#include <optional>

namespace {

// The layer: SQLite's vfs record first, so SQLite's pointer is also ours.
struct Layer {
    sqlite3_vfs vfs;
    // The library's former default layer; it is borrowed and not freed here.
    sqlite3_vfs *system;
    FailingVfs *owner;
};

// An open file: SQLite's file record first, the system layer's own file record after it.
struct File {
    // SQLite allocates this record as raw memory and runs no constructor, so vfsOpen sets each
    // field.
    sqlite3_file base;
    FailingVfs *owner;
    // Points into the same allocation, kSystemFileOffset bytes after the start.
    sqlite3_file *system;
};

// Rounds the size of File up to the strictest alignment, so the system's record behind it is
// aligned. With 24 bytes and an alignment of 16: (24 + 15) / 16 * 16 = 32.
constexpr size_t kSystemFileOffset = (sizeof(File) + alignof(std::max_align_t) - 1) / alignof(std::max_align_t) *
                                     alignof(std::max_align_t);

// These casts hold only while SQLite's record stays the first member of Layer and of File.
Layer &layer(sqlite3_vfs *vfs) { return *reinterpret_cast<Layer *>(vfs); }
File &file(sqlite3_file *f) { return *reinterpret_cast<File *>(f); }
sqlite3_file *sys(sqlite3_file *f) { return file(f).system; }
const sqlite3_io_methods &sysMethods(sqlite3_file *f) { return *sys(f)->pMethods; }

int fileClose(sqlite3_file *f) { return sysMethods(f).xClose(sys(f)); }
int fileRead(sqlite3_file *f, void *buffer, int amount, sqlite3_int64 offset)
{
    return sysMethods(f).xRead(sys(f), buffer, amount, offset);
}
// A failed write returns before the system layer is reached, so none of its bytes get to the file.
// Truncate, sync and delete fail the same way, each with its own I/O error code.
int fileWrite(sqlite3_file *f, const void *buffer, int amount, sqlite3_int64 offset)
{
    if (file(f).owner->nextCallFails())
        return SQLITE_IOERR_WRITE;
    return sysMethods(f).xWrite(sys(f), buffer, amount, offset);
}
int fileTruncate(sqlite3_file *f, sqlite3_int64 size)
{
    if (file(f).owner->nextCallFails())
        return SQLITE_IOERR_TRUNCATE;
    return sysMethods(f).xTruncate(sys(f), size);
}
int fileSync(sqlite3_file *f, int flags)
{
    if (file(f).owner->nextCallFails())
        return SQLITE_IOERR_FSYNC;
    return sysMethods(f).xSync(sys(f), flags);
}
int fileSize(sqlite3_file *f, sqlite3_int64 *size) { return sysMethods(f).xFileSize(sys(f), size); }
int fileLock(sqlite3_file *f, int level) { return sysMethods(f).xLock(sys(f), level); }
int fileUnlock(sqlite3_file *f, int level) { return sysMethods(f).xUnlock(sys(f), level); }
int fileCheckReservedLock(sqlite3_file *f, int *out) { return sysMethods(f).xCheckReservedLock(sys(f), out); }
int fileControl(sqlite3_file *f, int op, void *arg) { return sysMethods(f).xFileControl(sys(f), op, arg); }
int fileSectorSize(sqlite3_file *f) { return sysMethods(f).xSectorSize(sys(f)); }
int fileDeviceCharacteristics(sqlite3_file *f) { return sysMethods(f).xDeviceCharacteristics(sys(f)); }
// Shared memory, which holds the WAL index, is passed on without being counted; the WAL file
// itself is written through fileWrite.
int fileShmMap(sqlite3_file *f, int region, int size, int extend, void volatile **out)
{
    return sysMethods(f).xShmMap(sys(f), region, size, extend, out);
}
int fileShmLock(sqlite3_file *f, int offset, int n, int flags)
{
    return sysMethods(f).xShmLock(sys(f), offset, n, flags);
}
void fileShmBarrier(sqlite3_file *f) { sysMethods(f).xShmBarrier(sys(f)); }
int fileShmUnmap(sqlite3_file *f, int deleteFlag) { return sysMethods(f).xShmUnmap(sys(f), deleteFlag); }
// No memory-mapped pages: every change then goes through fileWrite.
int fileFetch(sqlite3_file *, sqlite3_int64, int, void **out)
{
    *out = nullptr;
    // A null page with SQLITE_OK is no error to SQLite: it reads the page through fileRead
    // instead.
    return SQLITE_OK;
}
int fileUnfetch(sqlite3_file *, sqlite3_int64, void *) { return SQLITE_OK; }

// The order is that of sqlite3_io_methods. Version 3 is what makes SQLite look at the last two
// entries; version 2 would end with the shared memory calls.
const sqlite3_io_methods kMethods = {
    3,
    fileClose,
    fileRead,
    fileWrite,
    fileTruncate,
    fileSync,
    fileSize,
    fileLock,
    fileUnlock,
    fileCheckReservedLock,
    fileControl,
    fileSectorSize,
    fileDeviceCharacteristics,
    fileShmMap,
    fileShmLock,
    fileShmBarrier,
    fileShmUnmap,
    fileFetch,
    fileUnfetch,
};

int vfsOpen(sqlite3_vfs *vfs, const char *name, sqlite3_file *f, int flags, int *outFlags)
{
    Layer &l = layer(vfs);
    File &wrapped = file(f);
    // SQLite closes a file whose pMethods is set, even after a failed open. It stays null until
    // the system layer has set its own, so fileClose never forwards to a record without methods.
    wrapped.base.pMethods = nullptr;
    wrapped.owner = l.owner;
    wrapped.system = reinterpret_cast<sqlite3_file *>(reinterpret_cast<char *>(f) + kSystemFileOffset);
    // Opening is not counted, even when it creates the file.
    const int rc = l.system->xOpen(l.system, name, wrapped.system, flags, outFlags);
    if (wrapped.system->pMethods)
        wrapped.base.pMethods = &kMethods;
    return rc;
}
// Counted because deleting the rollback journal is what commits a transaction in SQLite's default
// journal mode.
int vfsDelete(sqlite3_vfs *vfs, const char *name, int syncDir)
{
    if (layer(vfs).owner->nextCallFails())
        return SQLITE_IOERR_DELETE;
    return layer(vfs).system->xDelete(layer(vfs).system, name, syncDir);
}
// As in the other forwards, the system layer gets its own record as first argument, not ours,
// since it may keep data of its own there.
int vfsAccess(sqlite3_vfs *vfs, const char *name, int flags, int *out)
{
    return layer(vfs).system->xAccess(layer(vfs).system, name, flags, out);
}
int vfsFullPathname(sqlite3_vfs *vfs, const char *name, int size, char *out)
{
    return layer(vfs).system->xFullPathname(layer(vfs).system, name, size, out);
}
void *vfsDlOpen(sqlite3_vfs *vfs, const char *name) { return layer(vfs).system->xDlOpen(layer(vfs).system, name); }
void vfsDlError(sqlite3_vfs *vfs, int size, char *out) { layer(vfs).system->xDlError(layer(vfs).system, size, out); }
void (*vfsDlSym(sqlite3_vfs *vfs, void *handle, const char *symbol))(void)
{
    return layer(vfs).system->xDlSym(layer(vfs).system, handle, symbol);
}
void vfsDlClose(sqlite3_vfs *vfs, void *handle) { layer(vfs).system->xDlClose(layer(vfs).system, handle); }
int vfsRandomness(sqlite3_vfs *vfs, int size, char *out)
{
    return layer(vfs).system->xRandomness(layer(vfs).system, size, out);
}
int vfsSleep(sqlite3_vfs *vfs, int micro) { return layer(vfs).system->xSleep(layer(vfs).system, micro); }
int vfsCurrentTime(sqlite3_vfs *vfs, double *out) { return layer(vfs).system->xCurrentTime(layer(vfs).system, out); }
int vfsGetLastError(sqlite3_vfs *vfs, int size, char *out)
{
    return layer(vfs).system->xGetLastError(layer(vfs).system, size, out);
}
int vfsCurrentTimeInt64(sqlite3_vfs *vfs, sqlite3_int64 *out)
{
    return layer(vfs).system->xCurrentTimeInt64(layer(vfs).system, out);
}

} // namespace

// One library's registry of file layers: the system SQLite's, or SQLCipher's own copy of it.
struct Registry {
    // Each library keeps its own list of layers, so a layer is added and removed through the
    // functions of the same library.
    sqlite3_vfs *(*find)(const char *);
    int (*add)(sqlite3_vfs *, int);
    int (*remove)(sqlite3_vfs *);
};

struct FailingVfs::Installed {
    Registry registry;
    // Kept to be made the default again at the end.
    sqlite3_vfs *previousDefault;
    Layer *layer;
};

namespace {

Layer *makeLayer(sqlite3_vfs *system, FailingVfs *owner)
{
    // The braces zero the record, so the fields not set below, such as the list link that SQLite
    // manages, start as null.
    auto *l = new Layer{};
    l->system = system;
    l->owner = owner;
    sqlite3_vfs &v = l->vfs;
    // Version 2 covers xCurrentTimeInt64; the system call hooks of version 3 are not offered.
    v.iVersion = 2;
    // SQLite allocates this many bytes per open file: room for File, its padding and the system's
    // record. With an offset of 32 and a system record of 120 bytes that is 152.
    v.szOsFile = int(kSystemFileOffset) + system->szOsFile;
    v.mxPathname = system->mxPathname;
    v.zName = "failing";
    v.xOpen = vfsOpen;
    v.xDelete = vfsDelete;
    v.xAccess = vfsAccess;
    v.xFullPathname = vfsFullPathname;
    v.xDlOpen = vfsDlOpen;
    v.xDlError = vfsDlError;
    v.xDlSym = vfsDlSym;
    v.xDlClose = vfsDlClose;
    v.xRandomness = vfsRandomness;
    v.xSleep = vfsSleep;
    v.xCurrentTime = vfsCurrentTime;
    v.xGetLastError = vfsGetLastError;
    v.xCurrentTimeInt64 = vfsCurrentTimeInt64;
    return l;
}

// SQLCipher's registry, from the copy of the library the program loaded; none when it is not
// there.
std::optional<Registry> sqlcipherRegistry()
{
    using platform::SQLCipher;
    // Looked up by name, so the casts have to match the signatures of SQLite's own functions.
    Registry r{reinterpret_cast<sqlite3_vfs *(*)(const char *)>(SQLCipher::symbol("sqlite3_vfs_find")),
               reinterpret_cast<int (*)(sqlite3_vfs *, int)>(SQLCipher::symbol("sqlite3_vfs_register")),
               reinterpret_cast<int (*)(sqlite3_vfs *)>(SQLCipher::symbol("sqlite3_vfs_unregister"))};
    // One missing function is enough to leave SQLCipher out, as a layer that cannot be taken away
    // again must not be added.
    if (!r.find || !r.add || !r.remove)
        return std::nullopt;
    return r;
}

} // namespace

FailingVfs::FailingVfs()
{
    std::vector<Registry> registries{{sqlite3_vfs_find, sqlite3_vfs_register, sqlite3_vfs_unregister}};
    if (auto cipher = sqlcipherRegistry())
        registries.push_back(*cipher);
    for (const Registry &registry : registries) {
        // A null name asks for the current default, which has to be read before ours takes its
        // place.
        sqlite3_vfs *previous = registry.find(nullptr);
        Layer *l = makeLayer(previous, this);
        registry.add(&l->vfs, 1);
        installed_.push_back({registry, previous, l});
    }
}

// Each layer is unregistered before it is freed, so no registry keeps a pointer to freed memory. A
// connection still open would go on using the layer and this object.
FailingVfs::~FailingVfs()
{
    for (const Installed &i : installed_) {
        i.registry.remove(&i.layer->vfs);
        // After a default is removed SQLite picks another by itself; adding the former one again
        // with 1 settles which it is.
        i.registry.add(i.previousDefault, 1);
        delete i.layer;
    }
}

void FailingVfs::countOnly()
{
    failFrom_ = 0;
    calls_ = 0;
    injected_ = false;
}

void FailingVfs::failFrom(int n)
{
    // The count is reset before arming: with 7 calls counted already and n = 3, the very next call
    // would otherwise fail as number 8.
    countOnly();
    failFrom_ = n;
}

// After failFrom(3), calls 1 and 2 pass and 3, 4 and later ones fail; failed calls are counted
// too. The atomic increment gives calls from several threads distinct numbers. A failFrom_ of zero
// means not armed.
bool FailingVfs::nextCallFails()
{
    const int call = ++calls_;
    const int from = failFrom_.load();
    if (from <= 0 || call < from)
        return false;
    injected_ = true;
    return true;
}
