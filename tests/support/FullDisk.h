#pragma once
// A full disk for the SQLite stores of the process, in the process: while a FullDisk is
// full, every write to a database file, its log or its journal fails as the unix files fail
// on a disk without room (SQLITE_FULL), and so does growing a shared-memory index beyond
// what its file holds already (SQLITE_IOERR_SHMSIZE). Reads, and files made anew (a name
// costs no room), work as before. Made the process's default SQLite file system while it
// lives, so that every store opened meanwhile is on it.
#include <sqlite3.h>
#include <sys/stat.h>

#include <atomic>
#include <string>

namespace pf::test {

class FullDisk {
public:
    FullDisk() {
        base_ = sqlite3_vfs_find(nullptr);
        vfs_ = *base_;
        vfs_.zName = "full-disk";
        vfs_.szOsFile = static_cast<int>(sizeof(File)) + base_->szOsFile;
        vfs_.pAppData = this;
        vfs_.xOpen = &FullDisk::open;
        sqlite3_vfs_register(&vfs_, 1);
    }
    ~FullDisk() {
        sqlite3_vfs_unregister(&vfs_);
        sqlite3_vfs_register(base_, 1);
    }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

    void setFull(bool full) { full_ = full; }
    bool full() const { return full_; }

private:
    struct File {
        sqlite3_file base;
        sqlite3_file* real;
        FullDisk* disk;
        std::string* path;
    };
    static File& of(sqlite3_file* f) { return *reinterpret_cast<File*>(f); }
    static sqlite3_file* real(sqlite3_file* f) { return of(f).real; }
    static bool isFull(sqlite3_file* f) { return of(f).disk->full_; }

    static int open(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags, int* outFlags) {
        auto* disk = static_cast<FullDisk*>(vfs->pAppData);
        File& f = of(file);
        f.real = reinterpret_cast<sqlite3_file*>(reinterpret_cast<char*>(file) + sizeof(File));
        f.disk = disk;
        f.path = nullptr;
        f.base.pMethods = nullptr;
        const int rc = disk->base_->xOpen(disk->base_, name, f.real, flags, outFlags);
        if (rc != SQLITE_OK) return rc;
        f.path = new std::string(name ? name : "");
        f.base.pMethods = &kMethods;
        return SQLITE_OK;
    }

    static int close(sqlite3_file* f) {
        delete of(f).path;
        of(f).path = nullptr;
        return real(f)->pMethods ? real(f)->pMethods->xClose(real(f)) : SQLITE_OK;
    }
    static int read(sqlite3_file* f, void* p, int n, sqlite3_int64 at) { return real(f)->pMethods->xRead(real(f), p, n, at); }
    static int write(sqlite3_file* f, const void* p, int n, sqlite3_int64 at) {
        if (isFull(f)) return SQLITE_FULL;
        return real(f)->pMethods->xWrite(real(f), p, n, at);
    }
    static int truncate(sqlite3_file* f, sqlite3_int64 size) {
        sqlite3_int64 now = 0;
        if (isFull(f) && real(f)->pMethods->xFileSize(real(f), &now) == SQLITE_OK && size > now) return SQLITE_FULL;
        return real(f)->pMethods->xTruncate(real(f), size);
    }
    static int sync(sqlite3_file* f, int flags) { return real(f)->pMethods->xSync(real(f), flags); }
    static int fileSize(sqlite3_file* f, sqlite3_int64* size) { return real(f)->pMethods->xFileSize(real(f), size); }
    static int lock(sqlite3_file* f, int level) { return real(f)->pMethods->xLock(real(f), level); }
    static int unlock(sqlite3_file* f, int level) { return real(f)->pMethods->xUnlock(real(f), level); }
    static int checkReserved(sqlite3_file* f, int* out) { return real(f)->pMethods->xCheckReservedLock(real(f), out); }
    static int fileControl(sqlite3_file* f, int op, void* arg) {
        // Growing a file ahead of its writes (SQLITE_FCNTL_SIZE_HINT) needs room too.
        if (isFull(f) && op == SQLITE_FCNTL_SIZE_HINT) return SQLITE_FULL;
        return real(f)->pMethods->xFileControl(real(f), op, arg);
    }
    static int sectorSize(sqlite3_file* f) { return real(f)->pMethods->xSectorSize(real(f)); }
    static int characteristics(sqlite3_file* f) { return real(f)->pMethods->xDeviceCharacteristics(real(f)); }
    static int shmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
        if (isFull(f) && extend) {
            // The index grows only where its file does not reach yet.
            struct stat st {};
            const std::string shm = *of(f).path + "-shm";
            if (::stat(shm.c_str(), &st) != 0 || st.st_size < static_cast<off_t>(region + 1) * size)
                return SQLITE_IOERR_SHMSIZE;
        }
        return real(f)->pMethods->xShmMap(real(f), region, size, extend, out);
    }
    static int shmLock(sqlite3_file* f, int offset, int n, int flags) {
        return real(f)->pMethods->xShmLock(real(f), offset, n, flags);
    }
    static void shmBarrier(sqlite3_file* f) { real(f)->pMethods->xShmBarrier(real(f)); }
    static int shmUnmap(sqlite3_file* f, int deleteFlag) { return real(f)->pMethods->xShmUnmap(real(f), deleteFlag); }
    static int fetch(sqlite3_file* f, sqlite3_int64 at, int n, void** p) {
        return real(f)->pMethods->xFetch(real(f), at, n, p);
    }
    static int unfetch(sqlite3_file* f, sqlite3_int64 at, void* p) { return real(f)->pMethods->xUnfetch(real(f), at, p); }

    static constexpr sqlite3_io_methods kMethods = {
        3,       &close,   &read,   &write,        &truncate,        &sync,     &fileSize,  &lock,
        &unlock, &checkReserved, &fileControl, &sectorSize, &characteristics, &shmMap, &shmLock, &shmBarrier,
        &shmUnmap, &fetch, &unfetch,
    };

    sqlite3_vfs* base_ = nullptr;
    sqlite3_vfs vfs_{};
    std::atomic<bool> full_{false};
};

}  // namespace pf::test
