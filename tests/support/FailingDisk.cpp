/*
 * Puts a SQLite VFS in front of the default one and makes chosen operations fail on demand. SQLite
 * calls the shim's VFS functions, and Open hands it a file whose method table leads back to the
 * functions here; these forward to the real VFS or file. Open, Write and GetLastError consult the
 * mode, while reads, truncation, syncs, locks and deletions are forwarded whatever it is. The
 * mode, the shim and the real VFS pointer are shared by the whole process, so one FailingDisk may
 * exist at a time.
 */
#include "tests/support/FailingDisk.h"

#include <sqlite3.h>

#include <cerrno>
#include <cstring>

namespace rr::test {

namespace {

// Read afresh on each call, so a change also reaches files that are already open.
FailingDisk::Mode mode = FailingDisk::Mode::Healthy;
sqlite3_vfs* realVfs = nullptr;
sqlite3_vfs shim;

// The shim's file: its own header, then the real VFS's file in the rest of the allocation.
struct ShimFile {
    // Must stay the first member: SQLite knows the file by a pointer to this header, and Real
    // casts that pointer back to ShimFile.
    sqlite3_file base;
    // Points into the same allocation, just past this struct, so it is never freed separately.
    sqlite3_file* real;
};

sqlite3_file* Real(sqlite3_file* file) {
    return reinterpret_cast<ShimFile*>(file)->real;
}

int Close(sqlite3_file* file) {
    return Real(file)->pMethods->xClose(Real(file));
}
int Read(sqlite3_file* file, void* buffer, int amount, sqlite3_int64 offset) {
    return Real(file)->pMethods->xRead(Real(file), buffer, amount, offset);
}
int Write(sqlite3_file* file, const void* buffer, int amount, sqlite3_int64 offset) {
    if (mode == FailingDisk::Mode::Full) {
        return SQLITE_FULL;
    }
    // Reached in ReadOnly and Unopenable; in the latter, by files opened before the mode was set.
    if (mode != FailingDisk::Mode::Healthy) {
        return SQLITE_READONLY;
    }
    return Real(file)->pMethods->xWrite(Real(file), buffer, amount, offset);
}
int Truncate(sqlite3_file* file, sqlite3_int64 size) {
    return Real(file)->pMethods->xTruncate(Real(file), size);
}
int Sync(sqlite3_file* file, int flags) {
    return Real(file)->pMethods->xSync(Real(file), flags);
}
int FileSize(sqlite3_file* file, sqlite3_int64* size) {
    return Real(file)->pMethods->xFileSize(Real(file), size);
}
int Lock(sqlite3_file* file, int level) {
    return Real(file)->pMethods->xLock(Real(file), level);
}
int Unlock(sqlite3_file* file, int level) {
    return Real(file)->pMethods->xUnlock(Real(file), level);
}
int CheckReservedLock(sqlite3_file* file, int* result) {
    return Real(file)->pMethods->xCheckReservedLock(Real(file), result);
}
int FileControl(sqlite3_file* file, int op, void* argument) {
    return Real(file)->pMethods->xFileControl(Real(file), op, argument);
}
int SectorSize(sqlite3_file* file) {
    return Real(file)->pMethods->xSectorSize(Real(file));
}
int DeviceCharacteristics(sqlite3_file* file) {
    return Real(file)->pMethods->xDeviceCharacteristics(Real(file));
}

// Version 1 only: without shared-memory and mapping methods SQLite keeps to plain reads and writes,
// which is all the stores use (rollback journal).
const sqlite3_io_methods kMethods = {1,
                                     Close,
                                     Read,
                                     Write,
                                     Truncate,
                                     Sync,
                                     FileSize,
                                     Lock,
                                     Unlock,
                                     CheckReservedLock,
                                     FileControl,
                                     SectorSize,
                                     DeviceCharacteristics,
                                     nullptr,
                                     nullptr,
                                     nullptr,
                                     nullptr,
                                     nullptr,
                                     nullptr};

int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    auto* shimFile = reinterpret_cast<ShimFile*>(file);
    // SQLite calls xClose after a failed open unless pMethods is null, so a refusal below must
    // leave it null: real is not set yet.
    shimFile->base.pMethods = nullptr;
    // A main database is exempt because sqlite3_open passes the create flag even for one that
    // exists. In ReadOnly a rollback journal opened with that flag is refused, while the main
    // database goes on to the real VFS.
    bool creates = (flags & SQLITE_OPEN_CREATE) != 0 && (flags & SQLITE_OPEN_MAIN_DB) == 0;
    if (mode == FailingDisk::Mode::Unopenable || (mode == FailingDisk::Mode::ReadOnly && creates)) {
        return SQLITE_CANTOPEN;
    }
    shimFile->real = reinterpret_cast<sqlite3_file*>(shimFile + 1);
    int result = realVfs->xOpen(realVfs, name, shimFile->real, flags, outFlags);
    // Follows the real file's pMethods, not the result: a real open that fails but sets them still
    // needs its xClose, which SQLite reaches through the shim's table.
    if (shimFile->real->pMethods != nullptr) {
        shimFile->base.pMethods = &kMethods;
    }
    return result;
}

int Delete(sqlite3_vfs*, const char* name, int syncDirectory) {
    return realVfs->xDelete(realVfs, name, syncDirectory);
}
int Access(sqlite3_vfs*, const char* name, int flags, int* result) {
    return realVfs->xAccess(realVfs, name, flags, result);
}
int FullPathname(sqlite3_vfs*, const char* name, int size, char* out) {
    return realVfs->xFullPathname(realVfs, name, size, out);
}
void* DlOpen(sqlite3_vfs*, const char* name) {
    return realVfs->xDlOpen(realVfs, name);
}
void DlError(sqlite3_vfs*, int size, char* message) {
    realVfs->xDlError(realVfs, size, message);
}
// A function that returns a pointer to a function taking and returning nothing, the shape xDlSym
// requires.
void (*DlSym(sqlite3_vfs*, void* handle, const char* symbol))(void) {
    return realVfs->xDlSym(realVfs, handle, symbol);
}
void DlClose(sqlite3_vfs*, void* handle) {
    realVfs->xDlClose(realVfs, handle);
}
int Randomness(sqlite3_vfs*, int size, char* out) {
    return realVfs->xRandomness(realVfs, size, out);
}
int Sleep(sqlite3_vfs*, int microseconds) {
    return realVfs->xSleep(realVfs, microseconds);
}
int CurrentTime(sqlite3_vfs*, double* now) {
    return realVfs->xCurrentTime(realVfs, now);
}
// What the system would say: the stores read it to tell a read-only folder from other failures.
int GetLastError(sqlite3_vfs*, int, char*) {
    // The answer depends on the mode at the time of the call, and the message buffer is left
    // untouched.
    switch (mode) {
        case FailingDisk::Mode::Full:
            return ENOSPC;
        case FailingDisk::Mode::ReadOnly:
            return EACCES;
        case FailingDisk::Mode::Unopenable:
            return EIO;
        case FailingDisk::Mode::Healthy:
            break;
    }
    return 0;
}

}  // namespace

