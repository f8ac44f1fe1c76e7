#pragma once
#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <string>

#include "engine/BackgroundSync.h"

namespace testutil {

// Stands between SQLite and the disk while it lives (as the default file layer of the
// process, and as the syncs made off the main thread): counts the syncs and keeps what each
// file held at its last sync, which is what a power cut would leave of it. CutTo writes
// those files into another directory.
//
//   testutil::PowerCutVfs disk;
//   ... open a store, write ...
//   disk.CutTo(elsewhere);  // then open the store found there
class PowerCutVfs {
  public:
    PowerCutVfs() {
        real_ = sqlite3_vfs_find(nullptr);
        vfs_ = *real_;
        vfs_.zName = "powercut";
        vfs_.szOsFile = static_cast<int>(sizeof(File)) + real_->szOsFile;
        vfs_.xOpen = &Open;
        vfs_.xDelete = &Delete;
        self_ = this;
        sqlite3_vfs_register(&vfs_, 1);
        engine::BackgroundSync::SetSyncForTests([this](int fd, const std::filesystem::path& file) {
            if (::fdatasync(fd) != 0) return errno;
            Synced(file.c_str());
            return 0;
        });
    }
    ~PowerCutVfs() {
        engine::BackgroundSync::AwaitAll();
        engine::BackgroundSync::SetSyncForTests(nullptr);
        sqlite3_vfs_unregister(&vfs_);
        sqlite3_vfs_register(real_, 1);
        self_ = nullptr;
    }
    PowerCutVfs(const PowerCutVfs&) = delete;
    PowerCutVfs& operator=(const PowerCutVfs&) = delete;

    int Syncs() const {
        std::lock_guard lock(mutex_);
        return syncs_;
    }

    // The file's bytes now are what a power cut leaves of it (null: a temporary file).
    void Synced(const char* path) {
        std::lock_guard lock(mutex_);
        ++syncs_;
        if (!path) return;
        std::ifstream in(path, std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        synced_[Key(path)] = bytes.str();
    }

    void CutTo(const std::filesystem::path& dir) const {
        std::lock_guard lock(mutex_);
        std::filesystem::create_directories(dir);
        for (const auto& [path, bytes] : synced_)
            std::ofstream(dir / std::filesystem::path(path).filename(), std::ios::binary) << bytes;
    }

  private:
    // SQLite allocates szOsFile bytes for each open file: ours first, the real one after.
    struct File {
        sqlite3_file base;
        sqlite3_file* real;
        const char* path;  // valid until the file closes; null for temporary files
    };

    static sqlite3_file* Real(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }

    static int Open(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags) {
        File* f = reinterpret_cast<File*>(file);
        f->real = reinterpret_cast<sqlite3_file*>(f + 1);
        f->path = name;
        const int rc = self_->real_->xOpen(self_->real_, name, f->real, flags, outFlags);
        // With real methods set, SQLite closes the file through ours even when the open failed.
        f->base.pMethods = f->real->pMethods ? &kMethods : nullptr;
        return rc;
    }

    // SQLite and the game may name one file differently.
    static std::string Key(const char* path) { return std::filesystem::weakly_canonical(path).string(); }

    static int Delete(sqlite3_vfs*, const char* name, int syncDir) {
        {
            std::lock_guard lock(self_->mutex_);
            self_->synced_.erase(Key(name));
        }
        return self_->real_->xDelete(self_->real_, name, syncDir);
    }

    static int Sync(sqlite3_file* file, int flags) {
        const File* f = reinterpret_cast<File*>(file);
        const int rc = f->real->pMethods->xSync(f->real, flags);
        if (rc == SQLITE_OK) self_->Synced(f->path);
        return rc;
    }

    static constexpr sqlite3_io_methods kMethods = {
        3,
        [](sqlite3_file* f) { return Real(f)->pMethods->xClose(Real(f)); },
        [](sqlite3_file* f, void* b, int n, sqlite3_int64 o) {
            return Real(f)->pMethods->xRead(Real(f), b, n, o);
        },
        [](sqlite3_file* f, const void* b, int n, sqlite3_int64 o) {
            return Real(f)->pMethods->xWrite(Real(f), b, n, o);
        },
        [](sqlite3_file* f, sqlite3_int64 n) { return Real(f)->pMethods->xTruncate(Real(f), n); },
        &Sync,
        [](sqlite3_file* f, sqlite3_int64* n) { return Real(f)->pMethods->xFileSize(Real(f), n); },
        [](sqlite3_file* f, int l) { return Real(f)->pMethods->xLock(Real(f), l); },
        [](sqlite3_file* f, int l) { return Real(f)->pMethods->xUnlock(Real(f), l); },
        [](sqlite3_file* f, int* r) { return Real(f)->pMethods->xCheckReservedLock(Real(f), r); },
        [](sqlite3_file* f, int op, void* a) { return Real(f)->pMethods->xFileControl(Real(f), op, a); },
        [](sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); },
        [](sqlite3_file* f) { return Real(f)->pMethods->xDeviceCharacteristics(Real(f)); },
        [](sqlite3_file* f, int p, int s, int e, void volatile** m) {
            return Real(f)->pMethods->xShmMap(Real(f), p, s, e, m);
        },
        [](sqlite3_file* f, int o, int n, int fl) { return Real(f)->pMethods->xShmLock(Real(f), o, n, fl); },
        [](sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); },
        [](sqlite3_file* f, int d) { return Real(f)->pMethods->xShmUnmap(Real(f), d); },
        [](sqlite3_file* f, sqlite3_int64 o, int n, void** p) {
            return Real(f)->pMethods->xFetch(Real(f), o, n, p);
        },
        [](sqlite3_file* f, sqlite3_int64 o, void* p) { return Real(f)->pMethods->xUnfetch(Real(f), o, p); },
    };

    inline static PowerCutVfs* self_ = nullptr;
    sqlite3_vfs* real_ = nullptr;
    sqlite3_vfs vfs_{};
    mutable std::mutex mutex_;  // syncs arrive from the worker thread too
    int syncs_ = 0;
    std::map<std::string, std::string> synced_;
};

}  // namespace testutil