FailingDisk::FailingDisk() {
    // Looked up before the shim is registered; afterwards the default would be the shim, and its
    // calls would forward to themselves.
    real = sqlite3_vfs_find(nullptr);
    realVfs = real;
    std::memset(&shim, 0, sizeof shim);
    shim.iVersion = 1;
    // SQLite allocates this many bytes per open file, which leaves room for the real file that
    // Open places after ShimFile.
    shim.szOsFile = static_cast<int>(sizeof(ShimFile)) + real->szOsFile;
    shim.mxPathname = real->mxPathname;
    shim.zName = "rr-failing-disk";
    shim.xOpen = Open;
    shim.xDelete = Delete;
    shim.xAccess = Access;
    shim.xFullPathname = FullPathname;
    shim.xDlOpen = DlOpen;
    shim.xDlError = DlError;
    shim.xDlSym = DlSym;
    shim.xDlClose = DlClose;
    shim.xRandomness = Randomness;
    shim.xSleep = Sleep;
    shim.xCurrentTime = CurrentTime;
    shim.xGetLastError = GetLastError;
    mode = Mode::Healthy;
    // The 1 makes the shim the default, so connections opened from now on without naming a VFS use
    // it.
    sqlite3_vfs_register(&shim, 1);
}

FailingDisk::~FailingDisk() {
    mode = Mode::Healthy;
    sqlite3_vfs_unregister(&shim);
    // The real VFS was never unregistered; registering it again makes it the default.
    sqlite3_vfs_register(real, 1);
}

void FailingDisk::Set(Mode newMode) {
    mode = newMode;
}

}  // namespace rr::test
